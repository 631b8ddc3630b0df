#pragma once

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/Ref.h"

namespace GAME::Areas {

// The purchase chain of the cashier area ("ReceptionLinePrice" + index,
// "ReceptionLineLevel"). A purchase proposes the tutorial's baguette line step.
class ReceptionBuyable : public BuyableObject::BuyableObjectManager {
 public:
  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<ReceptionBuyable>& fields);

 protected:
  void AfterInit() override {}
  void AfterBuy() override;

 private:
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Areas
