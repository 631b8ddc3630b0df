#pragma once

#include "game/buyable/BuyableObjectManager.h"

namespace GAME::Areas {

// The purchase chain of the production lines ("ProductLinePrice" + index,
// "ProductLineLevel"); it adds no reaction of its own.
class ProductLinesManager : public BuyableObject::BuyableObjectManager {
 public:
  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

 protected:
  void AfterInit() override {}
  void AfterBuy() override {}
};

}  // namespace GAME::Areas
