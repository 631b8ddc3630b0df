/*
 * Animates a show by lifting the objects and moving each one down to its own place.
 * StartShowEffect checks the whole list, fills the table of falls and enables the component;
 * Update advances the shared clock, places the objects and calls Finish once the last table entry
 * has landed. Finish stops the updates and runs the callback. The table outlives Finish, and the
 * check for repeated objects relies on that.
 */
#include "lumora/adaptive_environment/DropFromSkyEnvironmentActivator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::AdaptiveEnvironment {

namespace {
const Platform::ComponentRegistration<DropFromSkyEnvironmentActivator, EnvironmentActivator> registration(
    "DropFromSkyEnvironmentActivator");
}

void DropFromSkyEnvironmentActivator::Describe(Platform::ComponentFields<DropFromSkyEnvironmentActivator>& fields) {
  fields.Field("height", &DropFromSkyEnvironmentActivator::height)
      .Field("animationTime", &DropFromSkyEnvironmentActivator::animationTime)
      .Field("animationInterval", &DropFromSkyEnvironmentActivator::animationInterval);
}

// Idle until a fall starts: no frame updates.
void DropFromSkyEnvironmentActivator::Awake() {
  // The test keeps a fall going that was started before Awake ran.
  if (!_animationStarted) SetEnabled(false);
}

// Compares identity, not names. Entries stay after landing, so objects of finished falls are found
// too.
bool DropFromSkyEnvironmentActivator::InTable(const Platform::GameObject& object) const {
  return std::any_of(_animationParameters.begin(), _animationParameters.end(),
                     [&object](const auto& entry) { return entry.first.Get() == &object; });
}

bool DropFromSkyEnvironmentActivator::StartShowEffect(const std::vector<Platform::Ref<Platform::GameObject>>& objects,
                                                      const ActivatorCallback& callback) {
  // Checked first, so that a refused show leaves everything as it was.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Platform::GameObject* object = objects[i].Get();
    if (!object) continue;
    // Searches only the entries before i, so an object never matches itself: in the list A, B, A
    // the third entry finds the first.
    const bool twice = std::any_of(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(i),
                                   [object](const auto& earlier) { return earlier.Get() == object; });
    if (twice || InTable(*object)) {
      throw std::logic_error(gameObject().name() + ": \"" + object->name() + "\" has fallen from the sky already");
    }
  }
  _callback = callback;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Platform::GameObject* object = objects[i].Get();
    if (!object) continue;
    // The present position becomes the landing place, so it has to be read before SetPosition
    // lifts the object. Starting an object again in mid-fall would record a raised point as its
    // place, which the check above rules out.
    const Platform::Vector3 end = object->transform().position();
    AnimationParameters parameters;
    parameters.EndPosition = end;
    parameters.StartPosition = end + Platform::Vector3{0.0f, height, 0.0f};
    // The index counts empty entries too, so a gap in the list leaves a pause: with an interval of
    // 0.2 and entry 1 empty, entry 2 still starts at 0.4.
    parameters.StartTime = animationInterval * static_cast<float>(i);
    object->transform().SetPosition(parameters.StartPosition);
    _animationParameters.emplace_back(object, parameters);
  }
  SetEnabled(true);
  _animationStarted = true;
  return true;
}

void DropFromSkyEnvironmentActivator::Update() {
  if (!_animationStarted) return;
  _t += GetWorld().GetTime().deltaTime();
  bool lastLanded = false;
  for (std::size_t i = 0; i < _animationParameters.size(); ++i) {
    auto& [objectRef, parameters] = _animationParameters[i];
    // Objects whose turn has not come wait at their raised position. Landed ones are no longer
    // touched, so other code may move them.
    if (parameters.StartTime > _t || parameters.Completed) continue;
    Platform::GameObject* object = objectRef.Get();
    // With a start at 0.4, a fall time of 0.5 and the clock at 0.65, c is 0.25 / 0.5 = 0.5,
    // halfway down. A fall time of zero or less lands the object at once and avoids the division.
    float c = animationTime > 0.0f ? (_t - parameters.StartTime) / animationTime : 1.0f;
    if (c >= 1.0f || !object) {
      // A destroyed object counts as landed, so the fall still ends.
      parameters.Completed = true;
      c = 1.0f;
      if (i + 1 == _animationParameters.size()) lastLanded = true;
    }
    if (!object) continue;
    // Activated once, on the first update of its fall, so an object that other code hides later is
    // not shown again here.
    if (!parameters.Visible) {
      parameters.Visible = true;
      object->SetActive(true);
    }
    const float progress = std::clamp(c, 0.0f, 1.0f);
    object->transform().SetPosition(parameters.StartPosition + (parameters.EndPosition - parameters.StartPosition) * progress);
  }
  // Runs after the loop because the callback may start another show, which appends to the table
  // and could invalidate the references the loop holds into it.
  if (lastLanded) Finish();
}

void DropFromSkyEnvironmentActivator::Finish() {
  // Both are reset before the callback runs; done afterwards, they would stop a fall that the
  // callback had just started.
  _animationStarted = false;
  SetEnabled(false);
  // Moved out first: the callback may start another fall.
  const ActivatorCallback callback = std::move(_callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  _callback = nullptr;
  if (callback) callback();
}

}  // namespace Lumora::AdaptiveEnvironment
