#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace GAME::Basic {

// Switches every object of a scene list on or off; entries whose object is
// gone (deleted from the scene, destroyed) are skipped.
inline void SetObjectsActive(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (Platform::GameObject* live = object.Get()) live->SetActive(active);
  }
}

}  // namespace GAME::Basic
