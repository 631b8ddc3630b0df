/*
 * Ties the hiring chain's purchases to the reception, analytics and the tutorial. Start-up, a
 * purchase and the Hire method all end in the same cashier check, which takes the level from the
 * preference store and so decides alike after a restart and right after a purchase. The check can
 * only switch the reception on; nothing here switches it off.
 */
#include "game/hr/HRManager.h"

#include <string>

#include "game/basic/SaveKeyStrings.h"
#include "game/reception/ReceptionManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/AnalyticTracker.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::HR {

namespace {
const Platform::ComponentRegistration<HRManager, BuyableObject::BuyableObjectManager> registration("HRManager");

constexpr std::int32_t CASHIER_HIRED_ABOVE = 1;  // hiring purchases before the cashier serves alone
}  // namespace

void HRManager::Describe(Platform::ComponentFields<HRManager>& fields) {
  fields.Inject("_receptionManager", &HRManager::_receptionManager)
      .Inject("_tutorialManager", &HRManager::_tutorialManager)
      .Field("showAfterBuy", &HRManager::showAfterBuy)
      .Method("Hire", &HRManager::Hire);
}

std::string HRManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::HIRE_STATUS_PRICE; }
std::string HRManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::HIRE_STATUS_LEVEL; }

void HRManager::AfterInit() { CashierCheck(); }

void HRManager::AfterBuy() {
  UI::AnalyticTracker::GATrack(std::to_string(CurrentLevel()));
  ProposeSteps(_tutorialManager.Get(), {Tutorial::TutorialStepName::BuyStairs});
  CashierCheck();
}

void HRManager::Hire(std::int32_t typeID) {
  // Sets a flag for this typeID alone and leaves the stored level as it is, so the check that
  // follows depends on purchases, not on this flag.
  GetWorld().GetPrefs().SetInt(Basic::SaveKeyStrings::HIRE_STATUS + std::to_string(typeID), 1);
  CashierCheck();
}

void HRManager::CashierCheck() {
  // The stored level, not the one in memory: AfterBuy runs after it was stored.
  if (GetWorld().GetPrefs().GetInt(Basic::SaveKeyStrings::HIRE_STATUS_LEVEL) <= CASHIER_HIRED_ABOVE) return;
  // A stored level of 1 has already returned; 2 is the first that gets here.
  if (_receptionManager) _receptionManager->SetActiveStatus(true);
}

}  // namespace GAME::HR
