#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GAME::Player {

class PlayerBag;

// Drives the two animation flags the game cares about on a character (the
// player or a hired helper): carrying a stack, and working at a table.
class CharacterAnimator : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> animator;  // set in the scene

  // "carrying" = status. The bag calls it: true on every pick-up, false once
  // a give-away finds the stack empty.
  void PlayerCarryingStatus(bool status);
  // "working" = status; the carried stack is hidden while working and shown
  // again afterwards.
  void PlayerWorking(bool status);

  static void Describe(Platform::ComponentFields<CharacterAnimator>& fields);

 private:
  static const int Carrying;  // animator id of "carrying"
  static const int Working;   // animator id of "working"

  Platform::Ref<PlayerBag> _playerBag;  // the bag on the same object, if any; found on first use
};

}  // namespace GAME::Player
