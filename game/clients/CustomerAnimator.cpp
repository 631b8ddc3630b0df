/*
 * Turns a customer's movement and meal into animator parameters. Update compares the agent's speed
 * with a threshold each frame to set the run flag, while the other setters act only when called.
 * Init has to supply the agent first; until then the run flag is left alone, and without an
 * animator nothing is set.
 */
#include "game/clients/CustomerAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerAnimator> registration("CustomerAnimator");

// Hashed once at start-up, so the per-frame update passes a ready number instead of a string.
const int Run = Platform::Animator::StringToHash("run");
const int Carrying = Platform::Animator::StringToHash("carrying");
const int SitDown = Platform::Animator::StringToHash("sitDown");
const int StopEating = Platform::Animator::StringToHash("stopEat");
}  // namespace

void CustomerAnimator::Describe(Platform::ComponentFields<CustomerAnimator>& fields) {
  fields.Field("animator", &CustomerAnimator::animator);
}

void CustomerAnimator::Init(Platform::NavMeshAgent* agent) { _agent = agent; }

void CustomerAnimator::SitDownAtTable() {
  if (animator) animator->SetTrigger(SitDown);
}

void CustomerAnimator::StopEat() {
  if (animator) animator->SetTrigger(StopEating);
}

void CustomerAnimator::CarryingAnimation(bool status) {
  if (animator) animator->SetBool(Carrying, status);
}

void CustomerAnimator::Update() {
  if (_agent && animator) animator->SetBool(Run, glm::length(_agent->velocity()) > RUN_SPEED);
}

}  // namespace GAME::Clients
