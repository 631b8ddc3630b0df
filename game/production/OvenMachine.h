#pragma once

#include <cstddef>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/production/OvenCell.h"
#include "game/warehouse/ItemHandOver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace GAME::Audio {
class AudioManager;
}
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Production {

// An oven with a fixed row of cells. A bag hands it items of resourceType
// one at a time; each goes into the first cell that is neither baking nor
// holding products. After 6 s the item is consumed and 4 products appear in
// that cell's output place. Nothing persists: a restart empties the cells
// (products already out persist through their places).
class OvenMachine : public Platform::Component, public Warehouse::IItemReceiver {
 public:
  static constexpr int HAND_OVER_TURN = 30;
  static constexpr float HAND_OVER_PACE = 0.2f;  // [s] between two items a bag gives
  static constexpr float BAKE_TIME = 6.0f;             // [s] per item
  static constexpr int PRODUCTS_PER_ITEM = 4;
  static const int Available;  // animator id of the doors' "available"

  Basic::ResourceList resourceType = Basic::ResourceList::TrayBaguette;  // the kind accepted
  std::vector<OvenCell> ovenCells;  // in the order free cells are chosen

  // Puts item, which was at world position instantPos, into the first free
  // cell and starts baking it. False, with nothing changed, when no cell is free.
  bool AddItem(Platform::Vector3 instantPos, Resources::ResourceItem& item);
  // Each door shows "available" while its cell is not baking (a cell whose
  // products still wait shows it too, though AddItem skips it).
  void CheckAvailableCell();

  void Awake() override;
  void Start() override;
  void Update() override;

  // A bag gives the oven its items of resourceType, bottom-most first, until
  // the first refusal; only a fresh entry starts it again.
  int HandOverTurn() const override { return HAND_OVER_TURN; }
  float HandOverPace() const override { return HAND_OVER_PACE; }
  bool CarrierEntered(Warehouse::IItemCarrier&) override { return true; }
  bool TakeItem(Warehouse::IItemCarrier& carrier, std::size_t& cursor) override;

  static void Describe(Platform::ComponentFields<OvenMachine>& fields);

 private:
  void Finish(OvenCell& cell);
  static void ShowProgress(const OvenCell& cell);

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  Platform::Ref<Audio::AudioManager> _audioManager;           // injected
};

}  // namespace GAME::Production
