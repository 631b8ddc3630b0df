/*
 * Checks arc-length parameterisation of a cubic curve, mostly on straight segments where the right
 * answer is known in closed form. A curve samples itself once at construction into a table of
 * accumulated lengths, RawT maps a fraction of the length to the curve's own parameter through
 * that table, and the Real... functions evaluate the curve there. The edge cases are a curve of no
 * length, targets next to a sample, parameters out of range and a useless sample count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "lumora/math/CubicBezier.h"
#include "tests/support/ExpectNear.h"

using Lumora::Math::CubicBezier;
using Platform::Vector3;

namespace {
// From (0, 0, 0) to (length, 0, 0), handles evenly spaced on the line.
CubicBezier StraightAlongX(float length, int q = 10) {
  // Handles at a third and two thirds make the cubic linear, x(t) = length * t, so the raw
  // parameter and the fraction of length agree and the samples lie length / q apart.
  return CubicBezier({0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}, q);
}
}  // namespace

TEST(CubicBezierTest, BinarySearchFindsTheIntervalHoldingTheTarget) {
  const std::vector<float> table{0, 1, 2, 3, 4};
  struct Case {
    float t;
    int interval;
  };
  // The fraction is scaled by the table's last entry: 0.6 * 4 = 2.4 lies in interval 2. A target
  // exactly on a sample may come back as either neighbour: 0.5 gives 2.0 and interval 1, 0.75
  // gives 3.0 and interval 3.
  for (const Case& c : {Case{0.6f, 2}, Case{0.75f, 3}, Case{1.0f, 3}, Case{0.0f, 0}, Case{0.5f, 1}, Case{0.3f, 1}}) {
    EXPECT_EQ(CubicBezier::BinarySearch(table, c.t), c.interval) << "t = " << c.t;
  }
}

TEST(CubicBezierTest, StraightSegmentIsTravelledEvenly) {
  const CubicBezier line = StraightAlongX(9.0f);
  EXPECT_NEAR(line.Length(), 9.0f, 1e-4f);
  EXPECT_NEAR(line.RawT(0.5f), 0.5f, 1e-4f);
  EXPECT_EQ(line.RawT(0.0f), 0.0f);
  EXPECT_EQ(line.RawT(1.0f), 1.0f);
  ExpectNear(CubicBezier::RealPointOnCurve(line, 0.25f), {2.25f, 0, 0}, "a quarter of the length", 1e-3f);
}

TEST(CubicBezierTest, EndsAndEndTangentsComeFromTheControlPoints) {
  const Vector3 a{1, 0, 2};
  const Vector3 b{3, 1, 5};
  const Vector3 c{6, -2, 4};
  const Vector3 d{8, 0, 0};
  const CubicBezier curve(a, b, c, d, 20);
  ExpectNear(CubicBezier::PointOnCurve(curve, 0.0f), a, "start");
  ExpectNear(CubicBezier::PointOnCurve(curve, 1.0f), d, "end");
  // The derivative of a cubic at its ends is three times the adjoining handle offset, here (6, 3,
  // 9) at the start and (6, 6, -12) at the end; it is not normalised.
  ExpectNear(CubicBezier::TangentOnCurve(curve, 0.0f), 3.0f * (b - a), "leaves towards the first handle");
  ExpectNear(CubicBezier::TangentOnCurve(curve, 1.0f), 3.0f * (d - c), "arrives from the second handle");
  // The rotation faces along the tangent.
  const Vector3 facing = CubicBezier::RotationOnCurve(curve, 0.3f) * Platform::Math::Forward;
  ExpectNear(facing, glm::normalize(CubicBezier::TangentOnCurve(curve, 0.3f)), "rotation", 1e-5f);
  // The table is the polyline through the samples: never longer than the control polygon.
  EXPECT_LE(curve.Length(), glm::distance(a, b) + glm::distance(b, c) + glm::distance(c, d));
  // The straight distance between the ends, about 7.28 here, is the lower bound for any path
  // joining them; the control polygon above gives about 13.0.
  EXPECT_GE(curve.Length(), glm::distance(a, d));
}

TEST(CubicBezierTest, ZeroCurveSnapsToTheStartAndFacesNowhere) {
  const CubicBezier& zero = CubicBezier::Zero();
  EXPECT_EQ(zero.Length(), 0.0f);
  // With every table entry 0 there is no interval to interpolate in, so each parameter has to give
  // exactly 0 and not the NaN of a division by zero.
  for (float realT : {0.0f, 0.3f, 0.5f, 1.0f}) EXPECT_EQ(zero.RawT(realT), 0.0f) << realT;
  const Platform::Quaternion rotation = CubicBezier::RealRotationOnCurve(zero, 0.5f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(rotation, Platform::Math::Identity)), 1.0f, 1e-6f);
  ExpectNear(CubicBezier::RealPointOnCurve(zero, 0.7f), {0, 0, 0});
}

TEST(CubicBezierTest, TargetsLessThanAHundredthPastASampleSnapToIt) {
  const CubicBezier line = StraightAlongX(10.0f);  // samples one unit apart
  EXPECT_EQ(line.RawT(0.3005f), 0.3f) << "3.005 units: snaps to the sample at 3";
  EXPECT_NEAR(line.RawT(0.305f), 0.305f, 1e-4f) << "3.05 units: interpolated";
  // A last interval shorter than 0.01 snaps the end to the last sample but one.
  const CubicBezier tiny = StraightAlongX(0.05f);
  // Samples are 0.005 apart, so the end at 0.05 is only 0.005 past sample 9 and snaps to 9 / 10 =
  // 0.9.
  EXPECT_NEAR(tiny.RawT(1.0f), 0.9f, 1e-6f);
}

TEST(CubicBezierTest, RealParametersOutsideZeroToOneAreLimited) {
  const CubicBezier line = StraightAlongX(10.0f);
  EXPECT_EQ(line.RawT(-0.5f), 0.0f);
  EXPECT_EQ(line.RawT(1.5f), 1.0f);
  // NaN fails every ordered comparison, so a plain limit to 0..1 could let it through; it has to
  // end up at the start.
  EXPECT_EQ(line.RawT(std::nanf("")), 0.0f);
  ExpectNear(CubicBezier::RealPointOnCurve(line, -3.0f), {0, 0, 0});
  ExpectNear(CubicBezier::RealPointOnCurve(line, 7.0f), {10, 0, 0}, "", 1e-4f);
}

TEST(CubicBezierTest, NeedsAtLeastOneSample) {
  EXPECT_THROW(StraightAlongX(1.0f, 0), std::invalid_argument);
  EXPECT_THROW(StraightAlongX(1.0f, -3), std::invalid_argument);
  // One sample leaves a single chord from start to end, which is exact for a straight line.
  EXPECT_NEAR(StraightAlongX(4.0f, 1).Length(), 4.0f, 1e-5f);
}
