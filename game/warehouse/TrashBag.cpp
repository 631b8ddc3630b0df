/*
 * Takes a carrier's top item at each step, throws it into the bin and destroys it shortly after.
 * The kind is not looked at and no step refuses, so the give-away runs until the carrier is empty.
 */
#include "game/warehouse/TrashBag.h"

#include "game/audio/AudioManager.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Warehouse {

namespace {
const Platform::ComponentRegistration<TrashBag> registration("TrashBag");
}

void TrashBag::Describe(Platform::ComponentFields<TrashBag>& fields) {
  fields.Inject("_audioManager", &TrashBag::_audioManager).Inject("_tutorialManager", &TrashBag::_tutorialManager);
}

bool TrashBag::TakeItem(IItemCarrier& carrier, std::size_t& /*cursor*/) {
  // Needs a carrier with at least one item, as IItemReceiver promises; TopItem would otherwise be
  // null.
  Resources::ResourceItem& item = *carrier.TopItem();
  Platform::Transform& root = item.transform();
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  root.SetParent(&transform());
  root.SetLocalPosition(Platform::Vector3{0.0f});
  item.ThrowToPlatform(position, rotation, false);
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::Garbage);
  // The delay keeps the item alive for ReleaseItem below and for its flight.
  GetWorld().Destroy(item.gameObject(), DESTROY_DELAY);
  carrier.ReleaseItem(item, gameObject());
  if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::BuyTable_1, false);
  return true;
}

}  // namespace GAME::Warehouse
