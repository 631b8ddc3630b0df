#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::IdleArcade {

// A pointer that turns towards a target point and hides its visible part
// within showOnDistance of it. Put the component on an object that stays
// active (the character carrying the pointer), not on compassObject itself:
// the pointer is switched off while there is no target.
class ArcadeCompass : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> compassObject;  // the pointer: origin of the compass, turned to face the target
  Platform::Ref<Platform::GameObject> visibleObject;  // the pointer's visible part
  float showOnDistance = 5.0f;  // [units] at this distance or closer the visible part hides

  // Aims at the target's position of now. A missing target keeps the earlier
  // one in force; the pointer is shown once any target was set.
  void SetTarget(Platform::Transform* target);
  // Aims at the point at the pointer's own height.
  void SetTarget(Platform::Vector3 targetPosition);
  // Stops turning; the pointer stays shown where it last pointed.
  void RemoveTarget();

  bool HasTarget() const { return _haveTarget; }
  bool Visible() const { return _visible; }
  Platform::Vector3 TargetPosition() const { return _targetPosition; }
  // The node last handed in, while it lives (none after a point or RemoveTarget).
  Platform::Transform* Target() const { return _target.Get(); }

  void Awake() override;
  // After every frame update, so the character has moved already.
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<ArcadeCompass>& fields);

 private:
  void SetPointerActive(bool active);
  void SetVisiblePartActive(bool active);

  Platform::Ref<Platform::Transform> _target;
  Platform::Vector3 _targetPosition{0.0f};
  bool _haveTarget = false;
  bool _visible = false;
};

}  // namespace Lumora::IdleArcade
