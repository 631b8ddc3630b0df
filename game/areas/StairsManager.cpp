/*
 * Connects the stairs' purchase chain to its own save keys and to the tutorial; the rest of the
 * behaviour is inherited from BuyableObjectManager.
 */
#include "game/areas/StairsManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<StairsManager, BuyableObject::BuyableObjectManager> registration("StairsManager");
}

void StairsManager::Describe(Platform::ComponentFields<StairsManager>& fields) {
  fields.Inject("_tutorialManager", &StairsManager::_tutorialManager);
}

std::string StairsManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::STAIRS_AREA_PRICE; }
std::string StairsManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::STAIRS_AREA_LEVEL; }

// Takes no account of the level reached: any purchase in this chain proposes this one step.
void StairsManager::AfterBuy() { ProposeSteps(_tutorialManager.Get(), {Tutorial::TutorialStepName::ChooseWalls}); }

}  // namespace GAME::Areas
