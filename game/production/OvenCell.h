#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldTablesFwd.h"

namespace Platform {
class Animator;
class Image;
class ParticleEffect;
}  // namespace Platform
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Production {

// One baking place of an oven: a door, a smoke effect, the point where the
// item sits and the output place its products go to. The scene sets the
// first five fields; the oven keeps the rest.
struct OvenCell {
  Platform::Ref<Platform::Animator> doorAnimator;  // "available" while not baking; may be absent
  Platform::Ref<Platform::Transform> point;        // where the inserted item sits
  Platform::Ref<Platform::ParticleEffect> smokeParticle;  // plays while baking; may be absent
  Platform::Ref<Warehouse::WarehousePlace> warehouse;      // the output; its kind is the product
  Platform::Ref<Platform::Image> progressImage;  // fills with the baking time; may be absent

  bool isBusy = false;      // baking
  float currentTimer = 0.0f;  // [s] baking time elapsed
  Platform::Ref<Platform::Transform> currentItem;  // the item being baked

  static void Describe(Platform::RecordFields<OvenCell>& fields);
};

}  // namespace GAME::Production
