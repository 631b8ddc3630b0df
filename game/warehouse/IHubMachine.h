#pragma once

namespace GAME::Scripts::Warehouse {

class WarehouseWrapper;

// The machine an input hub feeds (a resource machine): it learns its hub
// when the hub wakes, and loads its inputs when a bag has delivered.
class IHubMachine {
 public:
  virtual ~IHubMachine() = default;

  virtual void SetWarehouseWrapper(WarehouseWrapper* wrapper) = 0;
  // Loading or producing.
  virtual bool IsWorking() const = 0;
  // Pulls at most one unit from each of its input places.
  virtual void LoadProduct() = 0;
};

}  // namespace GAME::Scripts::Warehouse
