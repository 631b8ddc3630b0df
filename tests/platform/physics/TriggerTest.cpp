/*
 * Tests which trigger events the physics world reports, to whom and in what order. The fixture
 * builds static volumes and moving colliders, each with a TriggerLog that writes its events into
 * one shared list, and Step runs a single physics step and returns that list. A pair is tracked
 * when at least one of the two is a trigger and at least one moves, and both objects are told.
 * Expected lists depend on the order in which colliders were registered, so changing the order of
 * creation in a test changes its result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Writes "<own object> entered|left <other object>" for every trigger event.
class TriggerLog : public Component {
 public:
  // Must be set before the first event, as the callbacks use it unchecked. The fixture points it
  // at its own list.
  std::vector<std::string>* log = nullptr;
  // Runs after the entry is logged (a callback that changes the world).
  std::function<void(Collider& other)> onEnter;
  // Logging comes first so that the entry is on record even if onEnter destroys or deactivates one
  // of the objects.
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().name() + " entered " + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().name() + " left " + other.gameObject().name());
  }
};

enum class Kind { Sphere, Box, Capsule, Controller };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Sphere: return "sphere";
    case Kind::Box: return "box";
    case Kind::Capsule: return "capsule";
    case Kind::Controller: return "controller";
  }
  return "?";
}

// Adds the collider with its default size and returns it as the base class. A test that edits a
// size or radius casts it back, which is valid as long as it names the class that belongs to the
// kind it passed.
Collider& AddShape(GameObject& object, Kind kind) {
  switch (kind) {
    case Kind::Sphere: return object.AddComponent<SphereCollider>();
    case Kind::Box: return object.AddComponent<BoxCollider>();
    case Kind::Capsule: return object.AddComponent<CapsuleCollider>();
    case Kind::Controller: return object.AddComponent<CharacterController>();
  }
  throw std::logic_error("kind");
}

// The world is held by pointer so that a test running several cases can replace it and start each
// with no colliders and a fresh registration order. Colliders and objects from the old world are
// gone after that.
class TriggerTest : public ::testing::Test {
 protected:
  // A static trigger volume of kind at position.
  Collider& Volume(const std::string& name, Kind kind, Vector3 position) {
    GameObject& object = world->CreateGameObject(name);
    object.transform().SetPosition(position);
    Collider& collider = AddShape(object, kind);
    collider.isTrigger = true;
    object.AddComponent<TriggerLog>().log = &log;
    return collider;
  }
  // A solid collider that moves: a Rigidbody, or a character controller.
  Collider& Mover(const std::string& name, Kind kind, Vector3 position) {
    GameObject& object = world->CreateGameObject(name);
    object.transform().SetPosition(position);
    // A controller counts as moving by itself; the other shapes need a Rigidbody or they would be
    // static and form no pairs with static volumes.
    if (kind != Kind::Controller) object.AddComponent<Rigidbody>();
    Collider& collider = AddShape(object, kind);
    object.AddComponent<TriggerLog>().log = &log;
    return collider;
  }
  // Runs one frame of exactly one physics step and returns its events.
  std::vector<std::string> Step() {
    // Cleared first, so the returned list holds the events of this step alone, and an empty list
    // means nothing was reported.
    log.clear();
    world->Step(kStep);
    return log;
  }

  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TriggerTest, EveryShapeMovingThroughEveryVolumeShapeEntersOnceAndLeavesOnce) {
  // Off the origin, across cell borders at negative coordinates.
  const Vector3 origin(-4.0f, -4.0f, -8.0f);
  for (Kind volumeKind : {Kind::Sphere, Kind::Box, Kind::Capsule}) {
    for (Kind moverKind : {Kind::Sphere, Kind::Box, Kind::Capsule, Kind::Controller}) {
      SCOPED_TRACE(std::string(KindName(moverKind)) + " through " + KindName(volumeKind));
      // A new world puts the volume before the mover in the registration order each time, which is
      // why the volume's line comes first in the expected lists.
      world = std::make_unique<World>();
      Volume("volume", volumeKind, origin);
      Collider& mover = Mover("mover", moverKind, origin + Vector3(-5, 0, 0));
      EXPECT_EQ(Step(), Lines{});

      // The mover is placed, not pushed: what counts is where it is when the step runs. At 0.3
      // from the centre it is well inside every one of the shapes.
      mover.transform().SetPosition(origin + Vector3(-0.3f, 0, 0));
      EXPECT_EQ(Step(), (Lines{"volume entered mover", "mover entered volume"}));
      mover.transform().SetPosition(origin + Vector3(0.3f, 0, 0));
      EXPECT_EQ(Step(), Lines{}) << "staying inside reports nothing";
      mover.transform().SetPosition(origin + Vector3(5, 0, 0));
      EXPECT_EQ(Step(), (Lines{"volume left mover", "mover left volume"}));
      EXPECT_EQ(Step(), Lines{});
    }
  }
}

// Four overlaps are set up and none may report. The volumes a and b are triggers, but neither
// moves; the solid box lies in both of them, but has no body; the two movers near x = 8 move, but
// neither is a trigger.
TEST_F(TriggerTest, StaticPairsAndSolidPairsReportNothing) {
  Volume("a", Kind::Sphere, Vector3(0.0f));
  Volume("b", Kind::Box, Vector3(0.2f, 0, 0));
  GameObject& solid = world->CreateGameObject("solid");
  solid.AddComponent<BoxCollider>();
  solid.AddComponent<TriggerLog>().log = &log;
  Mover("mover", Kind::Sphere, Vector3(8, 0, 0));
  Mover("other", Kind::Capsule, Vector3(8.2f, 0, 0));
  EXPECT_EQ(Step(), Lines{}) << "two static volumes overlap, and so do two moving solids";
}

TEST_F(TriggerTest, ColliderSwitchedOffAndOnReportsAFreshEntryAndNoLeave) {
  Collider& volume = Volume("volume", Kind::Box, Vector3(0.0f));
  Mover("mover", Kind::Capsule, Vector3(0.0f));
  EXPECT_EQ(Step(), (Lines{"volume entered mover", "mover entered volume"}));

  // Registered anew, the volume now comes after the mover.
  volume.SetEnabled(false);
  // Off and on again between two steps still counts as a new registration. The old pair is dropped
  // without a leave, the entry is reported once more, and the volume has gone to the back of the
  // order, so the mover hears first.
  volume.SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"mover entered volume", "volume entered mover"}));

  volume.SetEnabled(false);
  EXPECT_EQ(Step(), Lines{}) << "switching off is silent";
  volume.SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"mover entered volume", "volume entered mover"}));
}

TEST_F(TriggerTest, ObjectDeactivatedOrDestroyedInsideDropsItsPairsSilently) {
  struct Case {
    const char* what;
    bool destroy;
    bool theVolume;
  };
  // Covers both ways of removing an object, for the mover and for the volume. In the volume's case
  // the stayer loses its partner as well and must not hear a leave either.
  for (const Case c : {Case{"mover deactivated", false, false}, Case{"mover destroyed", true, false},
                       Case{"volume deactivated", false, true}, Case{"volume destroyed", true, true}}) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<World>();
    Collider& volume = Volume("volume", Kind::Sphere, Vector3(0.0f));
    Mover("mover", Kind::Sphere, Vector3(0.0f));
    Mover("stayer", Kind::Sphere, Vector3(0.1f, 0, 0));
    // The volume exchanges entries with mover and stayer, two lines each. The two movers also
    // overlap, but both are solid and add nothing.
    ASSERT_EQ(Step().size(), 4u);

    GameObject& target = c.theVolume ? volume.gameObject() : *world->FindObject("mover");
    if (c.destroy) {
      world->Destroy(target);
    } else {
      target.SetActive(false);
    }
    EXPECT_EQ(Step(), Lines{});
    // The second step makes sure that the leave isn't merely a frame late.
    EXPECT_EQ(Step(), Lines{});
    // A destroyed object is gone after the step, so the reference may be used again only if the
    // object was just deactivated.
    if (!c.destroy) {
      target.SetActive(true);
      const Lines again = Step();
      // Looks for one line instead of comparing the list, because its length depends on the case:
      // a returning mover brings two lines, a returning volume four, as it meets the stayer too.
      EXPECT_NE(std::find(again.begin(), again.end(), "volume entered mover"), again.end())
          << "active again: inside again";
    }
  }
}

// The callback runs while events are being delivered. Deactivation takes effect at once, so an
// inactive object gets no further events from the same step, whereas a destroyed one still gets
// them until the frame ends.
TEST_F(TriggerTest, CallbacksThatRemoveObjectsDuringEventsAreSafe) {
  struct Case {
    const char* what;
    std::function<void(World&, Collider& self, Collider& other)> action;
    Lines expected;
  };
  const Case cases[] = {
      {"destroys its own object", [](World& w, Collider& self, Collider&) { w.Destroy(self.gameObject()); },
       // Destroyed objects stay until the end of the frame: everyone still hears the entries.
       {"volume entered first", "first entered volume", "volume entered second", "second entered volume"}},
      {"deactivates its own object", [](World&, Collider& self, Collider&) { self.gameObject().SetActive(false); },
       {"volume entered first"}},
      {"deactivates the other object", [](World&, Collider&, Collider& other) { other.gameObject().SetActive(false); },
       {"volume entered first", "volume entered second"}},
      {"destroys the other object", [](World& w, Collider&, Collider& other) { w.Destroy(other.gameObject()); },
       {"volume entered first", "first entered volume", "volume entered second", "second entered volume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<World>();
    Collider& volume = Volume("volume", Kind::Sphere, Vector3(0.0f));
    Mover("first", Kind::Sphere, Vector3(0.1f, 0, 0));
    Mover("second", Kind::Sphere, Vector3(-0.1f, 0, 0));
    World& w = *world;
    // The lambda holds references to the case, the world and the volume. All of them last until
    // the end of this pass of the loop, which covers both steps below.
    volume.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { c.action(w, volume, other); };
    EXPECT_EQ(Step(), c.expected);
    EXPECT_EQ(Step(), Lines{}) << "and nobody hears a leave afterwards";
  }
}

TEST_F(TriggerTest, LeavesComeBeforeEntriesInRegistrationOrder) {
  Volume("a", Kind::Box, Vector3(0.0f));
  Volume("b", Kind::Box, Vector3(3, 0, 0));
  Collider& mover = Mover("mover", Kind::Sphere, Vector3(0.0f));
  Mover("second", Kind::Sphere, Vector3(3, 0, 0));
  // Pairs come in the order of their first registered collider, and within a pair that collider
  // hears first.
  EXPECT_EQ(Step(), (Lines{"a entered mover", "mover entered a", "b entered second", "second entered b"}));
  // One move takes the sphere out of a and into b, which covers x 2.5 … 3.5, so the same step has
  // a leave and an entry to report. It also overlaps second, but both are solid.
  mover.transform().SetPosition(Vector3(3.2f, 0, 0));
  EXPECT_EQ(Step(), (Lines{"a left mover", "mover left a", "b entered mover", "mover entered b"}));
}

// A collider counts as moving if an enabled Rigidbody sits on an object above it; here the body is
// on the character and the collider on its child. Moving the transform alone does not make the
// sensor a mover.
TEST_F(TriggerTest, CollidersMoveWithTheNearestBodyAboveThem) {
  // A trigger on a child of a moving body, and a static volume it walks into.
  Volume("zone", Kind::Box, Vector3(0.0f));
  GameObject& character = world->CreateGameObject("character");
  character.transform().SetPosition(Vector3(-5, 0, 0));
  GameObject& sensor = world->CreateGameObject("sensor", &character.transform());
  SphereCollider& sphere = sensor.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sensor.AddComponent<TriggerLog>().log = &log;
  character.transform().SetPosition(Vector3(0.0f));
  EXPECT_EQ(Step(), Lines{}) << "without a body the sensor is static";

  Rigidbody& body = character.AddComponent<Rigidbody>();
  EXPECT_EQ(Step(), (Lines{"zone entered sensor", "sensor entered zone"})) << "a body added later takes effect at once";
  // Switching the body off leaves the collider in place, so the pair ends with a reported leave.
  // Switching off the collider itself would drop the pair in silence.
  body.SetEnabled(false);
  EXPECT_EQ(Step(), (Lines{"zone left sensor", "sensor left zone"})) << "static again: the pair is no longer tracked";
}

TEST_F(TriggerTest, ShapesFollowScaleRotationAndEditedFields) {
  SphereCollider& volume = static_cast<SphereCollider&>(Volume("volume", Kind::Sphere, Vector3(0.0f)));
  volume.transform().SetLocalScale(Vector3(1, 3, -2));  // radius 0.5 × 3
  // A sphere takes the largest scale by size, whatever its sign: 0.5 × 3 = 1.5, and with the
  // mover's 0.5 that reaches 2.0, just past the distance of 1.9.
  Collider& mover = Mover("mover", Kind::Sphere, Vector3(1.9f, 0, 0));
  EXPECT_EQ(Step().size(), 2u);
  // The scale still applies: 0.1 × 3 + 0.5 = 0.8, less than 1.9. The two lines are the leaves.
  volume.radius = 0.1f;
  EXPECT_EQ(Step().size(), 2u) << "a smaller radius lets go of the mover";

  BoxCollider& wall = static_cast<BoxCollider&>(Volume("wall", Kind::Box, Vector3(0, 0, 10)));
  wall.size = Vector3(4, 1, 0.2f);
  // The mover is 1.8 from the wall's centre along z. The wall is 0.1 deep to each side and the
  // mover's radius is 0.5, so they are apart. After the quarter turn the wall reaches 2 units
  // along z and contains the mover's centre.
  mover.transform().SetPosition(Vector3(0, 0, 11.8f));
  EXPECT_EQ(Step(), Lines{});
  wall.transform().SetLocalEulerAngles(Vector3(0, 90, 0));  // now 4 units deep along z
  EXPECT_EQ(Step(), (Lines{"mover entered wall", "wall entered mover"})) << "the mover registered first";
}

// A volume without a body is not read at each step, so a change that goes unnoticed would leave it
// with its old shape. The test makes one change at a time, by parent, radius, centre, trigger flag
// and reparenting, and expects the events that follow from it.
TEST_F(TriggerTest, AStaticVolumeIsReadAgainWheneverItsPoseOrASettingChanges) {
  // Only changed colliders are read at a step: every way of changing one must count.
  GameObject& shelf = world->CreateGameObject("shelf");
  GameObject& zone = world->CreateGameObject("zone", &shelf.transform());
  SphereCollider& volume = zone.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  zone.AddComponent<TriggerLog>().log = &log;
  Mover("mover", Kind::Sphere, Vector3(6, 0, 0));
  EXPECT_EQ(Step(), Lines{});

  shelf.transform().SetPosition(Vector3(5, 0, 0));
  EXPECT_EQ(zone.transform().position(), Vector3(5, 0, 0)) << "read before the step: still counts as moved";
  // The zone is now at x = 5 and the mover at 6, exactly the sum of their radii, 0.5 + 0.5.
  // Touching counts as overlapping.
  EXPECT_EQ(Step(), (Lines{"zone entered mover", "mover entered zone"})) << "moved by its parent";

  volume.radius = 0.1f;
  EXPECT_EQ(Step(), (Lines{"zone left mover", "mover left zone"})) << "a smaller radius";
  // The centre moves from x = 5 to 6, onto the mover, so even a radius of 0.1 overlaps it.
  volume.center = Vector3(1, 0, 0);
  EXPECT_EQ(Step(), (Lines{"zone entered mover", "mover entered zone"})) << "a shifted centre";
  volume.isTrigger = false;
  EXPECT_EQ(Step(), (Lines{"zone left mover", "mover left zone"})) << "solid among solids: no pair";

  zone.transform().SetParent(nullptr);  // keeps its world pose
  volume.isTrigger = true;
  EXPECT_EQ(Step(), (Lines{"zone entered mover", "mover entered zone"}));
  // The zone was detached and stays at x = 5, so moving its former parent must not end the pair.
  shelf.transform().SetPosition(Vector3(-20, 0, 0));
  EXPECT_EQ(Step(), Lines{}) << "no longer under the shelf";
}

// Volumes hundreds of units wide must work like small ones, whether static like the floor or
// moving like big. The two are 50 apart in height, so they never meet each other.
TEST_F(TriggerTest, VolumeCoveringAWholeLevelStillReports) {
  BoxCollider& floor = static_cast<BoxCollider&>(Volume("floor", Kind::Box, Vector3(0.0f)));
  floor.size = Vector3(400, 1, 400);
  Collider& mover = Mover("mover", Kind::Capsule, Vector3(150, 0, -170));
  Collider& big = Mover("big", Kind::Box, Vector3(0, 50, 0));
  static_cast<BoxCollider&>(big).size = Vector3(300, 1, 300);
  big.isTrigger = true;
  EXPECT_EQ(Step(), (Lines{"floor entered mover", "mover entered floor"}));
  // This is at the very edge of big, which spans x −150 … 150 at y = 50, and out of the floor's
  // reach. The mover was registered before big and so hears the entry first.
  mover.transform().SetPosition(Vector3(150, 50, -140));
  EXPECT_EQ(Step(), (Lines{"floor left mover", "mover left floor", "mover entered big", "big entered mover"}));
}

// Only colliders that changed look for partners, and the slots are sorted
// anew as colliders join: movers that stand still, volumes that move, and
// colliders that join or leave midway must all keep the brute force's answer.
TEST_F(TriggerTest, BroadPhaseFindsExactlyTheOverlapsABruteForceFinds) {
  // The fixed seed makes a failure repeat with the same layout and moves, so the step number in
  // the message can be used to find it.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-12.0f, 12.0f);
  std::uniform_real_distribution<float> nudge(-0.6f, 0.6f);
  std::vector<Collider*> all;
  std::vector<Collider*> movers;
  std::vector<Collider*> volumes;
  const Kind kinds[] = {Kind::Sphere, Kind::Box, Kind::Capsule};
  // Adds 60 static volumes and then 60 movers, numbered from first so that names stay unique over
  // both calls. The model below identifies colliders by name, so a repeated name would mix up
  // their pairs.
  const auto addColliders = [&](int first) {
    for (int i = first; i < first + 60; ++i) {
      Collider& volume =
          Volume("v" + std::to_string(i), kinds[i % 3], Vector3(coordinate(random), 0, coordinate(random)));
      volume.transform().SetLocalEulerAngles(Vector3(0, coordinate(random) * 15.0f, 0));
      all.push_back(&volume);
      volumes.push_back(&volume);
    }
    for (int i = first; i < first + 60; ++i) {
      Collider& mover =
          Mover("m" + std::to_string(i), kinds[i % 3], Vector3(coordinate(random), 0, coordinate(random)));
      // One mover in four is a trigger, which brings in pairs of two triggers, of two movers, and
      // of a moving trigger with a solid mover.
      mover.isTrigger = i % 4 == 0;
      all.push_back(&mover);
      movers.push_back(&mover);
    }
  };
  addColliders(0);
  // The pairs that the events so far say are inside, kept up by entries and leaves alone. Both
  // directions are stored, since both objects are told.
  std::set<std::pair<std::string, std::string>> reported;
  for (int step = 0; step < 60; ++step) {
    if (step == 20) addColliders(60);  // more than half join: the slots are sorted again
    if (step == 40) {
      // Leaving drops the pairs silently.
      for (std::size_t i = 0; i < all.size(); i += 7) {
        all[i]->SetEnabled(false);
        // No leave will be reported for a collider that is switched off, so its pairs are taken
        // out here by hand, in both directions. Otherwise they would stay in reported and differ
        // from the brute force.
        std::erase_if(reported, [&](const auto& pair) {
          return pair.first == all[i]->gameObject().name() || pair.second == all[i]->gameObject().name();
        });
      }
      std::erase_if(all, [](const Collider* collider) { return !collider->enabled(); });
      std::erase_if(movers, [](const Collider* collider) { return !collider->enabled(); });
    }
    for (Collider* mover : movers) {
      // About a third of the movers stand still in a given step; their pairs must persist even
      // though they don't look for partners themselves.
      if (random() % 3 != 0) mover->transform().Translate(Vector3(nudge(random), 0, nudge(random)));
    }
    // The pick may be a volume that was switched off at step 40. It is no longer in all, so moving
    // it must not report anything.
    volumes[random() % volumes.size()]->transform().Translate(Vector3(nudge(random), 0, nudge(random)));
    for (const std::string& line : Step()) {
      // Names contain no spaces, so the first and last words are the two objects: "v3 entered m7"
      // gives v3 and m7.
      const auto space = line.find(' ');
      const bool entered = line.find(" entered ") != std::string::npos;
      const std::string self = line.substr(0, space);
      const std::string other = line.substr(line.rfind(' ') + 1);
      if (entered) {
        EXPECT_TRUE(reported.emplace(self, other).second) << "entered twice: " << line;
      } else {
        EXPECT_EQ(reported.erase({self, other}), 1u) << "left without entering: " << line;
      }
    }
    std::set<std::pair<std::string, std::string>> expected;
    for (Collider* a : all) {
      for (Collider* b : all) {
        const bool aMoves = std::find(movers.begin(), movers.end(), a) != movers.end();
        const bool bMoves = std::find(movers.begin(), movers.end(), b) != movers.end();
        // The same rule the physics world follows: not with itself, at least one mover, at least
        // one trigger. The loops visit both (a, b) and (b, a), which matches the two directions in
        // reported.
        if (a == b || (!aMoves && !bMoves) || (!a->isTrigger && !b->isTrigger)) continue;
        if (Overlaps(a->WorldShape(), b->WorldShape()))
          expected.emplace(a->gameObject().name(), b->gameObject().name());
      }
    }
    // Stops at the first step that differs, because later steps build on reported and would fail
    // for the same reason.
    ASSERT_EQ(reported, expected) << "step " << step;
  }
}

TEST_F(TriggerTest, OverlapSphereFindsCollidersWhereTheyAreNow) {
  Collider& near = Volume("near", Kind::Box, Vector3(1, 0, 0));
  Mover("solid", Kind::Sphere, Vector3(-1, 0, 0));
  Volume("far", Kind::Sphere, Vector3(9, 0, 0));
  Step();
  near.transform().SetPosition(Vector3(0.5f, 0, 0));  // moved after the step: the query re-reads it
  std::vector<Collider*> found;
  world->GetPhysics().OverlapSphere(Vector3(0.0f), 0.6f, found);
  // The near box now covers x 0 … 1 and contains the centre. The solid sphere is 1 away, within
  // 0.6 + 0.5 = 1.1, while far is 9 away.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &near);
  EXPECT_EQ(found[1]->gameObject().name(), "solid");
  // With false the query leaves triggers out, so near is gone. The list is replaced and not added
  // to: it held two colliders and now holds one.
  world->GetPhysics().OverlapSphere(Vector3(0.0f), 0.6f, found, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "solid");
}
