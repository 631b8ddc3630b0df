#include "game/player/CharacterAnimator.h"

#include "game/player/PlayerBag.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Player {

namespace {
const Platform::ComponentRegistration<CharacterAnimator> registration("CharacterAnimator");
}

const int CharacterAnimator::Carrying = Platform::Animator::StringToHash("carrying");
const int CharacterAnimator::Working = Platform::Animator::StringToHash("working");

void CharacterAnimator::Describe(Platform::ComponentFields<CharacterAnimator>& fields) {
  fields.Field("animator", &CharacterAnimator::animator);
}

void CharacterAnimator::PlayerCarryingStatus(bool status) {
  if (animator) animator->SetBool(Carrying, status);
}

void CharacterAnimator::PlayerWorking(bool status) {
  if (animator) animator->SetBool(Working, status);
  // Looked up on first use: code that builds a character may add the bag
  // after this component.
  if (!_playerBag) _playerBag = GetComponent<PlayerBag>();
  if (_playerBag) _playerBag->BagStatus(!status);
}

}  // namespace GAME::Player
