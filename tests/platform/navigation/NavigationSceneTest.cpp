/*
 * Tests navigation through whole scenes: loading one builds a mesh for each floor level, agents
 * walk it as the world steps, and the state report describes both. The same NavigationWorld serves
 * one scene after another, so its meshes and agents must be replaced at each load. The second test
 * follows a scene-wide avoidance setting down to the crowds of the levels.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/navigation/NavigationWorld.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// The floor's top is at y = -0.5 + 0.5 = 0. The counter covers x −1 … 1 and z −3 … 3 and blocks
// the straight way from the customer to (6, 0, 0), leaving 2 units of floor at either end to walk
// round it.
const char* const kHall = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0], "scale": [20, 1, 10] },
    "components": [ { "type": "BoxCollider", "walkable": true } ] },
  { "id": "counter", "name": "Counter", "transform": { "position": [0, 1, 0], "scale": [2, 2, 6] },
    "components": [ { "type": "BoxCollider" } ] },
  { "id": "customer", "name": "Customer", "transform": { "position": [-6, 0, 0] },
    "components": [ { "type": "NavMeshAgent", "speed": 2.5, "acceleration": 6, "angularSpeed": 180,
                      "stoppingDistance": 0.5, "radius": 0.3, "height": 1.8, "updateRotation": false } ] } ] })";

// A ground floor and an upper floor; the cook stands upstairs.
const char* const kTwoFloors = R"({ "objects": [
  { "id": "ground", "name": "Ground", "transform": { "position": [0, -0.5, 0], "scale": [12, 1, 12] },
    "components": [ { "type": "BoxCollider", "walkable": true } ] },
  { "id": "upper", "name": "Upper", "transform": { "position": [0, 3.5, 0], "scale": [8, 1, 8] },
    "components": [ { "type": "BoxCollider", "walkable": true } ] },
  { "id": "cook", "name": "Cook", "transform": { "position": [1, 4, 1] },
    "components": [ { "type": "NavMeshAgent" } ] } ] })";

}  // namespace

TEST(NavigationSceneTest, EachSceneLoadBuildsItsMeshesAndTheDumpListsThem) {
  TempFolder folder;
  World world;
  // This reference is kept across both scene loads. The customer pointer below belongs to the
  // first scene and must not be used after the second load.
  NavigationWorld& navigation = world.GetNavigation();
  world.LoadScene(folder.Write("hall.json", kHall));
  ASSERT_TRUE(navigation.built());
  ASSERT_EQ(navigation.levelCount(), 1);
  NavMeshAgent* customer = world.FindObject("Customer")->GetComponent<NavMeshAgent>();
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(customer->speed, 2.5f);
  EXPECT_EQ(customer->acceleration, 6.0f);
  EXPECT_EQ(customer->angularSpeed, 180.0f);
  EXPECT_EQ(customer->stoppingDistance, 0.5f);
  EXPECT_EQ(customer->radius, 0.3f);
  EXPECT_EQ(customer->height, 1.8f);
  EXPECT_FALSE(customer->updateRotation);
  EXPECT_TRUE(customer->isOnNavMesh());

  ASSERT_TRUE(customer->SetDestination(Vector3(6, 0, 0)));
  // Taken before a step has run, so the path is still pending and the distance must be reported as
  // null and not as a number that looks real.
  nlohmann::json dump = StateReport::Build(world)["navigation"];
  ASSERT_EQ(dump["mesh"]["levels"].size(), 1u);
  EXPECT_EQ(dump["mesh"]["levels"][0]["polygons"], navigation.polygonCount(0));
  EXPECT_FALSE(dump["mesh"].contains("buildMilliseconds")) << "a dump must not depend on the machine's speed";
  ASSERT_EQ(dump["agents"].size(), 1u);
  EXPECT_EQ(dump["agents"][0]["name"], "Customer");
  EXPECT_TRUE(dump["agents"][0]["remainingDistance"].is_null()) << "unknown while the path is pending";
  EXPECT_EQ(dump["agents"][0]["stopped"], false);
  EXPECT_EQ(dump["avoidanceQuality"], "high") << "the library's own without settings";

  // The pathPending check keeps the loop going while there is no path yet; with hasPath alone it
  // could end before the first step. 600 frames allow the agent 10 s.
  for (int frame = 0; frame < 600 && (customer->hasPath() || customer->pathPending()); ++frame) world.Step(1.0 / 60.0);
  EXPECT_LE(customer->remainingDistance(), 0.5f) << "the world's frames walk the agent there";
  dump = StateReport::Build(world)["navigation"];
  const Vector3 stoppedAt(dump["agents"][0]["position"][0].get<float>(), dump["agents"][0]["position"][1].get<float>(),
                          dump["agents"][0]["position"][2].get<float>());
  // Exact equality holds because a float written to JSON as a number reads back as the same float.
  EXPECT_EQ(stoppedAt, customer->transform().position());
  EXPECT_NEAR(glm::distance(stoppedAt, Vector3(6, 0, 0)), 0.5f, 0.05f) << "stopped half a unit short";
  EXPECT_NEAR(dump["agents"][0]["destination"][0].get<double>(), 6.0, 1e-3);
  EXPECT_LE(dump["agents"][0]["remainingDistance"].get<double>(), 0.5);
  EXPECT_EQ(customer->transform().rotation(), Math::Identity) << "updateRotation is off";

  world.LoadScene(folder.Write("floors.json", kTwoFloors));
  ASSERT_EQ(navigation.levelCount(), 2) << "the hall's mesh is gone, the new scene's two are built";
  EXPECT_NEAR(navigation.levelHeight(1), 4.0f, 1e-6f);
  ASSERT_EQ(navigation.agents().size(), 1u);
  NavMeshAgent& cook = *navigation.agents().front();
  EXPECT_EQ(cook.gameObject().name(), "Cook");
  EXPECT_TRUE(cook.isOnNavMesh());
  ASSERT_TRUE(cook.SetDestination(Vector3(-2, 4, -2)));
  // The cook starts on the upper floor, whose top is at 3.5 + 0.5 = 4, and its target is on the
  // same level. It gets 300 frames, which is 5 s.
  for (int frame = 0; frame < 300 && (cook.hasPath() || cook.pathPending()); ++frame) world.Step(1.0 / 60.0);
  // The scene gives the cook no stopping distance, so it walks right up to its target, where the
  // customer stopped 0.5 short.
  EXPECT_LT(glm::distance(cook.transform().position(), Vector3(-2, 4, -2)), 1e-3f);
}

// A scene's settings choose how carefully the crowds of all its levels steer,
// also a crowd made anew when it grows; without them the default holds again.
TEST(NavigationSceneTest, TheSceneChoosesTheAvoidanceQualityOfEveryLevel) {
  TempFolder folder;
  World world;
  NavigationWorld& navigation = world.GetNavigation();
  std::string scene = kTwoFloors;
  // The last ']' closes the objects list, so the text goes in as one more object and has to start
  // with a comma.
  scene.insert(scene.rfind(']'), R"(, { "id": "navigation", "name": "Navigation",
    "components": [ { "type": "NavigationSettings", "avoidanceQuality": "good" } ] })");
  world.LoadScene(folder.Write("floors.json", scene));
  ASSERT_EQ(navigation.levelCount(), 2);
  EXPECT_EQ(navigation.avoidanceQuality(), AvoidanceQuality::Good);
  // Reads the setting from the Detour crowd itself, through parameter set 0. The level and its
  // crowd are looked up at each call, so the lambda stays valid after ResetCrowd has replaced the
  // crowd.
  const auto depth = [&](int level) {
    return static_cast<int>(navigation.level(level).crowd().getObstacleAvoidanceParams(0)->adaptiveDepth);
  };
  EXPECT_EQ(depth(0), 3);
  EXPECT_EQ(depth(1), 3);
  // A new Detour crowd starts with the library's own parameters, whose depth is 5, so the scene's
  // choice has to be applied to it again.
  navigation.level(1).ResetCrowd(2 * navigation.level(1).crowdCapacity());
  EXPECT_EQ(depth(1), 3) << "a crowd made anew";
  EXPECT_EQ(StateReport::Build(world)["navigation"]["avoidanceQuality"], "good");

  // Switching the component off takes effect without a step: the quality falls back to the default
  // and the depth in the existing crowd goes from 3 to 5.
  world.FindObject("Navigation")->GetComponent<NavigationSettings>()->SetEnabled(false);
  EXPECT_EQ(navigation.avoidanceQuality(), NavigationWorld::kDefaultAvoidance);
  EXPECT_EQ(depth(0), 5);
}
