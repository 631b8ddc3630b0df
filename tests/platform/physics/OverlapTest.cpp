/*
 * Checks the shape queries of the physics code: overlap of two shapes, distance from a segment to
 * a box, capsule contact, and the cells a grid assigns to bounds. Hand-picked cases sit just
 * inside or just outside the point where shapes touch, and random cases are compared with slower
 * references built in the anonymous namespace. Those references use corner projections for boxes
 * and dense sampling for segments, so they share little with the code they judge. The random
 * generators have fixed seeds, so a failing case number means the same shapes on the next run of
 * the same build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/Overlap.h"
#include "platform/physics/SpatialHashGrid.h"

using namespace Platform;

namespace {

// Turns the three unit axes by one rotation, so they stay perpendicular and of length one. The
// half extents are measured along these turned axes, not along the world's: half (1, 1, 1) is a
// cube with sides of 2.
Box MakeBox(Vector3 center, Vector3 half, Vector3 eulerDegrees = Vector3(0.0f)) {
  const Quaternion rotation = Math::Euler(eulerDegrees);
  Box box;
  box.center = center;
  box.axes[0] = rotation * Math::Right;
  box.axes[1] = rotation * Math::Up;
  box.axes[2] = rotation * Math::Forward;
  box.halfExtents = half;
  return box;
}

Capsule MakeCapsule(Vector3 a, Vector3 b, float radius) { return Capsule{a, b, radius}; }

// Independent reference for boxes: project all eight corners on each of the
// fifteen candidate axes.
std::vector<Vector3> Corners(const Box& box) {
  std::vector<Vector3> corners;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = box.center;
    // Bit k of i picks the side along axis k. For i = 5, binary 101, the corner lies on the plus
    // side of axes 0 and 2 and on the minus side of axis 1.
    for (int k = 0; k < 3; ++k) corner += box.axes[k] * box.halfExtents[k] * ((i >> k) & 1 ? 1.0f : -1.0f);
    corners.push_back(corner);
  }
  return corners;
}

// Projects both point sets on the axis and compares the two intervals. The comparisons are strict,
// so intervals that share just an end point are not separated and touching boxes count as
// overlapping. The axis may have any length but zero, since it scales both intervals alike.
bool SeparatedOn(Vector3 axis, const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  const auto span = [&](const std::vector<Vector3>& points) {
    float lo = INFINITY;
    float hi = -INFINITY;
    for (Vector3 p : points) {
      lo = std::min(lo, glm::dot(p, axis));
      hi = std::max(hi, glm::dot(p, axis));
    }
    return std::pair{lo, hi};
  };
  const auto [loA, hiA] = span(a);
  const auto [loB, hiB] = span(b);
  return hiA < loB || hiB < loA;
}

// Uses the separating axis theorem: two boxes are apart exactly when their projections are apart
// on a face normal of either box or on a cross product of one edge from each. With faceAxesOnly
// the nine cross products are left out, so a pair that only such an axis separates is reported as
// overlapping.
bool ReferenceBoxesOverlap(const Box& a, const Box& b, bool faceAxesOnly = false) {
  const std::vector<Vector3> ca = Corners(a);
  const std::vector<Vector3> cb = Corners(b);
  std::vector<Vector3> axes;
  for (int i = 0; i < 3; ++i) axes.push_back(a.axes[i]);
  for (int j = 0; j < 3; ++j) axes.push_back(b.axes[j]);
  if (!faceAxesOnly) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const Vector3 cross = glm::cross(a.axes[i], b.axes[j]);
        // Nearly parallel edges give a cross product close to zero, and normalizing it would yield
        // noise or NaN. Skipping it loses nothing that matters, because the face axes already
        // cover parallel edges.
        if (glm::length(cross) > 1e-4f) axes.push_back(glm::normalize(cross));
      }
    }
  }
  for (Vector3 axis : axes) {
    if (SeparatedOn(axis, ca, cb)) return false;
  }
  return true;
}

// Reference for segment to box: dense sampling of the segment.
float SampledSegmentBoxDistance(const Capsule& capsule, const Box& box) {
  // Takes the least distance over 4001 points, both ends included. A sample can miss the nearest
  // point but cannot get closer than it, so apart from rounding the result is never below the true
  // distance. The capsule's radius is ignored.
  float best = INFINITY;
  for (int i = 0; i <= 4000; ++i) {
    const Vector3 p = capsule.a + (capsule.b - capsule.a) * (static_cast<float>(i) / 4000.0f);
    best = std::min(best, glm::length(p - ClosestPointOnBox(box, p)));
  }
  return best;
}

}  // namespace

TEST(OverlapTest, EveryPairOfShapesTouchingOverlapsAndApartDoesNot) {
  const Box unit = MakeBox(Vector3(0.0f), Vector3(1.0f));
  const Box turned = MakeBox(Vector3(0.0f), Vector3(1.0f), Vector3(0, 45, 0));  // corners reach x = ±√2
  // The axis runs from y = 0.5 to 1.5 and the radius is 0.5, so the whole capsule spans y = 0 to
  // 2.
  const Capsule upright = MakeCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.5f);
  struct Case {
    const char* what;
    Shape a;
    Shape b;
    bool overlaps;
  };
  // Several cases would come out wrong if only bounds were compared. The sphere at (1.5, 1.5, 0)
  // is √0.5 ≈ 0.71 from the box edge, more than its radius 0.6, though its bounds reach in to 0.9.
  // A box turned by 45 degrees reaches √2 ≈ 1.41 along x, so from 2.35 its corner comes to 0.94,
  // inside the unit box, and from 2.45 only to 1.04.
  const Case cases[] = {
      {"spheres touching", Sphere{Vector3(0.0f), 1.0f}, Sphere{Vector3(1.5f, 0, 0), 0.5f}, true},
      {"spheres apart", Sphere{Vector3(0.0f), 1.0f}, Sphere{Vector3(1.51f, 0, 0), 0.5f}, false},
      {"sphere on a box face", Sphere{Vector3(0, 1.5f, 0), 0.5f}, unit, true},
      {"sphere off a box corner inside the bounds", Sphere{Vector3(1.5f, 1.5f, 0), 0.6f}, unit, false},
      {"sphere at a turned box corner", Sphere{Vector3(1.85f, 0, 0), 0.5f}, turned, true},
      {"sphere off a turned box face inside its bounds", Sphere{Vector3(1.2f, 0.0f, 1.2f), 0.25f}, turned, false},
      {"sphere at a capsule side", Sphere{Vector3(1, 1, 0), 0.5f}, upright, true},
      {"sphere beyond a capsule cap", Sphere{Vector3(1, 2.1f, 0), 0.5f}, upright, false},
      {"boxes face to face", unit, MakeBox(Vector3(2, 0, 0), Vector3(1.0f)), true},
      {"boxes apart", unit, MakeBox(Vector3(2.01f, 0, 0), Vector3(1.0f)), false},
      {"turned box corner into a box", unit, MakeBox(Vector3(2.35f, 0, 0), Vector3(1.0f), Vector3(0, 45, 0)), true},
      {"turned box short of a box", unit, MakeBox(Vector3(2.45f, 0, 0), Vector3(1.0f), Vector3(0, 45, 0)), false},
      {"capsule standing on a box", upright, MakeBox(Vector3(0, -1, 0), Vector3(1.0f)), true},
      {"capsule above a box", upright, MakeBox(Vector3(0, -1.01f, 0), Vector3(1.0f)), false},
      {"capsule past a turned box corner", MakeCapsule(Vector3(1.6f, -3, 0), Vector3(1.6f, 3, 0), 0.2f), turned, true},
      {"capsule beside a box edge", MakeCapsule(Vector3(1.2f, -3, 1.2f), Vector3(1.2f, 3, 1.2f), 0.2f), unit, false},
      {"capsules side by side", upright, MakeCapsule(Vector3(1, 0.5f, 0), Vector3(1, 1.5f, 0), 0.5f), true},
      {"capsules crossing apart", MakeCapsule(Vector3(-2, 0, 0), Vector3(2, 0, 0), 0.5f),
       MakeCapsule(Vector3(0, 1.01f, -2), Vector3(0, 1.01f, 2), 0.5f), false},
      {"capsules crossing touching", MakeCapsule(Vector3(-2, 0, 0), Vector3(2, 0, 0), 0.5f),
       MakeCapsule(Vector3(0, 0.99f, -2), Vector3(0, 0.99f, 2), 0.5f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
    // The answer must not depend on which shape is passed first, also where the two are of
    // different types.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (swapped)";
  }
}

TEST(OverlapTest, BoxesAgreeWithCornerProjectionsIncludingEdgeOnlySeparations) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(-2.5f, 2.5f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_real_distribution<float> size(0.1f, 1.5f);
  // Counts the pairs that the six face axes alone would call overlapping although a cross product
  // separates them.
  int separatedOnlyByAnEdgeAxis = 0;
  for (int i = 0; i < 20000; ++i) {
    const Box a = MakeBox(Vector3(0.0f), Vector3(size(random), size(random), size(random)),
                          Vector3(angle(random), angle(random), angle(random)));
    const Box b = MakeBox(Vector3(position(random), position(random), position(random)),
                          Vector3(size(random), size(random), size(random)),
                          Vector3(angle(random), angle(random), angle(random)));
    const bool expected = ReferenceBoxesOverlap(a, b);
    if (!expected && ReferenceBoxesOverlap(a, b, true)) ++separatedOnlyByAnEdgeAxis;
    ASSERT_EQ(Overlaps(a, b), expected) << "case " << i;
  }
  // Without this check the comparison could pass on a sample in which the cross products never
  // decide anything.
  EXPECT_GT(separatedOnlyByAnEdgeAxis, 50) << "the sample must exercise the edge cross axes";
}

TEST(OverlapTest, SegmentToBoxDistanceMatchesDenseSampling) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> position(-3.0f, 3.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_real_distribution<float> size(0.1f, 1.5f);
  for (int i = 0; i < 2000; ++i) {
    const Box box = MakeBox(Vector3(0.0f), Vector3(size(random), size(random), size(random)),
                            Vector3(angle(random), angle(random), angle(random)));
    const Capsule capsule = MakeCapsule(Vector3(position(random), position(random), position(random)),
                                        Vector3(position(random), position(random), position(random)), 0.0f);
    // Filled by the call below with the point of the segment nearest to the box.
    Vector3 onSegment;
    const float distance = std::sqrt(SegmentBoxDistanceSquared(capsule.a, capsule.b, box, onSegment));
    const float sampled = SampledSegmentBoxDistance(capsule, box);
    ASSERT_LE(distance, sampled + 1e-4f) << "case " << i;
    // The margins differ because sampling errs upwards only. A segment is at most 6√3 ≈ 10.4 long,
    // so samples lie at most 0.0026 apart and one is within 0.0013 of the nearest point, inside
    // the 0.002 allowed here.
    ASSERT_GE(distance, sampled - 2e-3f) << "case " << i;
    // The returned point must itself lie at the returned distance; a right distance with a wrong
    // point would pass the two checks above.
    EXPECT_NEAR(glm::length(onSegment - ClosestPointOnBox(box, onSegment)), distance, 1e-4f) << "case " << i;
  }
}

TEST(OverlapTest, CapsuleContactPushesOutAlongTheNearestWay) {
  const Box floor = MakeBox(Vector3(0, -0.5f, 0), Vector3(5, 0.5f, 5));
  struct Case {
    const char* what;
    Capsule capsule;
    Shape shape;
    // Points from the shape towards the capsule, the way the capsule has to move to get free.
    Vector3 normal;
    // Positive when the capsule is sunk in, negative for a gap that is still within the tolerance.
    float depth;
  };
  // Depth is the radius minus the distance from the axis to the surface: over the floor 0.5 - 0.4
  // = 0.1, and 0.5 - 0.505 = -0.005 when resting just above it. With the axis inside the box the
  // distance is added instead: from x = 0.8 the face at 1 is 0.2 away, so the depth is 0.2 + 0.5 =
  // 0.7.
  const Case cases[] = {
      {"sunk into a floor", MakeCapsule(Vector3(0, 0.4f, 0), Vector3(0, 1.4f, 0), 0.5f), floor, Math::Up, 0.1f},
      {"resting above a floor", MakeCapsule(Vector3(0, 0.505f, 0), Vector3(0, 1.5f, 0), 0.5f), floor, Math::Up,
       -0.005f},
      {"against a wall", MakeCapsule(Vector3(-0.3f, 0.5f, 0), Vector3(-0.3f, 1.5f, 0), 0.5f),
       MakeBox(Vector3(0.5f, 1, 0), Vector3(0.5f, 1, 3)), -Math::Right, 0.2f},
      {"axis inside a box leaves by the nearest face",
       MakeCapsule(Vector3(0.8f, -0.5f, 0), Vector3(0.8f, 0.5f, 0), 0.5f), MakeBox(Vector3(0.0f), Vector3(1.0f)),
       Math::Right, 0.7f},
      {"beside a sphere", MakeCapsule(Vector3(0, 0, 0), Vector3(0, 2, 0), 0.5f), Sphere{Vector3(0.8f, 1, 0), 0.5f},
       -Math::Right, 0.2f},
      {"beside a capsule", MakeCapsule(Vector3(0, 0, 0), Vector3(0, 2, 0), 0.5f),
       MakeCapsule(Vector3(0, 1, 0.9f), Vector3(0, 3, 0.9f), 0.5f), -Math::Forward, 0.1f},
  };
  for (const Case& c : cases) {
    const auto contact = CapsuleContact(c.capsule, c.shape, 0.01f);
    // Has to stop the test on failure, because the next lines dereference the contact.
    ASSERT_TRUE(contact) << c.what;
    EXPECT_NEAR(glm::length(contact->normal - c.normal), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(contact->depth, c.depth, 1e-4f) << c.what;
  }
  EXPECT_FALSE(CapsuleContact(MakeCapsule(Vector3(0, 0.52f, 0), Vector3(0, 1.5f, 0), 0.5f), floor, 0.01f))
      << "a gap wider than the tolerance is no contact";
}

TEST(OverlapTest, GridCellsFloorNegativeCoordinatesAndClampNonFiniteBounds) {
  const SpatialHashGrid grid(4.0f);
  // With cells of 4 units, -4.5 / 4 = -1.125 floors to -2 and -0.1 / 4 floors to -1, where cutting
  // off the fraction would give -1 and 0. An upper bound exactly on a border, 4.0 here, belongs to
  // the next cell, 1.
  const CellRange range = grid.RangeOf(Bounds{Vector3(-4.5f, -0.1f, 0.0f), Vector3(-4.0f, 3.9f, 4.0f)});
  EXPECT_EQ(range.min, glm::ivec3(-2, -1, 0));
  EXPECT_EQ(range.max, glm::ivec3(-1, 0, 1));
  // Converting NaN or infinity to an integer is undefined in C++, so such bounds must be clamped
  // first. The test asks only for a range in order, not for particular cells.
  const CellRange broken = grid.RangeOf(Bounds{Vector3(NAN), Vector3(INFINITY)});
  EXPECT_LE(broken.min.x, broken.max.x);
}
