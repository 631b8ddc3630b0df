#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Floors {

// One floor of the café as the scene describes it.
struct FloorContainer {
  Platform::Ref<Platform::Transform> spawnPoint;                  // where the player arrives
  std::vector<Platform::Ref<Platform::GameObject>> disableObjects;  // hidden while on this floor
  std::vector<Platform::Ref<Platform::GameObject>> showObjects;     // shown while on this floor
  // The floor's walkable object: the camera keeps its view over it while the
  // player is on this floor and draws nothing over the other floors' grounds.
  Platform::Ref<Platform::Transform> ground;

  static void Describe(Platform::RecordFields<FloorContainer>& fields);
};

}  // namespace GAME::Floors
