/*
 * Confirms an action when a knob is dragged past a threshold. Update polls the input for the track
 * and turns it into pointer down, move and up calls, which keep the value between 0 and 1; when no
 * drag is active the value runs back to 0. LateUpdate then writes it to the track. Init supplies
 * the callbacks, and either may be empty.
 */
#include "lumora/ui/ConfirmationSliderUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Slider.h"

namespace Lumora::UI {

namespace {
const Platform::ComponentRegistration<ConfirmationSliderUI> registration("ConfirmationSliderUI");

const Platform::StateReportRegistration report("confirmationSliders", [](const Platform::World& world,
                                                                         nlohmann::json& state) {
  nlohmann::json sliders = nlohmann::json::array();
  for (const ConfirmationSliderUI* slider : world.FindObjectsOfType<ConfirmationSliderUI>()) {
    sliders.push_back({{"name", slider->gameObject().name()},
                       {"knob", slider->currentValue()},
                       {"dragging", slider->dragging()}});
  }
  // The key is left out of the report when the world has no such slider.
  if (!sliders.empty()) state["confirmationSliders"] = std::move(sliders);
});
}  // namespace

void ConfirmationSliderUI::Describe(Platform::ComponentFields<ConfirmationSliderUI>& fields) {
  fields.Field("handle", &ConfirmationSliderUI::handle).Field("threshold", &ConfirmationSliderUI::threshold);
}

void ConfirmationSliderUI::Init(ConfirmationCallback successCallback, ConfirmationCallback pushCallback) {
  _callback = std::move(successCallback);
  _pushCallback = std::move(pushCallback);
}

// Starts a drag without moving the knob; the value changes from the next dragged frame on. The
// push callback runs for each press, also one that never reaches the threshold.
void ConfirmationSliderUI::OnPointerDown(float share) {
  _startValue = share;
  _started = true;
  if (_pushCallback) _pushCallback();
}

void ConfirmationSliderUI::OnPointerMove(float share) {
  if (!_started) return;
  _currentValue = std::clamp(share, 0.0f, 1.0f);
  // Strictly above, so a share equal to the threshold does not confirm. Ending the drag first
  // means one press confirms at most once: further moves are ignored until a release and a new
  // press.
  if (_currentValue > threshold) {
    _started = false;
    // Last: the callback may close the popup this slider sits in.
    if (_callback) _callback();
  }
}

void ConfirmationSliderUI::OnPointerUp() { _started = false; }

void ConfirmationSliderUI::Update() {
  if (const Platform::Slider* track = handle.Get()) {
    const Platform::Input& input = GetWorld().GetInput();
    const std::string& name = track->gameObject().name();
    if (const std::optional<float> share = input.SliderDragged(name)) {
      if (_pointerDown) {
        OnPointerMove(*share);
      } else {
        _pointerDown = true;
        OnPointerDown(*share);
      }
    }
    // Checked after the drag, so a frame that reports both still counts its last move before the
    // release.
    if (input.SliderReleased(name) && _pointerDown) {
      _pointerDown = false;
      OnPointerUp();
    }
  }
  // Also runs while the pointer is held after a confirmation, since that has already ended the
  // drag.
  if (!_started && _currentValue > 0.0f) {
    _currentValue = std::max(_currentValue - RETURN_SPEED * GetWorld().GetTime().deltaTime(), 0.0f);
  }
}

// After the handle's own Update, which follows the drag: the knob shows this
// slider's value, also while it slides back under a held pointer.
void ConfirmationSliderUI::LateUpdate() {
  if (Platform::Slider* track = handle.Get()) {
    // Maps the 0 to 1 value onto the track's own range: 0.25 on a track from 10 to 20 shows as
    // 12.5.
    track->SetValueWithoutNotify(track->minValue + _currentValue * (track->maxValue - track->minValue));
  }
}

}  // namespace Lumora::UI
