/*
 * Walks agents over small navigation meshes and checks where they stand, what they report and what
 * they log. A typical test lays floors and obstacles, calls Build, adds agents, sets destinations
 * and then steps frames until arrival or for a fixed time. Build must come after the geometry;
 * agents may exist before it, and their requests are then judged during the build. A new request
 * stays pending until a frame has run, which is why loops test hasPath and pathPending together.
 * The last part runs a whole crowd twice to compare the results bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Sequence.h"
#include "tests/platform/navigation/NavigationRig.h"
#include "tests/support/ExpectNear.h"

using namespace Platform;

namespace {

class NavMeshAgentTest : public NavigationRig {};

// [units] The mesh lies a tenth of a millimetre over the floor.
constexpr float kOnMesh = 1e-3f;

// Notes where the agent on its object stands when each part of a frame sees it.
class FrameWatcher : public Component {
 public:
  void Start() override { StartSequence(Watch()); }
  void Update() override { update = Seen(); }
  void LateUpdate() override { late = Seen(); }
  // Resumes once a frame for as long as the component lives, so sequence holds the position as
  // seen in the sequence part of the latest frame, just as update and late do for theirs.
  Sequence Watch() {
    while (true) {
      sequence = Seen();
      co_await NextFrame{};
    }
  }
  Vector3 Seen() const { return transform().position(); }
  Vector3 update{0.0f}, sequence{0.0f}, late{0.0f};
};

float PathLength(const std::vector<Vector3>& corners) {
  float length = 0.0f;
  // Starts at the second corner, so an empty list or a single corner gives 0.
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleOntoItsDestinationFacingItsWay) {
  Floor(0, 0, 20, 10);
  // Covers x from -1 to 1 and z from -3 to 3, square across the straight line from start to
  // destination. The check in the loop uses the same bounds.
  Obstacle(0, 0, 2, 6);
  navigation().Build();
  NavMeshAgent& agent = Agent("Customer", Vector3(-6, 0, 0));
  ASSERT_TRUE(agent.isOnNavMesh());

  ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, 0)));
  // Right after SetDestination there is no path yet, so testing hasPath alone would end the loop
  // before the first frame. The 600 frames keep an agent that never arrives from hanging the test.
  for (int frame = 0; frame < 600 && (agent.hasPath() || agent.pathPending()); ++frame) {
    Frame();
    const Vector3 p = Position(agent);
    ASSERT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 3.0f) << "inside the wall at frame " << frame;
    EXPECT_NEAR(p.y, 0.0f, 0.02f);
  }
  EXPECT_FALSE(agent.hasPath());
  ExpectNear(Position(agent), Vector3(6, 0, 0), "exactly on its destination", kOnMesh);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  ExpectNear(agent.velocity(), Vector3(0.0f), "standing");
  EXPECT_GT(agent.transform().forward().x, 0.5f) << "it came in heading +x";
}

TEST_F(NavMeshAgentTest, AgentsMoveAfterUpdateAndTheSequencesAndBeforeLateUpdate) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Customer", Vector3(-6, 0, 0));
  FrameWatcher& watcher = agent.gameObject().AddComponent<FrameWatcher>();
  ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, 0)));
  // Gets the agent moving first, so that the single frame measured next shows a clear step.
  Run(0.5);
  const Vector3 before = Position(agent);
  Frame();
  ASSERT_GT(Position(agent).x, before.x) << "the agent walks";
  // The three notes were taken within the one frame just run: the first two must hold the position
  // from before the step, the last the one after it.
  ExpectNear(watcher.update, before, "Update sees where the last frame left it");
  ExpectNear(watcher.sequence, before, "so do the sequences");
  ExpectNear(watcher.late, Position(agent), "LateUpdate sees this frame's step");
}

TEST_F(NavMeshAgentTest, RemainingDistanceIsInfiniteUntilThePathIsKnownThenShrinksToTheStoppingDistance) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Helper", Vector3(-8, 0, 0));
  agent.stoppingDistance = 1.5f;
  // Zero and infinity tell two states apart: no destination at all, and a destination whose path
  // is still being worked out.
  EXPECT_EQ(agent.remainingDistance(), 0.0f) << "no destination yet";

  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  Frame();
  ASSERT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  // From x = -8 to x = 8 is 16; the margin covers what the agent has already walked in this frame.
  EXPECT_NEAR(agent.remainingDistance(), 16.0f, 0.1f);

  float previous = agent.remainingDistance();
  while (agent.hasPath()) {
    Frame();
    // The small allowance is for rounding; walking a straight way must not lengthen the rest of
    // it.
    ASSERT_LE(agent.remainingDistance(), previous + 1e-4f);
    previous = agent.remainingDistance();
    ASSERT_LT(world.GetTime().time(), 10.0) << "never arrived";
  }
  EXPECT_LE(agent.remainingDistance(), 1.5f);
  // 3.5 / 60 is about 0.058, one frame's walk at speed 3.5. The agent halts in the first frame
  // that brings it within 1.5, so it ends between about 1.442 and 1.5.
  EXPECT_GT(agent.remainingDistance(), 1.5f - 3.5f / 60.0f) << "stops at the distance, not short of it";
  const Vector3 stopped = Position(agent);
  Run(1.0);
  ExpectNear(Position(agent), stopped, "stands once arrived", kOnMesh);
  ExpectNear(agent.velocity(), Vector3(0.0f));
  // Stopping 1.5 short does not move the destination to where the agent stands.
  ExpectNear(agent.destination(), Vector3(8, 0, 0), "keeps its destination", 0.01f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceCountsEveryCornerOfALongPath) {
  Floor(0, 0, 30, 10);
  // The walls stand at x = -10, -5, 0, 5 and 10. Those with even i cover z from -5 to 1 and those
  // with odd i from -1 to 5, so each touches one edge of the floor and the way must swing from
  // side to side.
  for (int i = 0; i < 5; ++i) Obstacle(-10.0f + 5.0f * static_cast<float>(i), i % 2 ? 2.0f : -2.0f, 1, 6);  // a slalom
  navigation().Build();
  NavMeshAgent& agent = Agent("Porter", Vector3(-14, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(14, 0, 0)));
  Frame();
  std::vector<Vector3> corners;
  // A path asked for separately from where the agent stands now gives the length to compare with.
  // A sum over just the next few corners would come out far too short.
  ASSERT_TRUE(navigation().FindPath(Position(agent), Vector3(14, 0, 0), corners));
  ASSERT_GT(corners.size(), 6u) << "more corners than the crowd looks ahead";
  EXPECT_NEAR(agent.remainingDistance(), PathLength(corners), 0.3f);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshIsTakenOntoIt) {
  Floor(0, 0, 10, 10);  // x, z −5 … 5: the mesh ends 0.4 inside
  navigation().Build();
  NavMeshAgent& agent = Agent("Customer", Vector3(0, 0, 0));
  // One unit past the floor's edge and 1.2 above it. The nearest mesh lies at x = 5 - 0.4 = 4.6
  // and y = 0.
  ASSERT_TRUE(agent.SetDestination(Vector3(6, 1.2f, 0)));
  EXPECT_NEAR(agent.destination().x, 4.6f, 0.25f);
  EXPECT_NEAR(agent.destination().y, 0.0f, 0.02f);
  EXPECT_NEAR(agent.destination().z, 0.0f, 0.25f);
  ASSERT_TRUE(RunUntilArrived(agent, 5.0));
  ExpectNear(Position(agent), agent.destination(), "", kOnMesh);
}

TEST_F(NavMeshAgentTest, ADestinationInsideAnObstacleIsTakenBesideIt) {
  // A helper sent to a table that was bought before the mesh was built.
  Floor(0, 0, 10, 10);
  Obstacle(2, 0, 2, 2);  // x 1 … 3, z −1 … 1
  navigation().Build();
  NavMeshAgent& agent = Agent("Waiter", Vector3(-3, 0, 0));
  const LogCapture log;
  ASSERT_TRUE(agent.SetDestination(Vector3(2, 0, 0)));
  const Vector3 beside = agent.destination();
  EXPECT_TRUE(std::abs(beside.x - 2.0f) > 1.0f || std::abs(beside.z) > 1.0f) << "outside the obstacle";
  // From the middle to the edge is 1, plus the 0.4 kept clear makes 1.4, just under the limit.
  EXPECT_LE(glm::distance(beside, Vector3(2, 0, 0)), 1.5f) << "at its edge: the mesh keeps the agent radius clear";
  ASSERT_TRUE(RunUntilArrived(agent, 5.0));
  ExpectNear(Position(agent), agent.destination(), "", kOnMesh);
  // Shifting a destination to the obstacle's side counts as success, so nothing is logged.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationLeavesTheAgentStandingAndLogsOnce) {
  Floor(0, 0, 10, 10);
  Floor(20, 0, 6, 6);  // an island nothing leads to
  navigation().Build();
  struct Case {
    const char* what;
    Vector3 target;
  };
  const Case cases[] = {
      {"on an island", Vector3(20, 0, 0)},
      {"far off the mesh", Vector3(0, 0, 30)},
  };
  for (const Case& c : cases) {
    // The agent's object is named after the case, which lets the log check below look for that
    // name.
    NavMeshAgent& agent = Agent(c.what, Vector3(-3, 0, -3));
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination(c.target)) << c.what;
    // The same request again is refused again but not logged again, so code that asks in each
    // frame does not flood the log.
    EXPECT_FALSE(agent.SetDestination(c.target)) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(c.what)) << "names the agent's object";
    Run(0.5);
    ExpectNear(Position(agent), Vector3(-3, 0, -3), c.what, kOnMesh);
    EXPECT_FALSE(agent.hasPath()) << c.what;
    EXPECT_FALSE(agent.pathPending()) << c.what;
    EXPECT_EQ(agent.remainingDistance(), 0.0f) << c.what;
    // After a refusal the agent reports its own position as its destination, with nothing left to
    // walk.
    ExpectNear(agent.destination(), Position(agent), c.what, kOnMesh);
  }

  // On its way, an unreachable destination stops it where it is.
  NavMeshAgent& walker = Agent("Walker", Vector3(-4, 0, 0));
  ASSERT_TRUE(walker.SetDestination(Vector3(4, 0, 0)));
  Run(0.5);
  const LogCapture log;
  EXPECT_FALSE(walker.SetDestination(Vector3(20, 0, 0)));
  // Taken after the refusal, with no frame between: the agent must halt on the spot rather than
  // finish its earlier way or coast on.
  const Vector3 stopped = Position(walker);
  Run(0.5);
  ExpectNear(Position(walker), stopped, "", kOnMesh);
  ExpectNear(walker.velocity(), Vector3(0.0f));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentOnItsWayAndResumeTakesItThere) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Cook", Vector3(-8, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, 0)));
  Run(1.0);
  agent.Stop();
  EXPECT_TRUE(agent.isStopped());
  const Vector3 held = Position(agent);
  // Read after Stop, so the later comparison shows that the path is kept and does not shrink while
  // the agent is held.
  const float remaining = agent.remainingDistance();
  Run(1.0);
  ExpectNear(Position(agent), held, "stands while stopped", kOnMesh);
  ExpectNear(agent.velocity(), Vector3(0.0f));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.remainingDistance(), remaining, 1e-4f);
  ExpectNear(agent.destination(), Vector3(8, 0, 0), "keeps its destination", 0.01f);

  agent.Resume();
  EXPECT_FALSE(agent.isStopped());
  ASSERT_TRUE(RunUntilArrived(agent, 10.0));
  ExpectNear(Position(agent), Vector3(8, 0, 0), "", kOnMesh);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndClearsTheDestination) {
  Floor(0, 0, 20, 20);
  // A second floor at height 4, over x and z from -1 to 9, above part of the first and joined to
  // it by nothing.
  Floor(4, 4, 10, 10, 4.0f);
  navigation().Build();
  NavMeshAgent& agent = Agent("Waiter", Vector3(-8, 0, -8));
  ASSERT_TRUE(agent.SetDestination(Vector3(-8, 0, 8)));
  Run(0.5);

  // The target is 0.6 above the floor; the agent lands on the mesh below it at y = 0, and the
  // destination set earlier is dropped.
  ASSERT_TRUE(agent.Warp(Vector3(-5, 0.6f, -5)));
  ExpectNear(Position(agent), Vector3(-5, 0, -5), "on the floor", 0.02f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  Run(0.5);
  ExpectNear(Position(agent), Vector3(-5, 0, -5), "and stands there", 0.02f);

  EXPECT_FALSE(agent.Warp(Vector3(60, 0, 60)));
  ExpectNear(Position(agent), Vector3(-5, 0, -5), "no mesh there: it stays", 0.02f);

  ASSERT_TRUE(agent.Warp(Vector3(6, 4, 6))) << "onto the upper floor";
  EXPECT_TRUE(agent.SetDestination(Vector3(2, 4, 2)));
  EXPECT_FALSE(agent.SetDestination(Vector3(-8, 0, -8))) << "the ground floor is another mesh";
  // Asked for once more because the refused request in between took the first destination away.
  ASSERT_TRUE(agent.SetDestination(Vector3(2, 4, 2)));
  ASSERT_TRUE(RunUntilArrived(agent, 5.0));
  ExpectNear(Position(agent), Vector3(2, 4, 2), "walked on the upper floor", 0.02f);
}

TEST_F(NavMeshAgentTest, WalkersSteerAroundAStandingAgentWithoutPushingIt) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& standing = Agent("Queued", Vector3(0, 0, 0));
  NavMeshAgent& walker = Agent("Walker", Vector3(-6, 0, 0));
  Frame();
  // Taken after one frame, when the agent has settled on the mesh, so that the exact comparison in
  // the loop can hold.
  const Vector3 spot = Position(standing);
  ASSERT_TRUE(walker.SetDestination(Vector3(6, 0, 0)));
  float closest = 100.0f;
  for (int frame = 0; frame < 600 && (walker.hasPath() || walker.pathPending()); ++frame) {
    Frame();
    closest = std::min(closest, glm::distance(Position(walker), Position(standing)));
    // Exact equality: the walker alone must give way, and the standing agent may not shift by even
    // a rounding error.
    ASSERT_EQ(Position(standing), spot) << "pushed at frame " << frame;
  }
  // Two radii of 0.4 make 0.8, so an overlap of up to 0.1 in passing is let through.
  EXPECT_GT(closest, 0.7f) << "the two radii are 0.8";
  ExpectNear(Position(walker), Vector3(6, 0, 0), "", kOnMesh);
}

TEST_F(NavMeshAgentTest, AQueueBeforeACounterSettlesOnItsPointsOneByOne) {
  Floor(0, 0, 20, 24);
  Obstacle(0, 10, 6, 1);  // the counter, its front at z = 9.5
  std::vector<Vector3> places;
  // Places at z = 9.0, 8.1, 7.2, 6.3, 5.4 and 4.5. The step of 0.9 is a little more than two agent
  // radii, so neighbours can stand without pushing each other off their points.
  for (int i = 0; i < 6; ++i) places.emplace_back(0, 0, 9.0f - 0.9f * static_cast<float>(i));
  navigation().Build();
  std::vector<NavMeshAgent*> queue;
  for (int i = 0; i < 6; ++i) {
    queue.push_back(&Agent("Customer" + std::to_string(i), Vector3(-6, 0, -10)));
    ASSERT_TRUE(queue.back()->SetDestination(places[static_cast<std::size_t>(i)]));
    // All six start from the same point, so the second between them lets one walk clear before the
    // next appears.
    Run(1.0);  // one customer a second, as a product line spawns them
  }
  // The last customer has about 15.7 to walk, some 4.5 seconds at speed 3.5, which leaves time to
  // settle.
  Run(8.0);
  for (int i = 0; i < 6; ++i) {
    const NavMeshAgent& customer = *queue[static_cast<std::size_t>(i)];
    EXPECT_FALSE(customer.hasPath()) << customer.gameObject().name() << " still walking";
    // The head's place lies 0.5 from the counter, inside the 0.4 the mesh keeps clear: taken onto the mesh.
    EXPECT_LT(glm::distance(Position(customer), places[static_cast<std::size_t>(i)]), 0.15f) << customer.gameObject().name();
  }
}

TEST_F(NavMeshAgentTest, ACrowdTakesMoreAgentsThanItWasMadeFor) {
  Floor(0, 0, 20, 20);
  // Set before Build, with five agents to follow, so the crowd has to grow past its first size
  // while keeping those already in it.
  navigation().settings.crowdCapacity = 2;
  navigation().Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 5; ++i) {
    agents.push_back(&Agent("Agent" + std::to_string(i), Vector3(-6, 0, -4.0f + 2.0f * static_cast<float>(i))));
    // Each agent has a lane of its own, 2 apart from the next, so they do not have to steer around
    // one another and can end exactly on their points.
    ASSERT_TRUE(agents.back()->SetDestination(Vector3(6, 0, -4.0f + 2.0f * static_cast<float>(i))));
  }
  // Each way is 12 long, about 3.4 seconds at speed 3.5.
  Run(6.0);
  for (int i = 0; i < 5; ++i) {
    ExpectNear(Position(*agents[static_cast<std::size_t>(i)]), Vector3(6, 0, -4.0f + 2.0f * static_cast<float>(i)),
               agents[static_cast<std::size_t>(i)]->gameObject().name(), kOnMesh);
  }
}

TEST_F(NavMeshAgentTest, AnObjectPlacedByGameCodeStaysThereAndWalksOnFromThere) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Customer", Vector3(-6, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(2, 0, 0)));
  ASSERT_TRUE(RunUntilArrived(agent, 5.0));

  const Vector3 chair(2.5f, 0.45f, 1.0f);  // sat down on a chair, off the mesh's floor height
  agent.transform().SetPosition(chair);
  Run(1.0);
  // Exact equality: the agent must not pull the object back to the mesh or to its old place, even
  // in height.
  EXPECT_EQ(Position(agent), chair);
  ExpectNear(agent.destination(), chair, "no destination since it was moved", kOnMesh);

  ASSERT_TRUE(agent.SetDestination(Vector3(-6, 0, 0)));
  Frame();
  // The walk begins at the mesh point under the chair, so the height falls from 0.45 to 0. One
  // frame's step is about 0.06, well within 0.2; an agent resuming from its old spot at (2, 0, 0)
  // would be more than 1 away.
  EXPECT_LT(glm::distance(Position(agent), Vector3(2.5f, 0, 1)), 0.2f) << "starts from the chair";
  ASSERT_TRUE(RunUntilArrived(agent, 5.0));
  ExpectNear(Position(agent), Vector3(-6, 0, 0), "", kOnMesh);
}

TEST_F(NavMeshAgentTest, DestinationsAskedForBeforeTheBuildAreCheckedByIt) {
  Floor(0, 0, 20, 10);
  Floor(30, 0, 6, 6);
  NavMeshAgent& waiting = Agent("Early", Vector3(-6, 0, 0));
  NavMeshAgent& doomed = Agent("Lost", Vector3(-6, 0, 2));
  // Without a mesh nothing can be checked, so both requests are accepted for now, even the one to
  // the separate floor at x = 30.
  EXPECT_TRUE(waiting.SetDestination(Vector3(6, 0, 0)));
  EXPECT_TRUE(doomed.SetDestination(Vector3(30, 0, 0)));
  EXPECT_FALSE(waiting.isOnNavMesh());
  EXPECT_TRUE(waiting.pathPending());
  EXPECT_EQ(waiting.remainingDistance(), std::numeric_limits<float>::infinity());
  ExpectNear(waiting.destination(), Vector3(6, 0, 0), "", kOnMesh);

  LogCapture log;
  navigation().Build();
  EXPECT_TRUE(waiting.isOnNavMesh());
  // The build judges the waiting requests: the reachable one goes through silently and the other
  // gives the single line, naming its object.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("'Lost'"));
  EXPECT_FALSE(doomed.pathPending());
  ASSERT_TRUE(RunUntilArrived(waiting, 5.0));
  ExpectNear(Position(waiting), Vector3(6, 0, 0), "", kOnMesh);
  ExpectNear(Position(doomed), Vector3(-6, 0, 2), "", kOnMesh);
}

TEST_F(NavMeshAgentTest, ADisabledAgentRefusesDestinationsAndLeavesTheCrowd) {
  Floor(0, 0, 20, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Off", Vector3(-6, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, 0)));
  Run(0.5);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  // Disabling takes the agent out of the navigation's list at once, without waiting for a frame.
  EXPECT_TRUE(navigation().agents().empty());
  const Vector3 held = Position(agent);
  LogCapture log;
  EXPECT_FALSE(agent.SetDestination(Vector3(0, 0, 0)));
  EXPECT_EQ(log.Lines().size(), 1u);
  Run(0.5);
  // Held exactly, as nothing moves the object while its agent is disabled.
  EXPECT_EQ(Position(agent), held);

  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath()) << "enabled again it starts without a destination";
}

TEST_F(NavMeshAgentTest, EditedFieldsTakeEffectOnTheWay) {
  Floor(0, 0, 30, 10);
  navigation().Build();
  NavMeshAgent& agent = Agent("Porter", Vector3(-12, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vector3(12, 0, 0)));
  Run(1.5);
  // After 1.5 seconds the agent has reached its speed, and with 24 to walk it is still far from
  // slowing down for its arrival.
  EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.05f);
  // A plain field write with no call to announce it, so the value has to be picked up while the
  // agent is walking. The second that follows gives it time to slow down.
  agent.speed = 1.0f;
  Run(1.0);
  EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 0.05f);
}

namespace {

// Sixteen agents cross a room with pillars to destinations the seed picks,
// and pick new ones on arrival.
std::vector<Vector3> CrowdRun(std::uint64_t seed, double frameSeconds) {
  const LogCapture quiet;  // some picks fall inside the pillars
  // A fresh world for each run, so nothing carries over from one run to the next but the seed
  // passed in.
  World world(WorldOptions{seed});
  const auto box = [&](Vector3 center, Vector3 size, bool walkable) {
    GameObject& object = world.CreateGameObject("Box");
    object.transform().SetPosition(center);
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.size = size;
    collider.walkable = walkable;
  };
  // The centre lies 0.5 below zero and the box is 1 high, so its top, the floor to walk on, is at
  // y = 0.
  box(Vector3(0, -0.5f, 0), Vector3(30, 1, 20), true);
  for (int i = 0; i < 4; ++i) box(Vector3(-9.0f + 6.0f * static_cast<float>(i), 1, 0), Vector3(1.5f, 2, 1.5f), false);
  world.GetNavigation().Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 16; ++i) {
    GameObject& object = world.CreateGameObject("Agent");
    // Two rows of eight along z = -7 and z = 7, with x from -12 to -1.5 in steps of 1.5.
    object.transform().SetPosition(Vector3(-12.0f + 1.5f * static_cast<float>(i % 8), 0, i < 8 ? -7.0f : 7.0f));
    agents.push_back(&object.AddComponent<NavMeshAgent>());
  }
  // Destinations are drawn from the world's own random generator, so the seed decides them. How
  // often it is asked depends on when agents arrive, so a small difference in movement would soon
  // spread to later picks.
  const auto pick = [&] { return Vector3(world.GetRandom().Range(-13.0f, 13.0f), 0, world.GetRandom().Range(-8.0f, 8.0f)); };
  for (int frame = 0; frame < 600; ++frame) {
    for (NavMeshAgent* agent : agents) {
      // A pick that is refused leaves the agent without a path, and it tries another in the next
      // frame.
      if (!agent->hasPath() && !agent->pathPending()) agent->SetDestination(pick());
    }
    world.Step(frameSeconds);
  }
  std::vector<Vector3> positions;
  for (const NavMeshAgent* agent : agents) positions.push_back(agent->transform().position());
  return positions;
}

}  // namespace

TEST(NavMeshCrowdTest, SameSeedAndFrameTimeGiveBitIdenticalPositions) {
  const std::vector<Vector3> first = CrowdRun(7, 1.0 / 60.0);
  const std::vector<Vector3> second = CrowdRun(7, 1.0 / 60.0);
  ASSERT_EQ(first.size(), second.size());
  // Compares the raw bytes, which is stricter than ==: even 0 and -0 would count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
  EXPECT_NE(std::memcmp(first.data(), CrowdRun(8, 1.0 / 60.0).data(), first.size() * sizeof(Vector3)), 0)
      << "the seed matters, so the comparison means something";
}
