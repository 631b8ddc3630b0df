#pragma once

#include <vector>

#include "game/warehouse/WarehouseViewItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace Platform {
class Animator;
}
namespace GAME::Player {
class PlayerMediator;
}
namespace GAME::Production {
class ResourceMachine;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Scripts::Warehouse {

// The input hub of a production machine: a trigger volume in front of it
// that groups the machine's input places (one per input kind, in the order
// a bag fills them), shows a panel with one "n/1" indicator per input while
// the player is within 4 units, and asks the machine to load when a bag
// has delivered (the bag calls StartResourceMachine 2 s after entering).
class WarehouseWrapper : public Platform::Component {
 public:
  static constexpr float SHOW_DISTANCE = 4.0f;  // [units] the panel opens at this distance or nearer
  // Indicator colours: the input is there, or missing.
  static constexpr Platform::Color PRESENT_COLOR{0.0f, 198.0f / 255.0f, 60.0f / 255.0f, 1.0f};
  static constexpr Platform::Color MISSING_COLOR{20.0f / 255.0f, 20.0f / 255.0f, 20.0f / 255.0f, 1.0f};

  std::vector<Platform::Ref<GAME::Warehouse::WarehousePlace>> warehousePlaces;  // the inputs, in delivery order
  Platform::Ref<Platform::Animator> warehouseViewAnimator;  // the panel, "show"; may be absent
  Platform::Ref<Production::ResourceMachine> resourceMachine;  // the machine fed; may be absent
  std::vector<WarehouseViewItem> warehouseViewItems;  // one per input place, same order; or none

  // Refreshes each indicator from its place's count; add also pops the icons.
  void UpdateValues(bool add);
  // Starts the machine's loading when it is idle; nothing without a machine.
  void StartResourceMachine();

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<WarehouseWrapper>& fields);

 private:
  Platform::Ref<Player::PlayerMediator> _playerMediator;  // injected
};

}  // namespace GAME::Scripts::Warehouse
