/*
 * Joins the rail points below an object into a chain of curves and answers position, tangent and
 * rotation at a fraction of the whole length. RecreateBezierCurves samples the points' poses and
 * records the length reached at each point. A query first passes through Direct for limiting and
 * inversion, then GetBezierSegment picks a curve and the fraction within it, and the curve
 * converts that to its own parameter. The build has to run before queries give anything but the
 * empty answers.
 */
#include "lumora/rail_system/Rail.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

template <>
struct Platform::EnumTable<Lumora::RailSystem::RailMotionType> {
  using M = Lumora::RailSystem::RailMotionType;
  static constexpr std::array<EnumEntry<M>, 2> entries{{{M::Linear, "Linear"}, {M::Bezier, "Bezier"}}};
};

namespace Lumora::RailSystem {

using Math::CubicBezier;
using Platform::Quaternion;
using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<Rail> registration("Rail");

// Every rail with its length, for --dump-state.
const Platform::StateReportRegistration report("rails", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json rails = nlohmann::json::array();
  for (const Rail* rail : world.FindObjectsOfType<Rail>()) {
    rails.push_back({{"name", rail->gameObject().name()},
                     {"length", rail->CurveLength()},
                     {"segments", rail->SegmentCount()},
                     {"inverted", rail->IsInverted()}});
  }
  state["rails"] = std::move(rails);
});
}  // namespace

void Rail::Describe(Platform::ComponentFields<Rail>& fields) {
  fields.Field("railMotionType", &Rail::railMotionType).Field("quality", &Rail::quality).Field("inverted", &Rail::inverted);
}

void Rail::Awake() {
  if (!_curvesCreated) RecreateBezierCurves();
}

void Rail::RecreateBezierCurves() {
  std::vector<RailPoint*> points = gameObject().GetComponentsInChildren<RailPoint>();
  if (points.size() < 2) return;
  if (quality < 1) {
    throw std::invalid_argument("rail '" + gameObject().name() + "': quality must be at least 1, got " +
                                std::to_string(quality));
  }
  const std::size_t count = points.size();
  // The new geometry grows in locals and replaces the members only at the end, so an exception on
  // the way leaves the old curves whole.
  std::vector<CubicBezier> curves;
  curves.reserve(count - 1);
  // One entry per point, the first staying 0: segments of length 2 and 6 give 0, 2, 8, and
  // normalized 0, 0.25, 1.
  std::vector<float> lengths(count, 0.0f);
  float total = 0.0f;
  for (std::size_t s = 0; s + 1 < count; ++s) {
    const Platform::Transform& from = points[s]->transform();
    const Platform::Transform& to = points[s + 1]->transform();
    const Vector3 a = from.position();
    const Vector3 d = to.position();
    Vector3 b;
    Vector3 c;
    if (railMotionType == RailMotionType::Bezier) {
      // The first handle lies ahead of its point and the second behind its own, so with positive
      // tangent lengths the curve leaves and arrives along each point's forward. Neighbouring
      // segments thereby share a direction at their common point.
      b = a + from.forward() * points[s]->BezierTangentLength;
      c = d - to.forward() * points[s + 1]->BezierTangentLength;
    } else {
      // Handles on the chord at its thirds: a straight line travelled evenly.
      b = a + (d - a) / 3.0f;
      c = a + (d - a) * (2.0f / 3.0f);
    }
    curves.emplace_back(a, b, c, d, quality);
    total += curves.back().Length();
    lengths[s + 1] = total;
  }
  std::vector<float> normalized(count, 0.0f);
  // Points all at one spot: the map stays 0 rather than 0 / 0.
  if (total > 0.0f) {
    for (std::size_t k = 1; k < count; ++k) normalized[k] = lengths[k] / total;
  }

  // These members describe one build together: n points go with n entries in both maps and n − 1
  // curves, which the lookup's indexing depends on.
  _railPoints.assign(points.begin(), points.end());
  _curves = std::move(curves);
  _pointLengthMap = std::move(lengths);
  _pointNormalizedMap = std::move(normalized);
  _segmentCount = static_cast<int>(count) - 1;
  _totalLength = total;
  _curvesCreated = true;
}

// Expects t already treated by Direct. The returned reference points into _curves once the rail is
// built, so a rebuild invalidates it.
const CubicBezier& Rail::GetBezierSegment(float t, float& segmentT) const {
  if (!_curvesCreated) {
    segmentT = 0.0f;
    return CubicBezier::Zero();
  }
  // The fraction can be searched in the unscaled map because BinarySearch multiplies it by the
  // last entry. With lengths 0, 2, 8 and t = 0.5 the target is 4, which selects segment 1; its
  // fraction is (0.5 − 0.25) / 0.75, one third.
  const int i = CubicBezier::BinarySearch(_pointLengthMap, t);
  const auto at = static_cast<std::size_t>(i);
  const float span = _pointNormalizedMap[at + 1] - _pointNormalizedMap[at];
  // A segment of length 0 (two points at one spot) is crossed at once.
  segmentT = span > 0.0f ? (t - _pointNormalizedMap[at]) / span : 0.0f;
  return _curves[at];
}

Vector3 Rail::GetPosition(float t) const {
  float segmentT = 0.0f;
  // Two conversions follow each other: rail fraction to segment fraction here, then segment
  // fraction to raw parameter inside the curve.
  const CubicBezier& curve = GetBezierSegment(Direct(t), segmentT);
  return CubicBezier::RealPointOnCurve(curve, segmentT);
}

Vector3 Rail::GetTangent(float t) const {
  float segmentT = 0.0f;
  const CubicBezier& curve = GetBezierSegment(Direct(t), segmentT);
  return CubicBezier::RealTangentOnCurve(curve, segmentT);
}

Quaternion Rail::GetRotation(float t) const {
  float segmentT = 0.0f;
  const CubicBezier& curve = GetBezierSegment(Direct(t), segmentT);
  return CubicBezier::RealRotationOnCurve(curve, segmentT);
}

float Rail::Direct(float t) const {
  // Outside 0 … 1 the length table would be read before its first entry.
  const float limited = !(t > 0.0f) ? 0.0f : (t < 1.0f ? t : 1.0f);  // NaN reads as 0
  // Turned round after limiting, so the result stays within 0 … 1: on an inverted rail 0.25 reads
  // the curves at 0.75, and −2 reads them at 1.
  return inverted ? 1.0f - limited : limited;
}

void Rail::SetY(float y) {
  Vector3 position = transform().position();
  position.y = y;
  transform().SetPosition(position);
}

}  // namespace Lumora::RailSystem
