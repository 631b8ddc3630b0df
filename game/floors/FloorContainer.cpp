/*
 * Binds the fields of a floor record to the names used for them in scene data; renaming one breaks
 * existing scenes.
 */
#include "game/floors/FloorContainer.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Floors {

void FloorContainer::Describe(Platform::RecordFields<FloorContainer>& fields) {
  fields.Field("spawnPoint", &FloorContainer::spawnPoint)
      .Field("disableObjects", &FloorContainer::disableObjects)
      .Field("showObjects", &FloorContainer::showObjects)
      .Field("ground", &FloorContainer::ground);
}

}  // namespace GAME::Floors
