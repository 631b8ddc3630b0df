/*
 * Resolves the player's components from the one transform set in the scene, and reports the
 * player's position in the state dump. The lookup happens once, in Awake, so pointing
 * playerTransform at another object later does not refresh the two component references.
 */
#include "game/player/PlayerMediator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Player {

namespace {
const Platform::ComponentRegistration<PlayerMediator> registration("PlayerMediator");

// Where the player stands, for --dump-state.
const Platform::StateReportRegistration report("player", [](const Platform::World& world, nlohmann::json& state) {
  // Without a mediator or a transform the dump gets no "player" key at all, rather than a made-up
  // position.
  const PlayerMediator* mediator = world.FindObjectOfType<PlayerMediator>();
  if (!mediator || !mediator->playerTransform) return;
  const Platform::Vector3 position = mediator->playerTransform->position();
  state["player"] = {{"position", {position.x, position.y, position.z}}};
});
}  // namespace

void PlayerMediator::Describe(Platform::ComponentFields<PlayerMediator>& fields) {
  fields.Field("playerTransform", &PlayerMediator::playerTransform);
}

void PlayerMediator::Awake() {
  if (!playerTransform) {
    Platform::Log::ComponentError(*this, "No player", "set playerTransform in the scene");
    return;
  }
  playerInteractive = playerTransform->gameObject().GetComponent<PlayerInteractive>();
  characterMechanics = playerTransform->gameObject().GetComponent<CharacterMechanics>();
}

}  // namespace GAME::Player
