#pragma once

#include <string>

#include "game/buyable/BuyableObjectManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "platform/core/Ref.h"

namespace GAME::Areas {

// What tells one such area from another: its preference keys and the
// tutorial step its purchases propose.
struct AreaKeys {
  const std::string& pricesKey;  // + stage index
  const std::string& levelKey;
  Tutorial::TutorialStepName stepAfterBuy;
};

// The purchase chain of an area whose purchases only propose one tutorial
// step: the cashier area (ReceptionBuyable), the coffee corner
// (CoffeeManager) and the stairs (StairsManager), registered under those
// names in SingleStepAreaManager.cpp with their keys.
template <const AreaKeys& Keys>
class SingleStepAreaManager : public BuyableObject::BuyableObjectManager {
 public:
  std::string GetPricesSaveKey() const override { return Keys.pricesKey; }
  std::string GetLevelSaveKey() const override { return Keys.levelKey; }

  static void Describe(Platform::ComponentFields<SingleStepAreaManager>& fields);

 protected:
  void AfterInit() override {}
  void AfterBuy() override { ProposeSteps(_tutorialManager.Get(), {Keys.stepAfterBuy}); }

 private:
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Areas
