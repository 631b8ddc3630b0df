#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/warehouse/IHubMachine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {
class Animator;
}
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Production {

class ResourceMachineProperties;

// A production station of one product line (the mixer, the coffee machine).
// It pulls one unit from each of its input places (ResourceMachineProperties)
// into itself, then makes a product into its output place every
// productionTimer seconds while every input is inside and the output holds
// fewer than 10 items; productPerResource products use up one set of inputs.
// The units inside and the products made from the current set persist under
// "_resourceInMachine" + saveID + "_" + index and "_productPerResourceCount"
// + saveID; the elapsed time of the product in progress does not.
class ResourceMachine : public Platform::Component, public Scripts::Warehouse::IHubMachine {
 public:
  Basic::ResourceList resourceProduction = Basic::ResourceList::Dough;  // the product; becomes the output place's kind
  std::int32_t saveID = 0;          // makes the preference keys unique; distinct per machine
  float productionTimer = 1.0f;     // [s] production time of one product
  std::int32_t productPerResource = 1;  // products per set of inputs [>= 1]
  Platform::Ref<Warehouse::WarehousePlace> _warehousePlace;  // the output place; set in the scene
  Platform::Ref<Platform::Transform> receptionPoint;  // where a pulled unit shows until it is removed
  Platform::Ref<Platform::Animator> workingProcessAnimator;  // receives "working"; may be absent
  // The machine can produce; read by the input hub. Kept up to date only
  // with a workingProcessAnimator, stays false without one.
  bool isWorking = false;

  // Reloads the saved counts; runs on every enable.
  void Init();
  // Pulls at most one unit from each input place, then refreshes the hub's
  // labels. Runs before the first frame, after each used-up set and when the
  // hub asks.
  void LoadProduct() override;
  bool IsWorking() const override { return isWorking; }
  // One unit of input id arrived: counted, saved, shown at receptionPoint and
  // removed 0.2 s later.
  void AddItem(std::int32_t id, Resources::ResourceItem& item);
  // The per-frame production step.
  void Crafting();
  void Save() const;

  // The hub registers itself here on its creation.
  void SetWarehouseWrapper(Scripts::Warehouse::WarehouseWrapper* wrapper) override;

  // Units inside, one entry per input kind.
  const std::vector<std::int32_t>& ResourceInMachine() const { return _resourceInMachine; }
  std::int32_t ProductPerResourceCount() const { return _productPerResourceCount; }
  // [s] elapsed time of the product in progress.
  float CraftingTime() const { return _craftingProductionTimerTemp; }

  void OnEnable() override;
  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<ResourceMachine>& fields);

 private:
  static constexpr std::int32_t OUTPUT_CAPACITY = 10;
  static constexpr float UNIT_DESTROY_DELAY = 0.2f;  // [s] lets the pulled unit's flight show

  std::string ResourceKey(std::size_t index) const;
  std::string CountKey() const;
  void UpdateWorkingFlag();
  // Every input is inside (or not required) and the output has room.
  bool CanProduce() const;
  void Produce();
  std::size_t InputCount() const { return _resourceInMachine.size(); }

  Platform::Ref<ResourceMachineProperties> _resourceMachineProperties;  // on this object, from Init
  std::vector<std::int32_t> _resourceInMachine;
  std::int32_t _capacity = OUTPUT_CAPACITY;
  float _craftingProductionTimerTemp = 0.0f;  // [s]
  std::int32_t _productPerResourceCount = 0;
  Platform::Ref<Scripts::Warehouse::WarehouseWrapper> _warehouseWrapper;
};

}  // namespace GAME::Production
