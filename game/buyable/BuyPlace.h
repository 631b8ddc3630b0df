#pragma once

#include <cstdint>

#include "game/buyable/IBuyable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class TextLabel;
}  // namespace Platform

namespace GAME::BuyableObject {

// A purchase zone on the floor: a trigger volume the player stands in to pay
// into its chain's purchase, and a world label with the remaining price.
class BuyPlace : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> priceText;  // the remaining price; set in the scene
  // The remaining price handed to Init at start-up; payments change the
  // label, not this field.
  std::int32_t price = 0;

  // Looks up the zone's own Animator, keeps the owner, shows and keeps price.
  void Init(std::int32_t initPrice, IBuyable& iBuyable);
  // Shows price with the money format; fires "in" on the zone's Animator
  // first when it is active and enabled.
  void UpdateText(std::int32_t shownPrice);

  // The owning chain; nullptr before Init.
  IBuyable* BuyableObject() const { return _buyableObject.Get(); }
  // The price the label shows now (the remaining price of the purchase).
  std::int32_t ShownPrice() const { return _shownPrice; }

  static void Describe(Platform::ComponentFields<BuyPlace>& fields);

 private:
  Platform::Ref<Platform::Animator> _animator;  // on the zone's object, from Init; may be absent
  Platform::Ref<IBuyable> _buyableObject;
  std::int32_t _shownPrice = 0;
};

}  // namespace GAME::BuyableObject
