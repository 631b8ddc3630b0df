#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class SphereCollider;
}

namespace GAME::Areas {

// The floor disc that shows where a round trigger volume counts. On a child
// of the trigger's object, with a cylinder mesh: it places and sizes itself
// to the trigger's footprint when it wakes, so the pad a player sees is
// exactly the area where standing is inside, whatever radius the scene gives
// the trigger.
class TriggerPad : public Platform::Component {
 public:
  static constexpr float kThickness = 0.02f;  // [units] of the disc, standing on the floor

  // The trigger drawn: the parent's sphere trigger, found when it wakes.
  const Platform::SphereCollider* Trigger() const { return _trigger.Get(); }

  void Awake() override;

  static void Describe(Platform::ComponentFields<TriggerPad>& fields);

 private:
  Platform::Ref<Platform::SphereCollider> _trigger;
};

}  // namespace GAME::Areas
