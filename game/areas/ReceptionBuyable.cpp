/*
 * Specialises BuyableObjectManager for the cashier area by supplying the keys its prices and level
 * are saved under and by answering a purchase with a tutorial proposal through the injected
 * TutorialManager.
 */
#include "game/areas/ReceptionBuyable.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<ReceptionBuyable, BuyableObject::BuyableObjectManager> registration(
    "ReceptionBuyable");
}

void ReceptionBuyable::Describe(Platform::ComponentFields<ReceptionBuyable>& fields) {
  fields.Inject("_tutorialManager", &ReceptionBuyable::_tutorialManager);
}

std::string ReceptionBuyable::GetPricesSaveKey() const { return Basic::SaveKeyStrings::RECEPTION_LINE_PRICES; }
std::string ReceptionBuyable::GetLevelSaveKey() const { return Basic::SaveKeyStrings::RECEPTION_LINE_LEVEL; }

// The proposal is the same whichever object of the chain was bought.
void ReceptionBuyable::AfterBuy() { ProposeSteps(_tutorialManager.Get(), {Tutorial::TutorialStepName::BuyRMBaguette}); }

}  // namespace GAME::Areas
