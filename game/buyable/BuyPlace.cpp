/*
 * Shows the remaining price of a purchase at its zone. The owning chain calls Init at start-up to
 * pass itself and the price, then UpdateText after each payment step.
 */
#include "game/buyable/BuyPlace.h"

#include "lumora/basic/Formatters.h"
#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::BuyableObject {

namespace {
const Platform::ComponentRegistration<BuyPlace> registration("BuyPlace");

// Hashed once at start-up, so each payment step passes an integer instead of a string.
const int In = Platform::Animator::StringToHash("in");
}  // namespace

void BuyPlace::Describe(Platform::ComponentFields<BuyPlace>& fields) { fields.Field("priceText", &BuyPlace::priceText); }

void BuyPlace::Init(std::int32_t initPrice, IBuyable& iBuyable) {
  _animator = GetComponent<Platform::Animator>();
  _buyableObject = &iBuyable;
  UpdateText(initPrice);
  price = initPrice;
}

void BuyPlace::UpdateText(std::int32_t shownPrice) {
  if (_animator && _animator->isActiveAndEnabled()) _animator->SetTrigger(In);
  _shownPrice = shownPrice;
  // _shownPrice is already set, so ShownPrice() is right even for a zone without a label.
  if (priceText) priceText->SetText(Lumora::Basic::Formatters::FormatMoney(static_cast<float>(shownPrice), false));
}

}  // namespace GAME::BuyableObject
