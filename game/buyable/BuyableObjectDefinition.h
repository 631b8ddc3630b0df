#pragma once

#include <cstdint>
#include <vector>

#include "game/buyable/BuyPlace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::BuyableObject {

// One purchase of a chain, as the scene describes it.
struct BuyableObjectDefinition {
  // Switched on when the purchase completes and at every start-up once it is
  // bought; the purchase effect plays at the first one.
  std::vector<Platform::Ref<Platform::GameObject>> showObjects;
  // Switched off (not destroyed) at the same moments.
  std::vector<Platform::Ref<Platform::GameObject>> objectToDestroy;
  Platform::Ref<BuyPlace> buyPlace;               // the purchase zone
  Platform::Ref<Platform::Transform> cameraTarget;  // optional; a chain may show it after the purchase
  // [coins] The remaining price: the scene gives the full price, the stored
  // remaining price replaces it at start-up, payments lower it; 0 or less is bought.
  std::int32_t price = 0;

  static void Describe(Platform::RecordFields<BuyableObjectDefinition>& fields);
};

}  // namespace GAME::BuyableObject
