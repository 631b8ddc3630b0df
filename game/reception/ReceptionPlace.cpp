/*
 * Turns the trigger events of characters with a bag into calls that staff or unstaff the cashier;
 * other colliders are ignored.
 */
#include "game/reception/ReceptionPlace.h"

#include "game/player/PlayerBag.h"
#include "game/reception/ReceptionManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Reception {

namespace {
const Platform::ComponentRegistration<ReceptionPlace> registration("ReceptionPlace");
}

void ReceptionPlace::Describe(Platform::ComponentFields<ReceptionPlace>& fields) {
  fields.Inject("_receptionManager", &ReceptionPlace::_receptionManager);
}

void ReceptionPlace::OnTriggerEnter(Platform::Collider& other) {
  if (_receptionManager && other.gameObject().GetComponent<Player::PlayerBag>()) _receptionManager->SetActiveStatus(true);
}

// Leaving does not always close the cashier: SetActiveStatus(false) keeps it staffed while the
// saved hire level is above 1.
void ReceptionPlace::OnTriggerExit(Platform::Collider& other) {
  if (_receptionManager && other.gameObject().GetComponent<Player::PlayerBag>()) _receptionManager->SetActiveStatus(false);
}

}  // namespace GAME::Reception
