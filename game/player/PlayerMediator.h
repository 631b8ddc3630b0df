#pragma once

#include "game/player/CharacterMechanics.h"
#include "game/player/PlayerInteractive.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace GAME::Player {

// The one place through which other areas reach the player: its transform
// (position, moves between floors) and its components.
class PlayerMediator : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> playerTransform;  // set in the scene
  // Fetched from the object of playerTransform on creation; empty when the
  // player has none.
  Platform::Ref<PlayerInteractive> playerInteractive;
  Platform::Ref<CharacterMechanics> characterMechanics;

  void Awake() override;

  static void Describe(Platform::ComponentFields<PlayerMediator>& fields);
};

}  // namespace GAME::Player
