#pragma once

#include <cstdint>
#include <vector>

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace GAME::Reception {
class ReceptionManager;
}

namespace GAME::HR {

// The hiring chain ("Hire_StatusPrice" + index, "Hire_StatusLevel"). Its
// purchases show the helper characters they hire; from the second one on the
// cashier serves customers by itself, at once and at every later start-up
// (the cashier check reads the stored level).
class HRManager : public BuyableObject::BuyableObjectManager {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> showAfterBuy;  // set in the scene; not read by the game

  // Stores 1 under "Hire_Status" + typeID (an HRType number), then runs the
  // cashier check. For a screen button.
  void Hire(std::int32_t typeID);

  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<HRManager>& fields);

 protected:
  void AfterInit() override;
  void AfterBuy() override;

 private:
  // A stored level above 1 makes the cashier serve on its own.
  void CashierCheck();

  Platform::Ref<Reception::ReceptionManager> _receptionManager;  // injected
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;     // injected
};

}  // namespace GAME::HR
