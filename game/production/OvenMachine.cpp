/*
 * Bakes carried items into products, each cell on its own timer. A carrier's give-away step calls
 * TakeItem, which lets AddItem claim the first free cell; Update then advances the busy cells, and
 * Finish swaps the baked item for products in the cell's output place. A cell can be claimed again
 * only after that place has been emptied. The isBusy flag drives the timer, the door and the
 * progress image, so changes to it are followed by CheckAvailableCell and ShowProgress.
 */
#include "game/production/OvenMachine.h"

#include <string>

#include "game/audio/AudioManager.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::Production {

namespace {
const Platform::ComponentRegistration<OvenMachine> registration("OvenMachine");

// Every oven with its cells, for --dump-state.
const Platform::StateReportRegistration report("ovens", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json ovens = nlohmann::json::array();
  for (const OvenMachine* oven : world.FindObjectsOfType<OvenMachine>()) {
    nlohmann::json cells = nlohmann::json::array();
    for (const OvenCell& cell : oven->ovenCells) {
      cells.push_back({{"isBusy", cell.isBusy},
                       {"currentTimer", cell.currentTimer},
                       {"products", cell.warehouse ? cell.warehouse->ItemInWarehouse() : 0}});
    }
    ovens.push_back({{"name", oven->gameObject().name()},
                     {"resourceType", Basic::NameOf(oven->resourceType)},
                     {"cells", std::move(cells)}});
  }
  state["ovens"] = std::move(ovens);
});
}  // namespace

const int OvenMachine::Available = Platform::Animator::StringToHash("available");

void OvenMachine::Describe(Platform::ComponentFields<OvenMachine>& fields) {
  fields.Inject("_tutorialManager", &OvenMachine::_tutorialManager)
      .Inject("_audioManager", &OvenMachine::_audioManager)
      .Field("resourceType", &OvenMachine::resourceType)
      .Field("ovenCells", &OvenMachine::ovenCells);
}

void OvenMachine::Awake() {
  for (std::size_t i = 0; i < ovenCells.size(); ++i) {
    // A cell with either reference unset is only reported. AddItem passes over it, so it never
    // becomes busy, which is why Finish can use the warehouse without a test.
    if (!ovenCells[i].warehouse || !ovenCells[i].point) {
      Platform::Log::ComponentError(*this, "Cell " + std::to_string(i) + " takes no items",
                                    "set its warehouse and point in the scene's ovenCells");
    }
  }
}

// Brings doors and progress images in line with the idle cells, since later updates come only with
// a cell that is or was busy.
void OvenMachine::Start() {
  CheckAvailableCell();
  for (const OvenCell& cell : ovenCells) ShowProgress(cell);
}

bool OvenMachine::AddItem(Platform::Vector3 instantPos, Resources::ResourceItem& item) {
  OvenCell* free = nullptr;
  for (OvenCell& cell : ovenCells) {
    // Products not yet collected block the cell although it is no longer busy. The door does not
    // show this, as it follows isBusy alone.
    if (!cell.isBusy && cell.warehouse && cell.point && cell.warehouse->ItemInWarehouse() == 0) {
      free = &cell;
      break;
    }
  }
  // Refuses before anything has been changed, so the item stays as it was on the carrier.
  if (!free) return false;

  Platform::Transform& root = item.transform();
  root.SetParent(free->point.Get());
  free->currentItem = root;
  root.SetLocalPosition(Platform::Vector3{0.0f});
  root.SetRotation(Platform::Math::Identity);
  root.SetLocalScale(Platform::Vector3{1.0f});
  item.ThrowToPlayer(instantPos, root.rotation());
  free->isBusy = true;
  if (free->smokeParticle) free->smokeParticle->Play();
  CheckAvailableCell();
  ShowProgress(*free);
  if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::TakeBakedTray, false);
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::ToOven);
  return true;
}

bool OvenMachine::TakeItem(Warehouse::IItemCarrier& carrier, std::size_t& /*cursor*/) {
  Resources::ResourceItem* item = carrier.GetResourceItem(resourceType);
  // The position is passed by value and so still holds the place on the carrier's back after
  // AddItem has re-parented the item. The item leaves the bag only once a cell has taken it.
  // Returning false ends the carrier's give-away, so with all cells occupied the character has to
  // enter the volume again.
  if (!item || !AddItem(item->transform().position(), *item)) return false;
  carrier.ReleaseItem(*item, gameObject());
  return true;
}

void OvenMachine::CheckAvailableCell() {
  for (const OvenCell& cell : ovenCells) {
    if (cell.doorAnimator) cell.doorAnimator->SetBool(Available, !cell.isBusy);
  }
}

void OvenMachine::Update() {
  const float dt = GetWorld().GetTime().deltaTime();
  for (OvenCell& cell : ovenCells) {
    if (!cell.isBusy) continue;
    // Tested before the addition: a cell finishes on the first frame after
    // the baking time has passed.
    if (cell.currentTimer < BAKE_TIME) {
      cell.currentTimer += dt;
    } else {
      Finish(cell);
    }
    // Also runs for a cell that has just finished, which hides its image and sets the fill back to
    // 0.
    ShowProgress(cell);
  }
}

void OvenMachine::Finish(OvenCell& cell) {
  cell.isBusy = false;
  // The item may have been destroyed by others during baking; the products are made all the same.
  if (cell.currentItem) GetWorld().Destroy(cell.currentItem->gameObject());
  cell.currentItem = nullptr;
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::FoodDone);
  // The products fly from the oven into the cell's place.
  for (int i = 0; i < PRODUCTS_PER_ITEM; ++i) cell.warehouse->AddItem(transform().position());
  if (cell.smokeParticle) cell.smokeParticle->Stop();
  // AddItem does not reset the timer, so without this the next item would count as baked at once.
  cell.currentTimer = 0.0f;
  CheckAvailableCell();
}

void OvenMachine::ShowProgress(const OvenCell& cell) {
  if (!cell.progressImage) return;
  cell.progressImage->SetEnabled(cell.isBusy);
  cell.progressImage->SetFillAmount(cell.currentTimer / BAKE_TIME);
}

}  // namespace GAME::Production
