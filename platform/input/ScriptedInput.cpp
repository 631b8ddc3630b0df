/*
 * Turns a JSON list of timed events into calls on Input. LoadFile checks every entry and stops at
 * the first bad one; the constructor then puts the events in time order. Poll walks that list once
 * with _next, which only moves forward, so an instance plays its script a single time and expects
 * times that do not go backwards. Keys pressed by events wait in _held until a later Poll finds
 * their release due.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneBuilder.h"

namespace Platform {

ScriptedInput::ScriptedInput(std::vector<Event> events) : _events(std::move(events)) {
  // Events with equal times keep their order in the list: of two joystick events at 1.0 s the
  // later one is applied last.
  std::stable_sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

std::unique_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::filesystem::path& file) {
  const nlohmann::json document = SceneBuilder::ParseFile(file);
  const ObjectIds noObjects;
  ReadContext context(file, noObjects);
  if (!document.is_object() || !document.contains("events") || !document.at("events").is_array()) {
    context.Fail("expected an object with a list \"events\"");
  }
  const auto eventsScope = context.Enter("events");
  std::vector<Event> events;
  const nlohmann::json& list = document.at("events");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto scope = context.Enter(i);
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) context.Fail("expected an event object");
    Event event;
    bool hasTime = false;
    // Keys may come in any order, so rules that combine several of them are checked only after
    // this loop.
    for (const auto& [key, value] : entry.items()) {
      const auto keyScope = context.Enter(key);
      if (key == "time") {
        float time = 0.0f;
        ReadField(value, time, context);
        if (time < 0.0f) context.Fail("time must not be negative");
        event.time = time;
        hasTime = true;
      } else if (key == "joystick") {
        ReadField(value, event.joystick, context);
        if (std::abs(event.joystick.x) > 1.0f || std::abs(event.joystick.y) > 1.0f) {
          context.Fail("joystick components lie in -1 … 1");
        }
        event.setsJoystick = true;
      } else if (key == "key") {
        ReadField(value, event.key, context);
        event.pressesKey = true;
      } else if (key == "button") {
        ReadField(value, event.button, context);
        if (event.button.empty()) context.Fail("a button is named by its object's name");
      } else if (key == "slider") {
        ReadField(value, event.slider, context);
        if (event.slider.empty()) context.Fail("a slider is named by its object's name");
      } else if (key == "share") {
        float share = 0.0f;
        ReadField(value, share, context);
        if (share < 0.0f || share > 1.0f) context.Fail("a slider's share lies in 0 … 1");
        event.share = share;
      } else if (key == "release") {
        ReadField(value, event.release, context);
      } else if (key == "hold") {
        float hold = 0.0f;
        ReadField(value, hold, context);
        event.hold = hold;
      } else {
        context.Fail("unknown key \"" + key + "\" of an input event");
      }
    }
    if (!hasTime) context.Fail("event without \"time\"");
    if (!event.setsJoystick && !event.pressesKey && event.button.empty() && event.slider.empty()) {
      context.Fail("event needs \"joystick\", \"key\", \"button\" or \"slider\"");
    }
    // Fails when just one side is given: "slider" alone, or "share" or "release" without "slider".
    // A "release" of false counts as absent.
    if (event.slider.empty() != (!event.share && !event.release)) {
      context.Fail("a slider event has \"slider\" with \"share\" or \"release\"");
    }
    events.push_back(event);
  }
  return std::make_unique<ScriptedInput>(std::move(events));
}

void ScriptedInput::Poll(double time, Input& input) {
  // Game time summed from frame steps can land a hair early: a frame at 0.4999999 s still takes
  // the event of 0.5 s.
  constexpr double kTolerance = 1e-6;
  // Releases go before presses, so a key whose hold ends in the frame of its next press is not let
  // go again right after going down.
  for (auto it = _held.begin(); it != _held.end();) {
    if (it->until <= time + kTolerance) {
      input.ReleaseKey(it->key);
      it = _held.erase(it);
    } else {
      ++it;
    }
  }
  // A long frame may have several events due; they are all applied, in order.
  while (_next < _events.size() && _events[_next].time <= time + kTolerance) {
    const Event& event = _events[_next++];
    if (event.setsJoystick) input.SetJoystick(event.joystick);
    if (event.pressesKey) {
      input.PressKey(event.key);
      // The hold counts from this frame's time, not the event's: pressed in a frame at 5.01 s with
      // hold 0.5, the key is due at 5.51 s. Holds below 1 ms, negative ones included, are raised
      // to 1 ms.
      _held.push_back({event.key, time + std::max(event.hold, 1e-3)});
    }
    if (!event.button.empty()) input.PressButton(event.button);
    // Drag before release, so an event with both moves the slider and then lets go.
    if (event.share) input.DragSlider(event.slider, *event.share);
    if (event.release) input.ReleaseSlider(event.slider);
  }
}

}  // namespace Platform
