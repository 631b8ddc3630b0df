/*
 * Turns one class template into three components, each bound at compile time to its own key
 * record. The records are constants local to this file; the address of each selects a distinct
 * instantiation, and they refer to the key strings without copying them. The registrations at the
 * end name the instantiations, which is why Describe can be defined here and not in the header.
 */
#include "game/areas/SingleStepAreaManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

template <const AreaKeys& Keys>
void SingleStepAreaManager<Keys>::Describe(Platform::ComponentFields<SingleStepAreaManager>& fields) {
  // The one field this template adds; AfterBuy hands it to ProposeSteps with the step from Keys.
  fields.Inject("_tutorialManager", &SingleStepAreaManager::_tutorialManager);
}

namespace {
using Basic::SaveKeyStrings;
using Tutorial::TutorialStepName;

// ("ReceptionLinePrice" + index, "ReceptionLineLevel"): proposes the baguette line.
const AreaKeys RECEPTION{SaveKeyStrings::RECEPTION_LINE_PRICES, SaveKeyStrings::RECEPTION_LINE_LEVEL,
                         TutorialStepName::BuyRMBaguette};
// ("CoffeeAreaPrice" + index, "CoffeeAreaLevel"): proposes taking the coffee.
const AreaKeys COFFEE{SaveKeyStrings::COFFEE_AREA_PRICE, SaveKeyStrings::COFFEE_AREA_LEVEL,
                      TutorialStepName::TakeCoffee};
// ("StairsAreaPrice" + index, "StairsAreaLevel"): proposes choosing the walls upstairs.
const AreaKeys STAIRS{SaveKeyStrings::STAIRS_AREA_PRICE, SaveKeyStrings::STAIRS_AREA_LEVEL,
                      TutorialStepName::ChooseWalls};

const Platform::ComponentRegistration<SingleStepAreaManager<RECEPTION>, BuyableObject::BuyableObjectManager>
    reception("ReceptionBuyable");
const Platform::ComponentRegistration<SingleStepAreaManager<COFFEE>, BuyableObject::BuyableObjectManager> coffee(
    "CoffeeManager");
const Platform::ComponentRegistration<SingleStepAreaManager<STAIRS>, BuyableObject::BuyableObjectManager> stairs(
    "StairsManager");
}  // namespace
}  // namespace GAME::Areas
