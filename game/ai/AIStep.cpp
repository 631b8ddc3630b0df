/*
 * Binds the scene's field names for a helper's route step to the members that receive their
 * values.
 */
#include "game/ai/AIStep.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::AI {

void AIStep::Describe(Platform::RecordFields<AIStep>& fields) {
  fields.Field("requiredLevel", &AIStep::requiredLevel)
      .Field("warehouse", &AIStep::warehouse)
      .Field("trayWarehouse", &AIStep::trayWarehouse)
      .Field("target", &AIStep::target);
}

}  // namespace GAME::AI
