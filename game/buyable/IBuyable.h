#pragma once

namespace GAME::BuyableObject {

// What a purchase zone knows of the purchase chain that owns it.
class IBuyable {
 public:
  virtual ~IBuyable() = default;

  // Starts (true) or stops (false) paying into the purchase on offer.
  virtual void SetBuyingProcessStatus(bool status) = 0;
  // Advances the payment; called every frame.
  virtual void BuyingProcess() = 0;
};

}  // namespace GAME::BuyableObject
