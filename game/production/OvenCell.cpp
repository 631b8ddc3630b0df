/*
 * Ties the five scene-set references of a baking place to their field names; the busy flag, timer
 * and current item are left out, as OvenMachine fills them while running.
 */
#include "game/production/OvenCell.h"

#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Image.h"

namespace GAME::Production {

void OvenCell::Describe(Platform::RecordFields<OvenCell>& fields) {
  fields.Field("doorAnimator", &OvenCell::doorAnimator)
      .Field("point", &OvenCell::point)
      .Field("smokeParticle", &OvenCell::smokeParticle)
      .Field("warehouse", &OvenCell::warehouse)
      .Field("progressImage", &OvenCell::progressImage);
}

}  // namespace GAME::Production
