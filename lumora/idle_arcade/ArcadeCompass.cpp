/*
 * Keeps a pointer object turned towards a stored point and hides its visible part when that point
 * is near. Both SetTarget overloads and RemoveTarget update the stored target state and switch the
 * pointer on or off; LateUpdate then works from that state alone. A target node's position is read
 * once, when it is handed in, so following a moving one takes repeated SetTarget calls.
 */
#include "lumora/idle_arcade/ArcadeCompass.h"

#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::IdleArcade {

namespace {
const Platform::ComponentRegistration<ArcadeCompass> registration("ArcadeCompass");

constexpr float MIN_TARGET_SQUARED_LENGTH = 1e-10f;  // the origin counts as no target at creation

nlohmann::json ToJson(Platform::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Where the compass points, as a player sees it, for --dump-state.
const Platform::StateReportRegistration report("compass", [](const Platform::World& world, nlohmann::json& state) {
  const ArcadeCompass* compass = world.FindObjectOfType<ArcadeCompass>();
  if (!compass) return;
  nlohmann::json entry = {{"hasTarget", compass->HasTarget()}, {"visible", compass->Visible()}};
  if (compass->HasTarget()) entry["target"] = ToJson(compass->TargetPosition());
  if (const Platform::Transform* target = compass->Target()) entry["targetName"] = target->gameObject().name();
  if (compass->compassObject) {
    entry["position"] = ToJson(compass->compassObject->position());
    entry["forward"] = ToJson(compass->compassObject->forward());
  }
  state["compass"] = std::move(entry);
});
}  // namespace

void ArcadeCompass::Describe(Platform::ComponentFields<ArcadeCompass>& fields) {
  fields.Field("compassObject", &ArcadeCompass::compassObject)
      .Field("visibleObject", &ArcadeCompass::visibleObject)
      .Field("showOnDistance", &ArcadeCompass::showOnDistance);
}

void ArcadeCompass::Awake() {
  SetPointerActive(glm::dot(_targetPosition, _targetPosition) >= MIN_TARGET_SQUARED_LENGTH);
}

// Null leaves _targetPosition and _haveTarget as they were, so the pointer is switched off if no
// target is in force, which includes the time after RemoveTarget.
void ArcadeCompass::SetTarget(Platform::Transform* target) {
  _target = target;
  if (target) {
    _targetPosition = target->position();
    _haveTarget = true;
  }
  SetPointerActive(_haveTarget);
}

void ArcadeCompass::SetTarget(Platform::Vector3 targetPosition) {
  _target = nullptr;
  // Taking the pointer's own height makes the direction level, so the pointer turns without
  // tilting while its height stays the same.
  const float height = compassObject ? compassObject->position().y : targetPosition.y;
  _targetPosition = {targetPosition.x, height, targetPosition.z};
  _haveTarget = true;
  SetPointerActive(true);
}

void ArcadeCompass::RemoveTarget() {
  _target = nullptr;
  _haveTarget = false;
  _visible = true;
  SetPointerActive(true);
  // LateUpdate returns early without a target, so a part hidden near the last one would stay
  // hidden unless shown here.
  SetVisiblePartActive(true);
}

void ArcadeCompass::LateUpdate() {
  if (!_haveTarget || !compassObject) return;
  Platform::Transform& pointer = *compassObject;
  const Platform::Vector3 toTarget = _targetPosition - pointer.position();
  // A target offset by (3, 0, 4) is exactly 5 units away, so at the default distance the part
  // hides and the pointer keeps its last rotation.
  if (glm::length(toTarget) > showOnDistance) {
    pointer.SetRotation(Platform::Math::LookRotation(toTarget));
    SetVisiblePartActive(true);
    _visible = true;
  } else {
    SetVisiblePartActive(false);
    _visible = false;
  }
}

void ArcadeCompass::SetPointerActive(bool active) {
  if (compassObject) compassObject->gameObject().SetActive(active);
}

void ArcadeCompass::SetVisiblePartActive(bool active) {
  if (visibleObject) visibleObject->SetActive(active);
}

}  // namespace Lumora::IdleArcade
