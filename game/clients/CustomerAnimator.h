#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class NavMeshAgent;
}  // namespace Platform

namespace GAME::Clients {

// Drives a customer's animator: "run" while its agent moves faster than
// 0.1 units/s, "carrying" while it holds food, the triggers "sitDown" and
// "stopEat" at the table.
class CustomerAnimator : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> animator;  // the character's animator; set in the template

  void Init(Platform::NavMeshAgent* agent);
  void SitDownAtTable();
  void StopEat();
  void CarryingAnimation(bool status);

  void Update() override;

  static void Describe(Platform::ComponentFields<CustomerAnimator>& fields);

 private:
  static constexpr float RUN_SPEED = 0.1f;  // [units/s] above this the character runs

  Platform::Ref<Platform::NavMeshAgent> _agent;  // set by the customer at Init
};

}  // namespace GAME::Clients
