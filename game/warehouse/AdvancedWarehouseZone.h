#pragma once

#include <cstdint>

#include "game/basic/ResourceList.h"
#include "game/warehouse/AdvancedWarehouse.h"
#include "lumora/idle_arcade/ImageProgressUI.h"
#include "lumora/idle_arcade/TimerProcessButton.h"
#include "platform/physics/CharacterController.h"

namespace GAME::Warehouse {

// A loading bay of an advanced warehouse: after a character has stood in it
// for a second, it delivers new items of one kind into the store, or takes
// the newest ones away, one every 0.1 s while the character stays. A
// delivered item hops from the bay into its stack; a taken one flies to the
// bay and is gone when it lands.
class AdvancedWarehouseZone
    : public Lumora::IdleArcade::TimerProcessButton<Platform::CharacterController,
                                                    Lumora::IdleArcade::ImageProgressUI, AdvancedWarehouse> {
 public:
  Platform::Ref<AdvancedWarehouse> warehouse;
  Basic::ResourceList resourceType = Basic::ResourceList::FlourSack;
  bool deliver = true;           // false: takes items away
  std::int32_t maxItems = 12;    // a delivery stops at this many items of the kind

  static void Describe(Platform::ComponentFields<AdvancedWarehouseZone>& fields);

 protected:
  AdvancedWarehouse* DoAction(Platform::CharacterController& other) override;
  bool DoProcess(AdvancedWarehouse& target) override;

 private:
  static constexpr float TAKEN_ITEM_LIFE = 0.45f;  // [s] the take-out flight, and a little
};

}  // namespace GAME::Warehouse
