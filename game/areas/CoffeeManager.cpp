/*
 * Fits the coffee corner into the shared purchase logic of BuyableObjectManager: the overrides
 * name the save entries for prices and level, and the hook after a purchase passes a tutorial step
 * on to ProposeSteps.
 */
#include "game/areas/CoffeeManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<CoffeeManager, BuyableObject::BuyableObjectManager> registration("CoffeeManager");
}

void CoffeeManager::Describe(Platform::ComponentFields<CoffeeManager>& fields) {
  fields.Inject("_tutorialManager", &CoffeeManager::_tutorialManager);
}

std::string CoffeeManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::COFFEE_AREA_PRICE; }
std::string CoffeeManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::COFFEE_AREA_LEVEL; }

// Does not look at the level, so each call proposes the same step.
void CoffeeManager::AfterBuy() { ProposeSteps(_tutorialManager.Get(), {Tutorial::TutorialStepName::TakeCoffee}); }

}  // namespace GAME::Areas
