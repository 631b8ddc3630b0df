/*
 * Gives the production lines their own save keys for prices and level, which keeps their progress
 * apart from the other chains built on BuyableObjectManager.
 */
#include "game/areas/ProductLinesManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<ProductLinesManager, BuyableObject::BuyableObjectManager> registration(
    "ProductLinesManager");
}

std::string ProductLinesManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::PRODUCTION_LINE_PRICES; }
std::string ProductLinesManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::PRODUCTION_LINE_LEVEL; }

}  // namespace GAME::Areas
