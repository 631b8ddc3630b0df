/*
 * Feeds made-up SDL mouse and finger events to WindowControls and checks what the game then reads
 * from Input. The fixture loads a scene with two buttons and a slider and lays it out once, so
 * Center gives the point at which to press an object. Events go in through Mouse and Finger, and
 * Frame hands the state gathered so far to a fresh Input, as one frame of the window would.
 * Presses and releases are expected in one frame only, so the number and place of the Frame calls
 * matter.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/window/WindowControls.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/TextMetrics.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

class FixedWidthMetrics : public TextMetrics {
 public:
  // Half the point size per character makes the layout independent of any font.
  float LineWidth(std::string_view text, float points) const override {
    return 0.5f * points * static_cast<float>(text.size());
  }
};

constexpr Vector2 kWindow{1280.0f, 720.0f};

// A button on the right, a greyed one on the left, a volume slider at the bottom.
const char* const kScene = R"({ "objects": [
  { "id": "buy", "name": "BuyButton", "components": [ { "type": "Button", "anchor": [0.9, 0.5] } ] },
  { "id": "greyed", "name": "GreyedButton", "components": [ { "type": "Button", "anchor": [0.1, 0.5], "interactable": false } ] },
  { "id": "volume", "name": "Volume", "components": [ { "type": "Slider", "anchor": [0.5, 0.9], "size": [400, 24], "interactable": true } ] } ] })";

class WindowControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadScene(folder.Write("scene.json", kScene));
    layout.Build(world, nullptr, kWindow, metrics);
  }
  Vector2 Center(const std::string& object) const {
    for (const ScreenLayout::Element& element : layout.elements()) {
      if (element.object == object) return element.body.center();
    }
    // A missing object fails the test but does not stop it; the caller goes on with a default
    // Vector2.
    ADD_FAILURE() << "no " << object;
    return {};
  }
  void Mouse(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so motion and button events must fill their own member.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
    }
    controls.HandleEvent(event, kWindow, layout);
  }
  void Finger(Uint32 type, SDL_FingerID finger, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    // SDL gives finger positions as shares of the window, 0 to 1, not in pixels.
    event.tfinger.x = at.x / kWindow.x;
    event.tfinger.y = at.y / kWindow.y;
    controls.HandleEvent(event, kWindow, layout);
  }
  // The input of the next frame as the window feeds it.
  Input& Frame() {
    // A new Input drops what the last frame held, so a press seen twice would have to come from
    // controls. The returned reference is to the member and shows new contents after the next
    // call.
    input = Input();
    controls.Feed(input);
    return input;
  }

  TempFolder folder;
  World world;
  ScreenLayout layout;
  FixedWidthMetrics metrics;
  WindowControls controls;
  Input input;
};

TEST_F(WindowControlsTest, AClickOnAButtonPressesItAndNeverSteers) {
  const Vector2 buy = Center("BuyButton");
  Mouse(SDL_MOUSEBUTTONDOWN, buy);
  Mouse(SDL_MOUSEMOTION, buy + Vector2(-20.0f, 5.0f));
  EXPECT_FALSE(controls.dragJoystick().has_value());
  EXPECT_EQ(controls.heldControl(), "BuyButton");
  EXPECT_FALSE(Frame().ButtonPressed("BuyButton")) << "pressed when let go";
  Mouse(SDL_MOUSEBUTTONUP, buy + Vector2(-20.0f, 5.0f));
  EXPECT_TRUE(Frame().ButtonPressed("BuyButton"));
  EXPECT_EQ(input.JoystickDirection(), Vector2(0.0f));
  EXPECT_FALSE(Frame().ButtonPressed("BuyButton")) << "once";
}

TEST_F(WindowControlsTest, LettingGoOffTheButtonOrOnAGreyedOneCancels) {
  Mouse(SDL_MOUSEBUTTONDOWN, Center("BuyButton"));
  // (640, 300) is near the middle of the window, far from the button at 0.9 of its width.
  Mouse(SDL_MOUSEBUTTONUP, {640.0f, 300.0f});
  EXPECT_FALSE(Frame().ButtonPressed("BuyButton"));

  const Vector2 greyed = Center("GreyedButton");
  Mouse(SDL_MOUSEBUTTONDOWN, greyed);
  Mouse(SDL_MOUSEMOTION, greyed + Vector2(0.0f, 200.0f));
  EXPECT_FALSE(controls.dragJoystick().has_value()) << "a greyed button is no place to start walking";
  Mouse(SDL_MOUSEBUTTONUP, greyed);
  EXPECT_FALSE(Frame().ButtonPressed("GreyedButton"));
}

TEST_F(WindowControlsTest, OneFingerSteersWhileAnotherPressesAButton) {
  Finger(SDL_FINGERDOWN, 1, {400.0f, 400.0f});
  Finger(SDL_FINGERMOTION, 1, {400.0f, 300.0f});
  Finger(SDL_FINGERDOWN, 2, Center("BuyButton"));
  Finger(SDL_FINGERUP, 2, Center("BuyButton"));
  Input& frame = Frame();
  EXPECT_TRUE(frame.ButtonPressed("BuyButton"));
  // Screen y grows downwards, so a drag from 400 to 300 is up, which the joystick gives as
  // positive y.
  EXPECT_GT(frame.JoystickDirection().y, 0.9f) << "up the screen";
  Finger(SDL_FINGERUP, 1, {400.0f, 300.0f});
  EXPECT_EQ(Frame().JoystickDirection(), Vector2(0.0f));
}

TEST_F(WindowControlsTest, DraggingASliderGivesTheShareOfItsTrack) {
  const Vector2 middle = Center("Volume");
  Mouse(SDL_MOUSEBUTTONDOWN, middle);
  // -1 stands for no drag and fails the comparison.
  EXPECT_NEAR(Frame().SliderDragged("Volume").value_or(-1.0f), 0.5f, 0.01f);
  Mouse(SDL_MOUSEMOTION, middle + Vector2(100.0f, 40.0f));  // off the track keeps dragging
  // The track is 400 wide: 0.5 + 100 / 400 = 0.75. The 900 below would lead past the end and is
  // held at 1.
  EXPECT_NEAR(Frame().SliderDragged("Volume").value_or(-1.0f), 0.75f, 0.01f);
  Mouse(SDL_MOUSEMOTION, middle + Vector2(900.0f, 0.0f));
  EXPECT_FLOAT_EQ(Frame().SliderDragged("Volume").value_or(-1.0f), 1.0f);
  EXPECT_FALSE(Frame().SliderReleased("Volume")) << "held without moving";
  Mouse(SDL_MOUSEBUTTONUP, middle);
  Input& released = Frame();
  EXPECT_FALSE(released.SliderDragged("Volume").has_value());
  EXPECT_TRUE(released.SliderReleased("Volume"));
  EXPECT_FALSE(released.ButtonPressed("Volume"));
  EXPECT_FALSE(Frame().SliderReleased("Volume")) << "once";
}

TEST_F(WindowControlsTest, LosingFocusLetsGoOfAHeldSlider) {
  Mouse(SDL_MOUSEBUTTONDOWN, Center("Volume"));
  EXPECT_TRUE(Frame().SliderDragged("Volume").has_value());
  controls.ReleaseAll();
  EXPECT_TRUE(Frame().SliderReleased("Volume"));
}

}  // namespace
