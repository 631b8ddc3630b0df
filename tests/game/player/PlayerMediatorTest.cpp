/*
 * Checks how a mediator finds the player and publishes its position in the state report. One test
 * loads a whole scene from JSON, follows the references between its objects, then drives the
 * player with the joystick and compares the report with the transform. The other adds a mediator
 * without a player and expects a log message naming the missing field and a report without a
 * player section.
 */
#include <gtest/gtest.h>

#include "game/player/CharacterAnimator.h"
#include "game/player/CharacterMechanics.h"
#include "game/player/PlayerMediator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using GAME::Player::CharacterAnimator;
using GAME::Player::CharacterMechanics;
using GAME::Player::PlayerMediator;

namespace {

// The player as a scene holds it: every field by its scene name.
constexpr const char* kPlayerScene = R"({"objects": [
  {"id": "floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
  {"id": "player", "name": "Player", "transform": {"position": [2, 0, 3]},
   "components": [
     {"type": "CharacterController"},
     {"type": "Joystick"},
     {"type": "Animator"},
     {"type": "CharacterMechanics", "mContr": "player", "animator": "player",
      "maxMoveSpeed": 4, "maxRotateSpeed": 12, "damping": 0.1},
     {"type": "CharacterAnimator", "animator": "player"}]},
  {"id": "mediator", "components": [{"type": "PlayerMediator", "playerTransform": "player"}]}
]})";

}  // namespace

TEST(PlayerMediatorTest, SceneWiresThePlayerAndReportsItsPosition) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("scene.json", kPlayerScene));

  GameObject* player = world.FindObject("Player");
  ASSERT_NE(player, nullptr);
  auto* mechanics = player->GetComponent<CharacterMechanics>();
  ASSERT_NE(mechanics, nullptr);
  EXPECT_EQ(mechanics->maxMoveSpeed, 4.0f);
  EXPECT_EQ(mechanics->maxRotateSpeed, 12.0f);
  EXPECT_EQ(mechanics->damping, 0.1f);
  // The scene gives only the object id "player" for this field; the reference resolves to the
  // component of the field's type on that object, here the Joystick.
  EXPECT_EQ(mechanics->mContr.Get(), player->GetComponent<Joystick>());

  auto* mediator = world.FindObjectOfType<PlayerMediator>();
  ASSERT_NE(mediator, nullptr);
  EXPECT_EQ(mediator->playerTransform.Get(), &player->transform());
  // This field is absent from the scene text, so the mediator itself has to get it from the object
  // of playerTransform.
  EXPECT_EQ(mediator->characterMechanics.Get(), mechanics);

  world.GetInput().SetJoystick({0.0f, 1.0f});
  // 50 steps of 0.02 s make one second. At 4 units/s that is at most about 4 units, and the limit
  // of 3 below leaves room for the damping while speed builds up.
  for (int i = 0; i < 50; ++i) world.Step(0.02);
  const Vector3 position = player->transform().position();
  EXPECT_GT(glm::length(position - Vector3(2.0f, 0.0f, 3.0f)), 3.0f);
  EXPECT_TRUE(player->GetComponent<Animator>()->GetBool("run"));

  const nlohmann::json state = StateReport::Build(world);
  ASSERT_TRUE(state.contains("player"));
  const nlohmann::json& reported = state["player"]["position"];
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_FLOAT_EQ(reported[0].get<float>(), position.x);
  EXPECT_FLOAT_EQ(reported[1].get<float>(), position.y);
  EXPECT_FLOAT_EQ(reported[2].get<float>(), position.z);
}

TEST(PlayerMediatorTest, MissingPlayerTransformIsNamedAndLeavesNoPlayerSection) {
  World world;
  // The capture must exist before the component is added: no step is run in this test, so the
  // message has to come from AddComponent itself.
  LogCapture log;
  GameObject& object = world.CreateGameObject("Mediator");
  auto& mediator = object.AddComponent<PlayerMediator>();
  EXPECT_FALSE(mediator.characterMechanics);
  EXPECT_EQ(log.Count("No player on \"Mediator\" (PlayerMediator): set playerTransform in the scene"), 1);
  EXPECT_FALSE(StateReport::Build(world).contains("player"));
}
