#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Slider;
}

namespace Lumora::UI {

using ConfirmationCallback = std::function<void()>;

// Slide to confirm: the player drags the knob of a screen slider along its
// track; past threshold the success callback runs once and the knob slides
// back to the start at 3 track widths per second. The knob is the handle
// slider's value, as a share of its track (0 … 1); the handle must be
// interactable, so that the window lets the player drag it.
//
// The pointer reaches it through the frame's input: the first drag of the
// handle is the press, later drags are moves, the release ends the drag.
class ConfirmationSliderUI : public Platform::Component {
 public:
  Platform::Ref<Platform::Slider> handle;  // the track and its knob; set in the scene
  float threshold = 0.8f;                  // [share of the track] beyond which the slide confirms

  // Both callbacks are kept until the next Init; either may be empty.
  void Init(ConfirmationCallback successCallback, ConfirmationCallback pushCallback);

  // The pointer at share of the track (0 … 1).
  void OnPointerDown(float share);
  void OnPointerMove(float share);
  void OnPointerUp();

  // The knob's place, as a share of the track.
  float currentValue() const { return _currentValue; }
  bool dragging() const { return _started; }

  void Update() override;
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<ConfirmationSliderUI>& fields);

 private:
  static constexpr float RETURN_SPEED = 3.0f;  // [track widths per second]

  float _startValue = 0.0f;    // [share] where the press began
  float _currentValue = 0.0f;  // [share] the knob
  bool _started = false;       // being dragged towards the threshold
  bool _pointerDown = false;   // the handle is held, whether or not the slide still counts
  ConfirmationCallback _callback;
  ConfirmationCallback _pushCallback;
};

}  // namespace Lumora::UI
