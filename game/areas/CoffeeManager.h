#pragma once

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/Ref.h"

namespace GAME::Areas {

// The purchase chain of the coffee corner ("CoffeeAreaPrice" + index,
// "CoffeeAreaLevel"). A purchase proposes the tutorial's coffee step.
class CoffeeManager : public BuyableObject::BuyableObjectManager {
 public:
  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<CoffeeManager>& fields);

 protected:
  void AfterInit() override {}
  void AfterBuy() override;

 private:
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Areas
