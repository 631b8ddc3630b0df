/*
 * Tests a rail that runs through its child points and answers position, tangent and rotation for a
 * t from 0 to 1. The tests lay points out in a fresh world, by the rig, by hand or from a scene
 * file, and compare the answers with geometry simple enough to work out on paper. The rail keeps a
 * snapshot of its points, quality and motion type from the last build, so a test that edits one of
 * them has to call RecreateBezierCurves before the edit shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/lumora/rail_system/RailRig.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

using namespace RailRig;

namespace {
// A quaternion and its negative are the same turn, so the sign of the dot product is dropped: dot
// = -1 gives | |-1| - 1 | = 0 and counts as identity. A zero quaternion gives a dot of 0 and
// fails.
bool IsIdentity(Platform::Quaternion q) { return std::abs(std::abs(glm::dot(q, Platform::Math::Identity)) - 1.0f) < 1e-6f; }
}  // namespace

TEST(RailTest, TwoPointsTenApartMakeAStraightRail) {
  Platform::World world;
  // Both facing the second point, tangent lengths 0.
  Rail& rail = MakeRail(world, "rail", {{{0, 0, 0}, {1, 0, 0}}, {{10, 0, 0}, {1, 0, 0}}});
  EXPECT_EQ(rail.SegmentCount(), 1);
  EXPECT_NEAR(rail.CurveLength(), 10.0f, 1e-4f);
  ExpectNear(rail.GetPosition(0.5f), {5, 0, 0}, "midpoint", 1e-3f);
  ExpectNear(glm::normalize(rail.GetTangent(0.5f)), {1, 0, 0}, "tangent", 1e-5f);
  ExpectNear(rail.GetRotation(0.5f) * Platform::Math::Forward, {1, 0, 0}, "faces along", 1e-5f);
}

// The segments are 4 and 6 long, so t = 4 / 10 = 0.4 falls on the middle point. t = 0.7 is 7 units
// along, which is 3 units into the second segment, at z = 3.
TEST(RailTest, ThreePointsSplitTheLengthAtTheMiddlePoint) {
  Platform::World world;
  Rail& rail = MakeRail(world, "rail", {{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {1, 0, 0}}, {{4, 0, 6}, {0, 0, 1}}});
  EXPECT_EQ(rail.SegmentCount(), 2);
  EXPECT_NEAR(rail.CurveLength(), 10.0f, 1e-4f);
  ExpectNear(rail.GetPosition(0.4f), {4, 0, 0}, "at L1 / (L1 + L2)", 1e-3f);
  ExpectNear(rail.GetPosition(0.7f), {4, 0, 3}, "half way along the second", 1e-3f);
  ExpectNear(rail.GetPosition(1.0f), {4, 0, 6}, "end", 1e-3f);
}

TEST(RailTest, TangentLengthsBendTheRailAlongThePointsForwardAxes) {
  Platform::World world;
  // A quarter turn: leaves along +x, arrives along +z.
  Rail& rail = MakeRail(world, "curve", {{{0, 0, 0}, {1, 0, 0}, 4.0f}, {{6, 0, 6}, {0, 0, 1}, 4.0f}});
  ExpectNear(glm::normalize(rail.GetTangent(0.0f)), {1, 0, 0}, "leaves along the first point's forward", 1e-5f);
  ExpectNear(glm::normalize(rail.GetTangent(1.0f)), {0, 0, 1}, "arrives along the last point's forward", 1e-5f);
  // The straight line between the ends is 6 × √2, about 8.49, and a bent rail has to be longer
  // than that.
  EXPECT_GT(rail.CurveLength(), 6.0f * std::sqrt(2.0f));
  const Vector3 middle = rail.GetPosition(0.5f);
  EXPECT_GT(middle.x, middle.z) << "bows out towards (6, 0, 0)";
  // Even speed along the curve: equal steps of t cover about equal distances.
  const float first = glm::distance(rail.GetPosition(0.0f), rail.GetPosition(0.1f));
  const float later = glm::distance(rail.GetPosition(0.5f), rail.GetPosition(0.6f));
  // Even speed is approximate on a bend, so the two steps may differ by 2% of the first.
  EXPECT_NEAR(first, later, 0.02f * first);
}

TEST(RailTest, LinearRailsRunStraightWhateverTheTangentLengths) {
  Platform::World world;
  // Both points look along +z, across the way to the next point. With tangent lengths of 5 a
  // Bezier rail would bow sideways, while a linear one must ignore them.
  Rail& rail = MakeRail(world, "linear", {{{0, 0, 0}, {0, 0, 1}, 5.0f}, {{10, 0, 0}, {0, 0, 1}, 5.0f}});
  rail.railMotionType = RailMotionType::Linear;
  // MakeRail has already built the curves in the rig's mode, so the new motion type needs a
  // rebuild to take effect.
  rail.RecreateBezierCurves();
  EXPECT_NEAR(rail.CurveLength(), 10.0f, 1e-4f);
  ExpectNear(rail.GetPosition(0.3f), {3, 0, 0}, "", 1e-3f);
}

// Inverting flips t for positions alone. Something moved with rising t travels towards -x here,
// while GetTangent and GetRotation still point to +x, so a caller that wants it to face its way
// has to turn it.
TEST(RailTest, InvertedRailRunsBackwardsButKeepsItsTangentAndRotation) {
  Platform::World world;
  Rail& rail = StraightRail(world, "rail", {0, 0, 0}, {10, 0, 0});
  rail.SetInverted(true);
  ExpectNear(rail.GetPosition(0.0f), {10, 0, 0}, "t = 0 is the last point", 1e-3f);
  ExpectNear(rail.GetPosition(1.0f), {0, 0, 0}, "t = 1 is the first point", 1e-3f);
  ExpectNear(glm::normalize(rail.GetTangent(0.2f)), {1, 0, 0}, "tangent still first to last", 1e-5f);
  ExpectNear(rail.GetRotation(0.2f) * Platform::Math::Forward, {1, 0, 0}, "rotation too", 1e-5f);
}

// One point makes no segment. The rail then answers the origin and not its lone point at (3, 0,
// 3), and the zero tangent means callers must not normalize it blindly.
TEST(RailTest, UnbuiltRailAnswersTheOrigin) {
  Platform::World world;
  Rail& rail = MakeRail(world, "lonely", {{{3, 0, 3}, {1, 0, 0}}});
  EXPECT_EQ(rail.CurveLength(), 0.0f);
  ExpectNear(rail.GetPosition(0.6f), {0, 0, 0});
  ExpectNear(rail.GetTangent(0.6f), {0, 0, 0});
  EXPECT_TRUE(IsIdentity(rail.GetRotation(0.6f)));
}

TEST(RailTest, GeometryIsTakenWhenBuilt) {
  Platform::World world;
  Rail& rail = StraightRail(world, "rail", {0, 0, 0}, {10, 0, 0});
  Platform::GameObject* end = world.FindObject("rail-point1");
  ASSERT_NE(end, nullptr);
  end->transform().SetPosition({20, 0, 0});
  rail.transform().SetPosition({0, 5, 0});  // moves the points too
  ExpectNear(rail.GetPosition(1.0f), {10, 0, 0}, "unchanged until rebuilt", 1e-3f);
  rail.RecreateBezierCurves();
  // The end was put at x = 20 and then lifted by 5 with its parent, so the new curve ends at (20,
  // 5, 0).
  ExpectNear(rail.GetPosition(1.0f), {20, 5, 0}, "rebuilt", 1e-3f);
  rail.SetY(0.0f);
  EXPECT_EQ(rail.transform().position().y, 0.0f);
  ExpectNear(rail.GetPosition(1.0f), {20, 5, 0}, "SetY moves the object, not the curves", 1e-3f);
}

// Three active points remain, a, a-child and c, which makes two segments of 2 and 4 units. Taking
// both children of the rail before the grandchild would give a, c, a-child and a length of 6 + 4 =
// 10.
TEST(RailTest, PointsComeInHierarchyOrderAndInactiveOnesAreLeftOut) {
  Platform::World world;
  Platform::GameObject& object = world.CreateGameObject("rail");
  Rail& rail = object.AddComponent<Rail>();
  const auto point = [&](const char* name, Vector3 position, Platform::Transform& parent) -> Platform::GameObject& {
    Platform::GameObject& p = world.CreateGameObject(name, &parent);
    p.transform().SetPosition(position);
    p.transform().SetRotation(Platform::Math::LookRotation({1, 0, 0}));
    p.AddComponent<RailPoint>();
    return p;
  };
  Platform::GameObject& first = point("a", {0, 0, 0}, object.transform());
  point("a-child", {2, 0, 0}, first.transform());  // a parent before its children
  point("b", {4, 0, 0}, object.transform()).SetActive(false);
  point("c", {6, 0, 0}, object.transform());
  rail.RecreateBezierCurves();
  // This count is what shows that b was skipped: b lies on the line between its neighbours, so the
  // length would be 6 with it too.
  EXPECT_EQ(rail.SegmentCount(), 2);
  ExpectNear(rail.GetPosition(1.0f / 3.0f), {2, 0, 0}, "the child comes second", 1e-3f);
  EXPECT_NEAR(rail.CurveLength(), 6.0f, 1e-4f);
}

TEST(RailTest, RebuildsWithMoreOrFewerPointsOrAnotherQualityAnswerFromTheNewCurvesAlone) {
  Platform::World world;
  const std::vector<PointLayout> bend = {{{0, 0, 0}, {1, 0, 0}, 4.0f}, {{6, 0, 6}, {0, 0, 1}, 4.0f}};
  Rail& reference = MakeRail(world, "reference", bend);
  Rail& rail = MakeRail(world, "rail", bend);
  // Compares for exact equality, without a tolerance: two rails built from the same points at the
  // same quality go through the same arithmetic, so a difference would mean something left over
  // from an earlier build.
  const auto samePath = [&](const Rail& a, const Rail& b, const char* what) {
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
      EXPECT_EQ(a.GetPosition(t), b.GetPosition(t)) << what << " at " << t;
      EXPECT_EQ(a.GetTangent(t), b.GetTangent(t)) << what << " at " << t;
    }
  };

  // A third point: the rail's tables no longer fit inside it.
  Platform::GameObject& third = world.CreateGameObject("third", &rail.transform());
  third.transform().SetPositionAndRotation({6, 0, 16}, Platform::Math::LookRotation({0, 0, 1}));
  third.AddComponent<RailPoint>().BezierTangentLength = 3.0f;
  rail.quality = 25;
  samePath(rail, reference, "quality changed, not rebuilt");
  rail.RecreateBezierCurves();
  EXPECT_EQ(rail.SegmentCount(), 2);
  ExpectNear(rail.GetPosition(1.0f), {6, 0, 16}, "three points", 1e-3f);
  // The first bend's share of the whole length is the t of the second point. The tolerance is
  // wider because the two lengths were measured at different qualities, 10 and 25.
  ExpectNear(rail.GetPosition(reference.CurveLength() / rail.CurveLength()), {6, 0, 6}, "through the second", 1e-2f);

  // Back to two points, at the default quality: the same as a rail built so from the start.
  third.SetActive(false);
  rail.quality = 10;
  rail.RecreateBezierCurves();
  EXPECT_EQ(rail.SegmentCount(), 1);
  samePath(rail, reference, "two points again");

  // A finer arc table measures the same bend a little longer.
  rail.quality = 40;
  rail.RecreateBezierCurves();
  // Straight pieces cut the corners of a bend, so their sum stays below the true length and grows
  // as the pieces get shorter.
  EXPECT_GT(rail.CurveLength(), reference.CurveLength());
  EXPECT_NEAR(rail.CurveLength(), reference.CurveLength(), 0.05f);
  ExpectNear(rail.GetPosition(1.0f), {6, 0, 6}, "quality 40", 1e-3f);
}

// A rebuild that throws must leave the previous curves usable, so a caller that catches the
// exception still has a working rail.
TEST(RailTest, BadQualityIsRefusedAndTheOldCurvesKept) {
  Platform::World world;
  Rail& rail = StraightRail(world, "rail", {0, 0, 0}, {10, 0, 0});
  rail.quality = 0;
  EXPECT_THROW(rail.RecreateBezierCurves(), std::invalid_argument);
  EXPECT_NEAR(rail.CurveLength(), 10.0f, 1e-4f);
}

TEST(RailTest, QueriesOutsideZeroToOneAreLimited) {
  Platform::World world;
  Rail& rail = MakeRail(world, "rail", {{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {1, 0, 0}}, {{8, 0, 0}, {1, 0, 0}}});
  ExpectNear(rail.GetPosition(-0.5f), {0, 0, 0}, "below", 1e-3f);
  ExpectNear(rail.GetPosition(2.0f), {8, 0, 0}, "above", 1e-3f);
  // NaN fails every ordered comparison and would slip through a plain clamp, so it needs handling
  // of its own; it counts as t = 0.
  ExpectNear(rail.GetPosition(std::nanf("")), {0, 0, 0}, "NaN", 1e-3f);
}

// Both segments have length 0, so dividing by the total would give NaN. The rail still answers the
// shared spot, unlike an unbuilt rail, which answers the origin.
TEST(RailTest, PointsAtOneSpotGiveARailOfLengthZeroWithoutNaN) {
  Platform::World world;
  Rail& rail = MakeRail(world, "dot", {{{2, 0, 2}, {1, 0, 0}}, {{2, 0, 2}, {1, 0, 0}}, {{2, 0, 2}, {1, 0, 0}}});
  EXPECT_EQ(rail.CurveLength(), 0.0f);
  ExpectNear(rail.GetPosition(0.5f), {2, 0, 2});
}

TEST(RailTest, SceneFilesBuildRailsFromTheirPoints) {
  TempFolder folder;
  const auto scene = folder.Write("rail.json", R"({ "objects": [
      { "id": "rail", "components": [ { "type": "Rail", "railMotionType": "Bezier", "quality": 20 } ] },
      { "id": "p0", "parent": "rail", "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0] },
        "components": [ { "type": "RailPoint", "BezierTangentLength": 2 } ] },
      { "id": "p1", "parent": "rail", "transform": { "position": [8, 0, 0], "rotation": [0, 90, 0] },
        "components": [ { "type": "RailPoint", "BezierTangentLength": 2 } ] } ] })");
  Platform::World world;
  // Loading builds the curves by itself, after the child points exist; no RecreateBezierCurves
  // call follows.
  world.LoadScene(scene);
  const Rail* rail = world.FindObjectOfType<Rail>();
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->quality, 20);
  EXPECT_NEAR(rail->CurveLength(), 8.0f, 1e-3f);  // handles on the line: straight
}
