#pragma once

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/Ref.h"

namespace GAME::Areas {

// The purchase chain of the stairs ("StairsAreaPrice" + index,
// "StairsAreaLevel"). A purchase proposes the tutorial's step of choosing
// the walls upstairs.
class StairsManager : public BuyableObject::BuyableObjectManager {
 public:
  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<StairsManager>& fields);

 protected:
  void AfterInit() override {}
  void AfterBuy() override;

 private:
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Areas
