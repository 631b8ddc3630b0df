/*
 * Checks the scripted movements of picked, put, shifted and thrown items by setting them to chosen
 * times and reading the target's local position, scale and rotation. A curve is bound to its
 * target and start values when constructed, and AnimateFrame then takes the time as a share of the
 * whole from 0 to 1, so samples may be far apart. The target is a child of a holder, which lets a
 * test turn or scale the parent and see how world directions reach local space. The tests cover
 * the corner times of the curves, some points between them, the resting state and a target that
 * has been destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lumora/scripted_animation/PickBoxScriptedAnimation.h"
#include "lumora/scripted_animation/PickByMagnetScriptedAnimation.h"
#include "lumora/scripted_animation/PickGarbageScriptedAnimation.h"
#include "lumora/scripted_animation/PutBoxScriptedAnimation.h"
#include "lumora/scripted_animation/ShiftBoxScriptedAnimation.h"
#include "lumora/scripted_animation/ThrowAwayScriptedAnimation.h"
#include "lumora/scripted_animation/ThrowToShredderScriptedAnimation.h"
#include "platform/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace Lumora::ScriptedAnimation;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

const Vector3 Zero{0.0f};
const Vector3 Normal{1.0f, 1.0f, 1.0f};
// The box curves stretch the item to this scale by t = 0.4 or 0.6, squash it to Wide on landing at
// 0.8 and return it to Normal at 1.
const Vector3 Narrow{0.8f, 1.3f, 0.8f};
const Vector3 Wide{1.2f, 0.7f, 1.2f};
const Quaternion HalfTurnY = Platform::Math::Euler(0.0f, 180.0f, 0.0f);


// Same rotation (q and −q are one rotation).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
  // Taking the size of the dot product matters for the whole turns below, which come out as −1
  // times the identity.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

class ItemCurvesTest : public ::testing::Test {
 protected:
  // The members below are each initialised from an earlier one, so their order must stay: world,
  // holder, visual, target.
  Platform::World world;
  Platform::GameObject& holder = world.CreateGameObject("holder");
  Platform::GameObject& visual = world.CreateGameObject("visual", &holder.transform());
  Platform::Transform& target = visual.transform();
};

struct Sample {
  float t;
  Vector3 position;
  Vector3 scale;
};

// Only the scale is reset between samples. Position carries over from the sample before, so a
// curve that failed to set it in some stretch would be caught.
void ExpectSamples(IScriptedAnimation& curve, Platform::Transform& target, const std::vector<Sample>& samples) {
  for (const Sample& sample : samples) {
    // Each sample from a fresh unit scale, as the curves read the target's
    // current scale only in PickBox's apex.
    target.SetLocalScale(Normal);
    curve.AnimateFrame(sample.t);
    const std::string what = "t = " + std::to_string(sample.t);
    ExpectNear(target.localPosition(), sample.position, what + " position");
    ExpectNear(target.localScale(), sample.scale, what + " scale");
  }
}

}  // namespace

// Three straight stretches: up until 0.4, down until 0.8, then only the scale changes. At 0.9 the
// last stretch is half done, so the scale is midway between Wide and Normal, (1.1, 0.85, 1.1).
TEST_F(ItemCurvesTest, PickBoxRisesLandsAndSettles) {
  PickBoxScriptedAnimation curve(target, Zero, Platform::Math::Identity, 1.0f);
  ExpectSamples(curve, target,
                {{0.0f, Zero, Normal},
                 {0.2f, {0.0f, 0.5f, 0.0f}, 0.5f * (Normal + Narrow)},
                 {0.4f, {0.0f, 1.0f, 0.0f}, Narrow},
                 {0.8f, Zero, Wide},
                 {0.9f, Zero, 0.5f * (Wide + Normal)},
                 {1.0f, Zero, Normal}});
}

TEST_F(ItemCurvesTest, PickBoxApexFollowsTheTargetsWorldFrame) {
  // A parent scaled by 2 and turned upside down about z: world up of length 1
  // is (0, −0.5, 0) in the target's frame.
  holder.transform().SetLocalScale(Vector3(2.0f));
  holder.transform().SetLocalRotation(Platform::Math::Euler(0.0f, 0.0f, 180.0f));
  PickBoxScriptedAnimation curve(target, {2.0f, 0.0f, 0.0f}, Platform::Math::Identity, 1.0f);
  curve.AnimateFrame(0.4f);
  // Half way from x = 2 to the rest position is x = 1, and the lift of one world unit adds −0.5 in
  // y.
  ExpectNear(target.localPosition(), {1.0f, -0.5f, 0.0f}, "apex");
}

// The apex is half way to the rest position and 1 unit up, (1, 1, 0). At 0.6 the fall is half
// done, which gives (0.5, 0.5, 0).
TEST_F(ItemCurvesTest, PutBoxPassesItsFixedApex) {
  PutBoxScriptedAnimation curve(target, {2.0f, 0.0f, 0.0f}, Platform::Math::Identity);
  ExpectSamples(curve, target,
                {{0.0f, {2.0f, 0.0f, 0.0f}, Normal},
                 {0.4f, {1.0f, 1.0f, 0.0f}, Narrow},
                 {0.6f, {0.5f, 0.5f, 0.0f}, 0.5f * (Narrow + Wide)},
                 {0.8f, Zero, Wide},
                 {1.0f, Zero, Normal}});
}

TEST_F(ItemCurvesTest, ShiftBoxWaitsAtHalfThenSlidesDown) {
  const Quaternion untouched = Platform::Math::Euler(0.0f, 30.0f, 0.0f);
  target.SetLocalRotation(untouched);
  // Takes no rotation, unlike the other curves, and so must leave the target's own as it was. The
  // samples on either side of 0.3 pin down a jump: the box waits at half height, 0.18, up to and
  // including 0.3, then starts from the full 0.36 and slides down.
  ShiftBoxScriptedAnimation curve(target, {0.0f, 0.36f, 0.0f});
  ExpectSamples(curve, target,
                {{0.0f, {0.0f, 0.18f, 0.0f}, Narrow},
                 {0.3f, {0.0f, 0.18f, 0.0f}, Narrow},
                 {0.3001f, {0.0f, 0.36f, 0.0f}, Normal},
                 {0.6f, {0.0f, 0.18f, 0.0f}, Narrow},
                 {0.7f, {0.0f, 0.09f, 0.0f}, 0.5f * (Narrow + Wide)},
                 {0.8f, Zero, Wide},
                 {1.0f, Zero, Normal}});
  ExpectSameRotation(target.localRotation(), untouched, "rotation");
}

TEST_F(ItemCurvesTest, PickByMagnetPullsStraightIn) {
  // There is no apex: at 0.4, half way, the item is at (2, 1, 0), on the straight line from its
  // start.
  PickByMagnetScriptedAnimation curve(target, {4.0f, 2.0f, 0.0f}, Platform::Math::Identity);
  ExpectSamples(curve, target, {{0.4f, {2.0f, 1.0f, 0.0f}, Narrow}, {0.8f, Zero, Wide}, {1.0f, Zero, Normal}});
}

TEST_F(ItemCurvesTest, PickGarbageEndsAtThreeQuartersScale) {
  PickGarbageScriptedAnimation curve(target, {5.0f, 0.0f, 0.0f}, Platform::Math::Identity);
  // Just before the corner at 0.3 the stretch is all but finished, hence the wider tolerance. This
  // scale then serves as the reference for the flat top of the arc.
  curve.AnimateFrame(0.2999f);
  ExpectNear(target.localScale(), Narrow, "stretched at the top", 1e-3f);
  const Vector3 stretched = target.localScale();
  curve.AnimateFrame(0.3f);
  // Three fifths of the starting offset remain, 5 × 0.6 = 3, and the item is 4 units up.
  ExpectNear(target.localPosition(), {3.0f, 4.0f, 0.0f}, "first middle point");
  curve.AnimateFrame(0.4f);
  ExpectNear(target.localScale(), stretched, "scale held across the top");
  curve.AnimateFrame(1.0f);
  ExpectNear(target.localPosition(), Zero, "rest");
  ExpectNear(target.localScale(), 0.75f * Normal, "final scale");
  // lerp(initial, A, 1) × A = A², a whole turn.
  ExpectSameRotation(target.localRotation(), HalfTurnY * HalfTurnY, "final rotation");
}

TEST_F(ItemCurvesTest, ThrowAwayArcsAlongWorldUpSeenFromTheTarget) {
  holder.transform().SetLocalRotation(Platform::Math::Euler(0.0f, 0.0f, 90.0f));  // world up is local +x
  target.SetLocalScale(Vector3(3.0f));
  // The middle points keep 0.6 and 0.4 of the start, z = 6 and z = 4, both lifted 4 units. The
  // target's scale of 3 must not change that lift.
  ThrowAwayScriptedAnimation curve(target, {0.0f, 0.0f, 10.0f}, Platform::Math::Identity);
  curve.AnimateFrame(0.3f);
  ExpectNear(target.localPosition(), {4.0f, 0.0f, 6.0f}, "first middle point");
  curve.AnimateFrame(0.5f);
  ExpectNear(target.localPosition(), {4.0f, 0.0f, 4.0f}, "second middle point");
  curve.AnimateFrame(1.0f);
  ExpectNear(target.localPosition(), Zero, "rest");
  ExpectNear(target.localScale(), Vector3(3.0f), "scale untouched");
}

TEST_F(ItemCurvesTest, ThrowToShredderHalvesAndTurnsToASeededRotation) {
  target.SetLocalScale(Vector3(2.0f));
  ThrowToShredderScriptedAnimation curve(target, {1.0f, 0.0f, 0.0f}, Platform::Math::Identity);
  curve.AnimateFrame(0.5f);
  // The scale runs evenly from 2 to half of it, 1, so it is 1.5 at half time.
  ExpectNear(target.localScale(), Vector3(1.5f), "three quarters at half time");
  curve.AnimateFrame(1.0f);
  ExpectNear(target.localScale(), Vector3(1.0f), "half size");
  ExpectNear(target.localPosition(), Zero, "rest");

  // The same seed draws x, then y, from the world's random numbers.
  Platform::Random expected(1);
  // Drawn in two statements because C++ leaves the order in which arguments are evaluated open.
  // Any other draw from the world's numbers before the curve's own would shift the sequence and
  // break the match.
  const float x = static_cast<float>(expected.Range(0, 360));
  const float y = static_cast<float>(expected.Range(0, 360));
  ExpectSameRotation(target.localRotation(), Platform::Math::Euler(x, y, 0.0f), "final rotation");
}

TEST_F(ItemCurvesTest, EveryCurveEndsAtRestAndLeavesADestroyedTargetAlone) {
  const Quaternion start = Platform::Math::Euler(40.0f, 10.0f, 0.0f);
  const Vector3 from{1.0f, 2.0f, 3.0f};
  struct Case {
    std::string name;
    // A factory rather than a finished curve, because a curve needs its target at construction and
    // each case creates its own object.
    std::function<std::unique_ptr<IScriptedAnimation>(Platform::Transform&)> make;
    Quaternion finalRotation;
  };
  // The lambdas hold start and from by reference, which is fine only while the table is used
  // inside this test.
  const std::vector<Case> cases = {
      {"PickBox", [&](auto& t) { return std::make_unique<PickBoxScriptedAnimation>(t, from, start, 1.0f); },
       Platform::Math::Identity},
      {"PutBox", [&](auto& t) { return std::make_unique<PutBoxScriptedAnimation>(t, from, start); },
       Platform::Math::Identity},
      {"PickByMagnet", [&](auto& t) { return std::make_unique<PickByMagnetScriptedAnimation>(t, from, start); },
       Platform::Math::Identity},
      {"ThrowAway", [&](auto& t) { return std::make_unique<ThrowAwayScriptedAnimation>(t, from, start); },
       HalfTurnY * HalfTurnY},
  };
  for (const Case& c : cases) {
    Platform::GameObject& object = world.CreateGameObject(c.name);
    auto curve = c.make(object.transform());
    curve->AnimateFrame(1.0f);
    ExpectNear(object.transform().localPosition(), Zero, c.name);
    ExpectSameRotation(object.transform().localRotation(), c.finalRotation, c.name);

    world.Destroy(object);
    // The step lets the world finish the removal before the curve, which outlives its target, runs
    // again. No check follows: the case passes if the call simply returns.
    world.Step(1.0 / 60.0);
    curve->AnimateFrame(0.5f);  // must not touch freed memory
  }
}
