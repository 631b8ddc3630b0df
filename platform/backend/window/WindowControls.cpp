/*
 * Gathers SDL events into pending input and hands it to the game once a frame. HandleEvent queues
 * key changes, button presses, slider drags and slider releases; Feed drains them, then settles on
 * one joystick direction. PointerDown decides whether a pointer works a screen control or steers,
 * and later moves and releases find their pointer by finger id, the mouse being the empty id. At
 * most one control and one drag are held at a time. BeginEvents has to run before the frame's
 * events and Feed after them, or the fresh key events are lost.
 */
#include "platform/backend/window/WindowControls.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/ScreenJoystick.h"
#include "platform/ui/ScreenLayout.h"

namespace Platform {

namespace {

constexpr float kJoystickRadiusShare = 0.1f;  // of the window's shorter side
constexpr float kMinimumJoystickRadius = 40.0f;  // [window points]
constexpr float kStickDeadZone = 0.2f;        // of the stick's travel

std::optional<Key> KeyOf(SDL_Keycode code) {
  // Relies on Key listing its letters, and below its digits, consecutively: SDLK_c becomes Key::A
  // + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_F11: return Key::F11;
    default: return std::nullopt;
  }
}

}  // namespace

WindowControls::WindowControls() = default;

WindowControls::~WindowControls() {
  if (_gamepad) SDL_GameControllerClose(_gamepad);
}

// Drops key events only; presses and slider changes wait for the next Feed.
void WindowControls::BeginEvents() { _keyEvents.clear(); }

void WindowControls::HandleEvent(const SDL_Event& event, Vector2 windowSize, const ScreenLayout& layout) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat sends further down events for a held key; only the real change counts.
      if (event.key.repeat) break;
      if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
        _keyEvents.emplace_back(*key, event.type == SDL_KEYDOWN);
      }
      break;
    // Touches arrive as finger events too; their mouse copies are ignored.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize, std::nullopt,
                  layout);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMoved({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, std::nullopt);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, std::nullopt);
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as a share of the window: x = 0.25 in a window 800 points wide
      // is 200.
      PointerDown({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}, windowSize, event.tfinger.fingerId,
                  layout);
      break;
    case SDL_FINGERMOTION:
      PointerMoved({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}, event.tfinger.fingerId);
      break;
    case SDL_FINGERUP:
      PointerUp({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}, event.tfinger.fingerId);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index, as SDL's open call wants; in the removed event below it is
      // an instance id. While one gamepad is open, others are ignored.
      if (!_gamepad) OpenGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.which == _gamepadInstance &&
          (event.cbutton.button == SDL_CONTROLLER_BUTTON_B || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)) {
        _keyEvents.emplace_back(Key::Escape, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

// Held keys are not tracked here, so a release is queued for every key. A held button is dropped
// without counting as a press, and when its pointer goes up later it finds nothing to match.
void WindowControls::ReleaseAll() {
  _dragging = false;
  if (_control && !_control->track.empty()) _sliderReleases.push_back(_control->object);
  _control.reset();
  for (int key = 0; key < kKeyCount; ++key) _keyEvents.emplace_back(static_cast<Key>(key), false);
}

void WindowControls::Feed(Input& input) {
  for (const auto& [key, down] : _keyEvents) {
    if (down) {
      input.PressKey(key);
    } else {
      input.ReleaseKey(key);
    }
  }
  _keyEvents.clear();
  for (std::string& object : _presses) input.PressButton(std::move(object));
  _presses.clear();
  // The drag goes in before the releases, so the slider has its last position when it is let go
  // of. Only the newest drag since the last Feed is kept.
  if (_slider) input.DragSlider(std::move(_slider->first), _slider->second);
  _slider.reset();
  for (std::string& object : _sliderReleases) input.ReleaseSlider(std::move(object));
  _sliderReleases.clear();
  Vector2 direction = DragDirection();
  // A drag shuts out the gamepad even while its own direction is zero. The keys step in whenever
  // the direction so far is zero, so a stick giving zero does not block them.
  if (!_dragging) direction = GamepadDirection();
  if (glm::length(direction) == 0.0f) direction = KeyboardDirection();
  input.SetJoystick(direction);
}

std::optional<WindowControls::DragJoystick> WindowControls::dragJoystick() const {
  if (!_dragging) return std::nullopt;
  const Vector2 direction = DragDirection();
  // Directions have y up, window points y down, hence the minus: base (100, 300), radius 80 and
  // direction (0, 1) put the knob at (100, 220).
  return DragJoystick{_dragStart, _dragStart + Vector2(direction.x, -direction.y) * _dragRadius, _dragRadius};
}

const std::string& WindowControls::heldControl() const {
  // Static, because the method returns a reference that must outlive the call. Sliders and greyed
  // controls also give this empty name.
  static const std::string none;
  return _control && _control->track.empty() && _control->interactable ? _control->object : none;
}

void WindowControls::Rumble(HapticPulse pulse) {
  if (!_gamepad) return;
  if (pulse == HapticPulse::Light) {
    // The last argument is the duration in milliseconds, after the low- and high-frequency motor
    // strengths.
    SDL_GameControllerRumble(_gamepad, 0x2000, 0x4000, 40);
  } else {
    SDL_GameControllerRumble(_gamepad, 0x5000, 0x9000, 90);
  }
}

void WindowControls::OpenGamepad(int deviceIndex) {
  _gamepad = SDL_GameControllerOpen(deviceIndex);
  if (!_gamepad) return;
  _gamepadInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_gamepad));
}

void WindowControls::CloseGamepad(SDL_JoystickID instance) {
  if (!_gamepad || instance != _gamepadInstance) return;
  SDL_GameControllerClose(_gamepad);
  // Cleared before the search, whose loop runs only while no gamepad is open; the first remaining
  // controller that opens takes over.
  _gamepad = nullptr;
  _gamepadInstance = -1;
  for (int index = 0; index < SDL_NumJoysticks() && !_gamepad; ++index) {
    if (SDL_IsGameController(index)) OpenGamepad(index);
  }
}

void WindowControls::PointerDown(Vector2 at, Vector2 windowSize, std::optional<SDL_FingerID> finger,
                                 const ScreenLayout& layout) {
  if (const ScreenLayout::Element* control = layout.ControlAt(at)) {
    // A greyed control still takes the press, so it never turns into a walk.
    if (_control) return;
    const bool slider = control->kind == ScreenLayout::Kind::Slider;
    // Name and rectangles are copied, so the press is judged by the layout it began on. An empty
    // track is what marks a button or toggle from here on.
    _control = ControlPress{finger, control->object, control->rect, slider ? control->body : ScreenRect{},
                            control->interactable};
    if (slider) DragSliderTo(at);
    return;
  }
  if (_dragging) return;
  _dragging = true;
  _dragFinger = finger;
  _dragStart = at;
  _dragNow = at;
  // Fixed for the whole drag: an 800 x 600 window gives 60, while one 300 points wide would give
  // 30 and is raised to 40.
  _dragRadius = std::max(kMinimumJoystickRadius, kJoystickRadiusShare * std::min(windowSize.x, windowSize.y));
}

void WindowControls::PointerMoved(Vector2 at, std::optional<SDL_FingerID> finger) {
  if (_control && _control->finger == finger) {
    if (!_control->track.empty()) DragSliderTo(at);
    // The pointer holding a control never reaches the drag below.
    return;
  }
  if (_dragging && _dragFinger == finger) _dragNow = at;
}

void WindowControls::PointerUp(Vector2 at, std::optional<SDL_FingerID> finger) {
  if (_control && _control->finger == finger) {
    // Letting go outside the control cancels a button press; a slider is released wherever the
    // pointer is.
    if (_control->track.empty() && _control->interactable && _control->rect.Contains(at)) {
      _presses.push_back(_control->object);
    }
    if (!_control->track.empty() && _control->interactable) _sliderReleases.push_back(_control->object);
    _control.reset();
    return;
  }
  if (_dragging && _dragFinger == finger) _dragging = false;
}

void WindowControls::DragSliderTo(Vector2 at) {
  if (!_control->interactable) return;
  const ScreenRect& track = _control->track;
  // The position as a share of the track's width: on a track from x = 100 to 300, a pointer at 150
  // gives 0.25. It is not clamped here, so 350 gives 1.25. The minimum width of 1 prevents a
  // division by zero.
  _slider.emplace(_control->object, (at.x - track.min.x) / std::max(track.size().x, 1.0f));
}

Vector2 WindowControls::DragDirection() const {
  if (!_dragging) return Vector2(0.0f);
  return ScreenJoystick::FromDrag(_dragStart, _dragNow, _dragRadius);
}

Vector2 WindowControls::GamepadDirection() const {
  if (!_gamepad) return Vector2(0.0f);
  const auto axis = [this](SDL_GameControllerAxis which) {
    // SDL axes run from -32768 to 32767, so full negative travel comes out a hair beyond -1.
    return static_cast<float>(SDL_GameControllerGetAxis(_gamepad, which)) / 32767.0f;
  };
  // SDL's stick y grows downwards.
  return ScreenJoystick::FromStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}, kStickDeadZone);
}

Vector2 WindowControls::KeyboardDirection() const {
  // Read as live state, apart from the queued key events, so a held key steers on every Feed.
  const Uint8* held = SDL_GetKeyboardState(nullptr);
  // By position, so WASD sits under the left hand on every layout.
  const auto down = [held](SDL_Scancode a, SDL_Scancode b) { return held[a] != 0 || held[b] != 0; };
  return ScreenJoystick::FromKeys(down(SDL_SCANCODE_W, SDL_SCANCODE_UP), down(SDL_SCANCODE_S, SDL_SCANCODE_DOWN),
                                  down(SDL_SCANCODE_A, SDL_SCANCODE_LEFT), down(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT));
}

}  // namespace Platform
