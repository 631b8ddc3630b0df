#pragma once

#include <cstddef>
#include <vector>

#include "game/warehouse/IHubMachine.h"
#include "game/warehouse/ItemHandOver.h"
#include "game/warehouse/WarehouseViewItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Color.h"

namespace Platform {
class Animator;
}
namespace GAME::Player {
class PlayerMediator;
}
namespace GAME::Tutorial {
class TutorialManager;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Scripts::Warehouse {

// The input hub of a production machine: a trigger volume in front of it
// that groups the machine's input places (one per input kind, in the order
// a bag fills them), shows a panel with one "n/1" indicator per input while
// the player is within 4 units, and asks the machine to load 2 s after a bag
// entered. A bag gives each input place every carried item of its kind,
// bottom-most first, before the hub moves on to the next place; a step that
// finds none only moves on, and a place is never gone back to.
class WarehouseWrapper : public Platform::Component, public GAME::Warehouse::IItemReceiver {
 public:
  static constexpr int HAND_OVER_TURN = 20;
  static constexpr float HAND_OVER_PACE = 0.2f;         // [s] between two steps of a bag's give-away
  static constexpr float MACHINE_START_DELAY = 2.0f;  // [s] after a bag entered until the machine loads
  static constexpr float SHOW_DISTANCE = 4.0f;  // [units] the panel opens at this distance or nearer
  // Indicator colours: the input is there, or missing.
  static constexpr Platform::Color PRESENT_COLOR{0.0f, 198.0f / 255.0f, 60.0f / 255.0f, 1.0f};
  static constexpr Platform::Color MISSING_COLOR{20.0f / 255.0f, 20.0f / 255.0f, 20.0f / 255.0f, 1.0f};

  std::vector<Platform::Ref<GAME::Warehouse::WarehousePlace>> warehousePlaces;  // the inputs, in delivery order
  Platform::Ref<Platform::Animator> warehouseViewAnimator;  // the panel, "show"; may be absent
  Platform::Ref<IHubMachine> resourceMachine;  // the machine fed; may be absent
  std::vector<WarehouseViewItem> warehouseViewItems;  // one per input place, same order; or none

  // Refreshes each indicator from its place's count; add also pops the icons.
  void UpdateValues(bool add);
  // Starts the machine's loading when it is idle; nothing without a machine.
  void StartResourceMachine();

  void Awake() override;
  void Update() override;

  int HandOverTurn() const override { return HAND_OVER_TURN; }
  float HandOverPace() const override { return HAND_OVER_PACE; }
  // Asks the machine to load 2 s later, even if the character has left.
  bool CarrierEntered(GAME::Warehouse::IItemCarrier& carrier) override;
  // cursor: the input place being served.
  bool TakeItem(GAME::Warehouse::IItemCarrier& carrier, std::size_t& cursor) override;

  static void Describe(Platform::ComponentFields<WarehouseWrapper>& fields);

 private:
  static Platform::Sequence DelayResourceMachineStart(Platform::Ref<WarehouseWrapper> warehouseWrapper);

  Platform::Ref<Player::PlayerMediator> _playerMediator;        // injected
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Scripts::Warehouse
