/*
 * Ties scene field names to the members of Treasure; the quoted names must match those the scene
 * data uses.
 */
#include "lumora/achievements/Treasure.h"

#include "platform/scene/FieldCodec.h"

namespace Lumora::Achievements {

void Treasure::Describe(Platform::RecordFields<Treasure>& fields) {
  fields.Field("title", &Treasure::title)
      .Field("id", &Treasure::id)
      .Field("rarity", &Treasure::rarity)
      .Field("sprite", &Treasure::sprite)
      .Field("rewardHardMoney", &Treasure::rewardHardMoney);
}

}  // namespace Lumora::Achievements
