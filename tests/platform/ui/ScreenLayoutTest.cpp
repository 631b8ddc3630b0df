/*
 * Lays out small JSON scenes and checks where the elements land, how large and how opaque they
 * are, and which control lies under a point. Load reads a scene into the world, Build lays it out
 * for one window size, and Find and Count then look through the elements by object name. A change
 * to the world or the window shows only after another Build, and elements are looked up again
 * after it. Scenes with labels in the world also hand Build a CameraView, while those with a
 * screen interface alone pass null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/TextMetrics.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Every character half as wide as the text is high.
class FixedWidthMetrics : public TextMetrics {
 public:
  // Makes widths plain arithmetic with no font involved: 10 characters at 28 points are 0.5 * 28 *
  // 10 = 140 wide. Bytes count as characters, which holds for the ASCII texts of these scenes.
  float LineWidth(std::string_view text, float points) const override {
    return 0.5f * points * static_cast<float>(text.size());
  }
};

// The screen interface of a small HUD: corner labels, a money label with its
// coin, a long hint line, and the three controls, some of them switched off.
const char* const kHud = R"({ "objects": [
  { "id": "money", "name": "MoneyLabel", "components": [
      { "type": "TextLabel", "text": "1.5K", "fontSize": 56, "anchor": [0.5, 0.0] },
      { "type": "Image", "sprite": "coin", "size": [48, 48] } ] },
  { "id": "corner", "name": "Corner", "components": [ { "type": "TextLabel", "text": "top left", "fontSize": 32, "anchor": [0, 0] } ] },
  { "id": "far", "name": "FarCorner", "components": [ { "type": "TextLabel", "text": "bottom right", "fontSize": 32, "anchor": [1, 1] } ] },
  { "id": "hint", "name": "Hint", "components": [ { "type": "TextLabel",
      "text": "WASD, arrows, a drag or a gamepad to walk   M +50 coins   F11 full screen", "fontSize": 28, "anchor": [0.5, 1] } ] },
  { "id": "buy", "name": "BuyButton", "components": [
      { "type": "Button", "anchor": [1, 0.5], "size": [200, 64] },
      { "type": "TextLabel", "text": "Buy", "fontSize": 32 } ] },
  { "id": "greyed", "name": "GreyedButton", "components": [ { "type": "Button", "anchor": [0.2, 0.5], "interactable": false } ] },
  { "id": "off", "name": "DisabledButton", "components": [ { "type": "Button", "anchor": [0.4, 0.5] } ] },
  { "id": "hidden", "name": "HiddenButton", "active": false, "components": [ { "type": "Button", "anchor": [0.6, 0.5] } ] },
  { "id": "music", "name": "MusicToggle", "components": [
      { "type": "Toggle", "anchor": [0.5, 0.3] },
      { "type": "TextLabel", "text": "Music", "fontSize": 28 } ] },
  { "id": "volume", "name": "VolumeSlider", "components": [ { "type": "Slider", "anchor": [0.5, 0.7], "interactable": true } ] } ] })";

class ScreenLayoutTest : public ::testing::Test {
 protected:
  // Has to come before Build. The scene goes through a file in the test's own folder because
  // LoadScene is given a path.
  void Load(const char* scene) {
    world.LoadScene(folder.Write("scene.json", scene));
    // The scene text gives DisabledButton an ordinary button, and its only component is switched
    // off here. Scenes without such an object skip this step.
    if (GameObject* off = world.FindObject("DisabledButton")) off->components().front()->SetEnabled(false);
  }
  // Gives the first element of the object, or null if it has none. One object can have several, as
  // Sign does with its label and its bar, so Count is used where the number matters. The pointer
  // leads into the layout's own elements, so look again after each Build.
  const ScreenLayout::Element* Find(const std::string& object) const {
    for (const ScreenLayout::Element& element : layout.elements()) {
      if (element.object == object) return &element;
    }
    return nullptr;
  }
  int Count(const std::string& object) const {
    int count = 0;
    for (const ScreenLayout::Element& element : layout.elements()) count += element.object == object ? 1 : 0;
    return count;
  }

  // Declared before the world so that it is destroyed after it, since members go in reverse order;
  // the scene file lasts as long as the world loaded from it.
  TempFolder folder;
  World world;
  ScreenLayout layout;
  FixedWidthMetrics metrics;
};

TEST_F(ScreenLayoutTest, ScreenSizesAreReferencePixelsScaledByTheShorterSide) {
  Load(kHud);
  struct Case {
    Vector2 window;
    float scale;
  };
  // The scale is the shorter side over 720: 1920 by 1080 gives 1080 / 720 = 1.5, and 720 by 1280
  // gives 1 just as 1280 by 720 does.
  for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{1920, 1080}, 1.5f}, Case{{720, 1280}, 1.0f},
                        Case{{2560, 1440}, 2.0f}, Case{{480, 320}, 320.0f / 720.0f}}) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    layout.Build(world, nullptr, c.window, metrics);
    EXPECT_FLOAT_EQ(layout.scale(), c.scale);
    const ScreenLayout::Element* buy = Find("BuyButton");
    ASSERT_NE(buy, nullptr);
    // At a scale of 1.5 the 200 by 64 button becomes 300 by 96 pixels.
    EXPECT_NEAR(buy->body.size().x, 200.0f * c.scale, 1e-3f);
    EXPECT_NEAR(buy->body.size().y, 64.0f * c.scale, 1e-3f);
    // Text follows the same scale but stops at a lower limit. At 480 by 320 its 32 points come to
    // 14.2, and the larger of that and the minimum is expected.
    EXPECT_NEAR(Find("Corner")->text.points, std::max(32.0f * c.scale, ScreenLayout::kMinimumTextPoints), 1e-3f);
  }
}

TEST_F(ScreenLayoutTest, EveryScreenElementStaysInsideTheSafeAreaAtEverySize) {
  Load(kHud);
  for (const Vector2 window : {Vector2{320, 320}, Vector2{480, 320}, Vector2{800, 600}, Vector2{720, 1280},
                               Vector2{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    layout.Build(world, nullptr, window, metrics);
    // With no elements the loop below would pass without checking anything.
    ASSERT_FALSE(layout.elements().empty());
    for (const ScreenLayout::Element& element : layout.elements()) {
      EXPECT_TRUE(element.rect.Inside(layout.safeArea())) << element.object;
      // Points of 0 mean that the element has no text, as with a button without a caption. It is
      // counted as if at the minimum so that it passes, while real text has to reach the minimum
      // by itself.
      EXPECT_GE(element.text.points == 0.0f ? ScreenLayout::kMinimumTextPoints : element.text.points,
                ScreenLayout::kMinimumTextPoints)
          << element.object;
    }
  }
}

TEST_F(ScreenLayoutTest, ALineTooWideShrinksALittleThenWrapsClearOfTheEdges) {
  Load(kHud);
  // The hint has 73 characters, so at 28 points it is 0.5 * 28 * 73 = 1022 wide and fits on one
  // line of a 1280 window.
  layout.Build(world, nullptr, {1280, 720}, metrics);
  EXPECT_EQ(Find("Hint")->text.lines.size(), 1u);
  EXPECT_FLOAT_EQ(Find("Hint")->text.points, 28.0f) << "fits as it is";

  layout.Build(world, nullptr, {800, 600}, metrics);
  const ScreenLayout::Element* shrunk = Find("Hint");
  // The scale makes 28 points into 23.3, and the line would be about 852 wide in a window of 800.
  // Shrunk to 0.85 of that, 19.8 points, it still takes about 724, more than 0.9 * 800 = 720, so
  // it also has to wrap.
  const float size = 28.0f * 600.0f / 720.0f;
  EXPECT_NEAR(shrunk->text.points, 0.85f * size, 1e-3f) << "a sixth smaller at most";
  EXPECT_EQ(shrunk->text.lines.size(), 2u);
  for (const ScreenLayout::Line& line : shrunk->text.lines) {
    EXPECT_LE(line.width, 0.9f * layout.safeArea().size().x + 1e-3f) << "clear of the safe area's edges";
  }

  // Here the scale alone brings 28 points down to 28 * 320 / 720 = 12.4. The text is expected at
  // the minimum size instead, taking more lines to fit.
  layout.Build(world, nullptr, {320, 320}, metrics);
  const ScreenLayout::Element* wrapped = Find("Hint");
  EXPECT_FLOAT_EQ(wrapped->text.points, ScreenLayout::kMinimumTextPoints);
  EXPECT_GE(wrapped->text.lines.size(), 2u);
  std::string joined;
  for (const ScreenLayout::Line& line : wrapped->text.lines) {
    // The limit is the full width of the safe area this time, looser than the 0.9 of it asked for
    // at 800 by 600.
    EXPECT_LE(line.width, layout.safeArea().size().x + 1e-3f);
    for (const ScreenLayout::Piece& piece : line.pieces) joined += piece.text;
    // The space stands for the line break, so a phrase split between two lines is still found in
    // the joined text.
    joined += ' ';
  }
  // Looks for the end of the hint, which is what would go missing if lines past some number were
  // cut off.
  EXPECT_NE(joined.find("F11 full screen"), std::string::npos) << "no word is lost: " << joined;
}

TEST_F(ScreenLayoutTest, ControlsShowWhileEnabledOnActiveObjectsAndCarryTheirCaptions) {
  Load(kHud);
  layout.Build(world, nullptr, {1280, 720}, metrics);
  // A disabled component and an inactive object both leave no element at all, whereas interactable
  // set to false keeps the control on the screen and only marks it.
  EXPECT_EQ(Find("DisabledButton"), nullptr);
  EXPECT_EQ(Find("HiddenButton"), nullptr);
  ASSERT_NE(Find("GreyedButton"), nullptr);
  EXPECT_FALSE(Find("GreyedButton")->interactable);

  // A button's label is its caption, inside it, not a label of its own.
  EXPECT_EQ(Count("BuyButton"), 1);
  const ScreenLayout::Element& buy = *Find("BuyButton");
  EXPECT_TRUE(buy.interactable);
  EXPECT_TRUE(buy.text.rect.Inside(buy.body));
  // Compared by address: ControlAt has to return the very element held in the layout, not an equal
  // one.
  EXPECT_EQ(layout.ControlAt(buy.body.center()), &buy);
  // A point near the bottom edge, well below the slider, which is the lowest control with its
  // anchor at 0.7 of the height.
  EXPECT_EQ(layout.ControlAt({640, 700}), nullptr);

  // A toggle's caption sits to its left, and pressing the caption presses the toggle.
  const ScreenLayout::Element& music = *Find("MusicToggle");
  EXPECT_LE(music.text.rect.max.x, music.body.min.x);
  // The middle of the caption lies outside the toggle's body, so this hit shows that the area that
  // takes a press covers more than the body.
  EXPECT_EQ(layout.ControlAt(music.text.rect.center()), &music);
  const ScreenLayout::Element& volume = *Find("VolumeSlider");
  EXPECT_EQ(layout.ControlAt(volume.body.center()), &volume);
  // The slider is still laid out after this but no longer takes a press. The second Build is
  // needed for the change to show, and the element is looked up afresh from it.
  world.FindObject("VolumeSlider")->GetComponent<Slider>()->interactable = false;  // a progress bar
  layout.Build(world, nullptr, {1280, 720}, metrics);
  EXPECT_EQ(layout.ControlAt(Find("VolumeSlider")->body.center()), nullptr);
}

TEST_F(ScreenLayoutTest, AnImageOnALabelsObjectIsItsIconBeforeTheText) {
  Load(kHud);
  layout.Build(world, nullptr, {1280, 720}, metrics);
  // The label and the image share one element, so icon and text are placed as a unit.
  EXPECT_EQ(Count("MoneyLabel"), 1);
  const ScreenLayout::Element& money = *Find("MoneyLabel");
  ASSERT_NE(money.icon, nullptr);
  EXPECT_LE(money.body.max.x, money.text.rect.min.x);
  // The icon takes its height from the text, 56 at this scale, and not from the 48 by 48 given in
  // the scene.
  EXPECT_FLOAT_EQ(money.body.size().y, money.text.points);
  EXPECT_NEAR(money.rect.center().x, 640.0f, 1e-3f) << "icon and text centred together";
}

// A floor seen from above and behind, a place with its sign and a timer bar,
// a far sign, and the player standing in the place with a label of its own.
const char* const kFloor = R"({ "objects": [
  { "id": "camera", "name": "Camera", "transform": { "position": [0, 8, -8], "rotation": [45, 0, 0] },
    "components": [ { "type": "Camera", "fieldOfView": 45 } ] },
  { "id": "place", "name": "Supply", "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 1.5 } ] },
  { "id": "sign", "name": "Sign", "parent": "place", "transform": { "position": [0, 1.5, 0] },
    "components": [ { "type": "TextLabel", "text": "Flour", "space": "World", "fontSize": 24 },
                    { "type": "Image", "space": "World", "size": [60, 8], "fillAmount": 0.5 } ] },
  { "id": "farSign", "name": "FarSign", "transform": { "position": [4, 1.5, 3] },
    "components": [ { "type": "TextLabel", "text": "Shelf", "space": "World", "fontSize": 24 } ] },
  { "id": "player", "name": "Player", "tag": "Player",
    "components": [ { "type": "CharacterController", "radius": 0.5, "height": 2 } ] },
  { "id": "body", "name": "Body", "parent": "player", "transform": { "position": [0, 0.9, 0], "scale": [0.8, 0.9, 0.8] },
    "components": [ { "type": "MeshRenderer", "mesh": "Capsule" } ] },
  { "id": "marker", "name": "FullMarker", "parent": "player", "transform": { "position": [0, 1.2, 0] },
    "components": [ { "type": "TextLabel", "text": "MAX", "space": "World", "fontSize": 30 } ] } ] })";

TEST_F(ScreenLayoutTest, WorldLabelsNeverCoverThePlayerAndFadeWhereThePlayerStands) {
  Load(kFloor);
  for (const Vector2 window : {Vector2{1280, 720}, Vector2{720, 1280}, Vector2{480, 320}}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    // Made anew for each window, because the projection depends on the shape of the screen.
    const CameraView view = world.FindObjectOfType<Camera>()->ViewFor(window);
    layout.Build(world, &view, window, metrics);
    ASSERT_TRUE(layout.playerRect().has_value());
    const ScreenRect player = *layout.playerRect();
    // World labels are held to the whole window here, not to the safe area that bounds the screen
    // interface.
    const ScreenRect screen{Vector2(0.0f), window};
    EXPECT_TRUE(player.Inside(screen));
    for (const ScreenLayout::Element& element : layout.elements()) {
      // Goes for every element in the scene, the player's own FullMarker included, and at each
      // window size.
      EXPECT_FALSE(element.rect.Overlaps(player)) << element.object;
      EXPECT_TRUE(element.rect.Inside(screen)) << element.object;
    }

    // The place's sign and its bar moved off the player together, faded.
    ASSERT_EQ(Count("Sign"), 2);
    // Find would give only the first of the two elements, so the label and the bar are told apart
    // by their kind.
    const ScreenLayout::Element* bar = nullptr;
    const ScreenLayout::Element* sign = nullptr;
    for (const ScreenLayout::Element& element : layout.elements()) {
      if (element.object != "Sign") continue;
      (element.kind == ScreenLayout::Kind::WorldImage ? bar : sign) = &element;
    }
    ASSERT_TRUE(bar && sign);
    // Neither the player nor the place has a transform in the scene, so the player stands in the
    // middle of the trigger that the sign belongs to. That is why the sign and its bar are
    // expected at the faded opacity.
    EXPECT_FLOAT_EQ(sign->opacity, ScreenLayout::kFadedAlpha);
    EXPECT_FLOAT_EQ(bar->opacity, ScreenLayout::kFadedAlpha);
    EXPECT_NEAR(bar->body.center().x, sign->text.rect.center().x, 1e-3f) << "still centred on each other";

    // The player's own label goes above it; a sign elsewhere stays where its object is, unfaded.
    EXPECT_LE(Find("FullMarker")->rect.max.y, player.min.y);
    // Kept off the player like the sign, yet not faded, because the marker belongs to the player
    // and not to the place.
    EXPECT_FLOAT_EQ(Find("FullMarker")->opacity, 1.0f);
    const ScreenLayout::Element& far = *Find("FarSign");
    EXPECT_FLOAT_EQ(far.opacity, 1.0f);
    const Vector3 at = view.WorldToScreenPoint({4.0f, 1.5f, 3.0f});
    // WorldToScreenPoint answers in pixels of view.screenSize, so the point is scaled to the
    // window before the comparison. Only x is compared, so nothing is claimed about the sign's
    // height.
    EXPECT_NEAR(far.rect.center().x, at.x * window.x / view.screenSize.x, 0.01f);
  }
}

// The floor again, with a money label at the top and a hint line at the
// bottom of the screen, place signs far back and near the front that come
// out under them, and an invisible image (a spot effects start from) over
// the middle.
const char* const kFloorUnderHud = R"({ "objects": [
  { "id": "camera", "name": "Camera", "transform": { "position": [0, 8, -8], "rotation": [45, 0, 0] },
    "components": [ { "type": "Camera", "fieldOfView": 45 } ] },
  { "id": "money", "name": "MoneyLabel", "components": [
      { "type": "TextLabel", "text": "20", "fontSize": 56, "anchor": [0.5, 0.0] },
      { "type": "Image", "sprite": "coin", "size": [48, 48] } ] },
  { "id": "hint", "name": "Hint", "components": [ { "type": "TextLabel",
      "text": "WASD, arrows, a drag or a gamepad to walk", "fontSize": 28, "anchor": [0.5, 1] } ] },
  { "id": "back", "name": "BackSign", "transform": { "position": [0, 1.5, 6] },
    "components": [ { "type": "TextLabel", "text": "Stand", "space": "World", "fontSize": 24 } ] },
  { "id": "front", "name": "FrontSign", "transform": { "position": [0, 0, -4.4] },
    "components": [ { "type": "TextLabel", "text": "Mixer", "space": "World", "fontSize": 24 } ] },
  { "id": "side", "name": "SideSign", "transform": { "position": [4, 1.5, 3] },
    "components": [ { "type": "TextLabel", "text": "Shelf", "space": "World", "fontSize": 24 } ] },
  { "id": "origin", "name": "BurstOrigin",
    "components": [ { "type": "Image", "anchor": [0.5, 0.5], "size": [600, 600], "color": [1, 1, 1, 0] } ] },
  { "id": "coin", "name": "FlyingCoin",
    "components": [ { "type": "Image", "sprite": "coin", "anchor": [0.5, 0.2], "size": [44, 44], "effect": true } ] } ] })";

TEST_F(ScreenLayoutTest, WorldLabelsKeepOffTheScreenInterfaceWhichBoundsTheFreePart) {
  Load(kFloorUnderHud);
  const Vector2 window{1280, 720};
  const CameraView view = world.FindObjectOfType<Camera>()->ViewFor(window);
  // One Build lays out both kinds of element, which lets world labels be placed with the screen
  // interface already taken into account.
  layout.Build(world, &view, window, metrics);
  const ScreenLayout::Element& money = *Find("MoneyLabel");
  const ScreenLayout::Element& hint = *Find("Hint");
  // The free part runs from under the money label to over the hint line; the
  // invisible image across the middle and the coin flying below the money bound nothing.
  const ScreenRect free = layout.freeArea();
  EXPECT_GT(free.min.y, money.rect.max.y);
  EXPECT_LT(free.min.y, Find("FlyingCoin")->rect.min.y);
  EXPECT_LT(free.max.y, hint.rect.min.y);
  // Nothing in this scene narrows the free part from the sides, so the safe area's own edges are
  // expected back unchanged and compared exactly.
  EXPECT_EQ(free.min.x, layout.safeArea().min.x);
  EXPECT_EQ(free.max.x, layout.safeArea().max.x);
  const ScreenLayout::Element& coin = *Find("FlyingCoin");
  for (const char* name : {"BackSign", "FrontSign"}) {
    SCOPED_TRACE(name);
    const ScreenLayout::Element& sign = *Find(name);
    // Moved off what it came out under, or faded out of the way.
    const bool seen = sign.opacity > 0.2f;
    // Either outcome will do: a sign with an opacity of 0.2 or less may overlap anything, while
    // one that can be seen must be clear of all three. The coin is among them although it does not
    // bound the free part.
    EXPECT_TRUE(!seen || !(sign.rect.Overlaps(money.rect) || sign.rect.Overlaps(hint.rect) || sign.rect.Overlaps(coin.rect)));
  }
  // The counterpart to the loop above: SideSign comes out under nothing, so it must be neither
  // faded nor moved sideways.
  const ScreenLayout::Element& side = *Find("SideSign");
  EXPECT_FLOAT_EQ(side.opacity, 1.0f);
  const Vector3 at = view.WorldToScreenPoint({4.0f, 1.5f, 3.0f});
  EXPECT_NEAR(side.rect.center().x, at.x, 0.01f) << "nothing in its way: where its object is";
  // It is the world labels that give way; the money and the hint keep their full opacity.
  EXPECT_FLOAT_EQ(money.opacity, 1.0f);
  EXPECT_FLOAT_EQ(hint.opacity, 1.0f);
  // Drawn first, so the screen interface lies on top.
  EXPECT_EQ(layout.elements().front().kind, ScreenLayout::Kind::WorldLabel);
}

// Labels heaped on one spot: a caption, a sign, a wish and a price, and a
// sign on the camera's focus, all over the same point of the floor.
const char* const kCrowd = R"({ "objects": [
  { "id": "camera", "name": "Camera", "transform": { "position": [0, 8, -8], "rotation": [45, 0, 0] },
    "components": [ { "type": "Camera", "fieldOfView": 45 } ] },
  { "id": "caption", "name": "Caption", "transform": { "position": [0, 1, 0] },
    "components": [ { "type": "TextLabel", "text": "Coffee line", "space": "World", "fontSize": 24, "role": "Caption" } ] },
  { "id": "sign", "name": "Sign", "transform": { "position": [0.1, 1, 0] },
    "components": [ { "type": "TextLabel", "text": "Coffee machine", "space": "World", "fontSize": 24 } ] },
  { "id": "wish", "name": "Wish", "transform": { "position": [-0.1, 1, 0] },
    "components": [ { "type": "TextLabel", "text": "Baguette x2", "space": "World", "fontSize": 24, "role": "Wish" } ] },
  { "id": "price", "name": "Price", "transform": { "position": [0, 1.05, 0] },
    "components": [ { "type": "TextLabel", "text": "15", "space": "World", "fontSize": 40, "role": "Price" } ] },
  { "id": "target", "name": "Target", "transform": { "position": [0.2, 1.1, 0] },
    "components": [ { "type": "MeshRenderer", "mesh": "Box" } ] },
  { "id": "targetSign", "name": "TargetSign", "parent": "target",
    "components": [ { "type": "TextLabel", "text": "Table", "space": "World", "fontSize": 20, "role": "Caption" } ] } ] })";

TEST_F(ScreenLayoutTest, CrowdedWorldLabelsNeverOverlapAndTheFirstInOrderStay) {
  Load(kCrowd);
  // TargetSign has the role Caption, the one that gives way first. Being on the camera's focus is
  // what puts it ahead of the price. The focus is a pointer into the world, so the target has to
  // stay alive while the camera uses it.
  world.FindObjectOfType<Camera>()->focus = &world.FindObject("Target")->transform();
  for (const Vector2 window : {Vector2{1280, 720}, Vector2{800, 600}, Vector2{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    const CameraView view = world.FindObjectOfType<Camera>()->ViewFor(window);
    layout.Build(world, &view, window, metrics);
    std::vector<const ScreenLayout::Element*> seen;
    for (const ScreenLayout::Element& element : layout.elements()) {
      // An opacity of 0.2 divides labels that are seen from those faded out of the way. The latter
      // may lie under others, so they are left out of the comparison of pairs.
      if (element.kind == ScreenLayout::Kind::WorldLabel && element.opacity > 0.2f) seen.push_back(&element);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // However crowded the spot, a label that is seen may not be shrunk below the readable
      // minimum to make room.
      EXPECT_GE(seen[i]->text.points, ScreenLayout::kMinimumTextPoints) << seen[i]->object;
      // Starting after i compares each pair once and never a label with itself.
      for (std::size_t j = i + 1; j < seen.size(); ++j) {
        EXPECT_FALSE(seen[i]->rect.Overlaps(seen[j]->rect)) << seen[i]->object << " and " << seen[j]->object;
      }
    }
    // The focus's label keeps its place, then the price; the caption gives way first.
    const auto at = [&](const char* object, Vector3 point) {
      // Distance in window pixels from the middle of the label to where the world point comes out;
      // near 0 means that the label was not moved.
      return glm::length(Find(object)->rect.center() - Vector2(view.WorldToScreenPoint(point)) * window / view.screenSize);
    };
    // TargetSign has no transform of its own, so it sits at its parent's position, (0.2, 1.1, 0).
    EXPECT_LT(at("TargetSign", {0.2f, 1.1f, 0.0f}), 0.01f);
    // The price and the wish may have been moved but must still be seen. Nothing is asked of the
    // caption or of Sign, either of which may have faded.
    EXPECT_GT(Find("Price")->opacity, 0.2f);
    EXPECT_GT(Find("Wish")->opacity, 0.2f);
    ASSERT_TRUE(layout.targetRect().has_value());
    EXPECT_TRUE(layout.targetRect()->Contains(Find("TargetSign")->rect.center()));
  }
}

TEST_F(ScreenLayoutTest, WorldSizesShrinkWithDistanceAndFarLabelsAreLeftOut) {
  Load(kFloor);
  const Vector2 window{1280, 720};
  Camera& camera = *world.FindObjectOfType<Camera>();
  // Builds the layout again from wherever the camera is now and gives the text size of FarSign, or
  // 0 when the sign has no element.
  const auto farSignPoints = [&]() -> float {
    const CameraView view = camera.ViewFor(window);
    layout.Build(world, &view, window, metrics);
    const ScreenLayout::Element* far = Find("FarSign");
    return far ? far->text.points : 0.0f;
  };
  const float near = farSignPoints();
  const float depth = camera.ViewFor(window).WorldToScreenPoint({4.0f, 1.5f, 3.0f}).z;
  // The size goes with the reference distance over the depth: 24 points at the reference distance
  // itself, and a sign twice as deep would get 12.
  EXPECT_NEAR(near, 24.0f * ScreenLayout::kWorldReferenceDistance / depth, 1e-3f);
  // Takes the camera 52 units further back at the same height and tilt. A sign held at the minimum
  // text size would not give 0, so this shows that it is left out and not merely kept small.
  camera.transform().SetPosition({0.0f, 8.0f, -60.0f});
  EXPECT_EQ(farSignPoints(), 0.0f) << "too far to read";
}

}  // namespace
