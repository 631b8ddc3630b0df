/*
 * Builds a rail's curves from the points under its object and answers position, tangent and
 * rotation for a fraction of the whole length. RecreateBezierCurves packs the tables and curves
 * into one block of floats, and GetBezierSegment relies on exactly that layout. The geometric
 * queries all go through GetSample: Direct limits and mirrors t, GetBezierSegment picks the
 * segment, and CubicBezier::RawT evens out the travel inside it. The rails are also listed in the
 * state report.
 */
#include "lumora/rail_system/Rail.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "lumora/math/CubicBezier.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

// Pairs each motion type with its text name. It stands ahead of Describe because a specialisation
// must be declared before its first use; a further motion type needs an entry and a larger array
// size.
template <>
struct Platform::EnumTable<Lumora::RailSystem::RailMotionType> {
  using M = Lumora::RailSystem::RailMotionType;
  static constexpr std::array<EnumEntry<M>, 2> entries{{{M::Linear, "Linear"}, {M::Bezier, "Bezier"}}};
};

namespace Lumora::RailSystem {

using Math::CubicBezier;
using Platform::Quaternion;
using Platform::Vector3;
using Platform::Vector4;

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

namespace {
constexpr std::size_t kCoefficients = 12;  // per segment: four per axis

Vector4 Coefficients(const float* curve, std::size_t axis) {
  const float* rates = curve + 4 * axis;
  return {rates[0], rates[1], rates[2], rates[3]};
}
}  // namespace

void Rail::RecreateBezierCurves() {
  // The order of this list is the order of travel: each point is joined to the one after it.
  std::vector<RailPoint*> points = gameObject().GetComponentsInChildren<RailPoint>();
  if (points.size() < 2) return;
  if (quality < 1) {
    throw std::invalid_argument("rail '" + gameObject().name() + "': quality must be at least 1, got " +
                                std::to_string(quality));
  }
  const std::size_t count = points.size();
  const auto samples = static_cast<std::size_t>(quality);
  const std::size_t segmentSize = kCoefficients + samples + 1;
  // Two values per point, then the segments. Two points at quality 10 need 4 + (12 + 11) = 27
  // floats, exactly the size of _inlineTrack.
  const std::size_t trackSize = 2 * count + (count - 1) * segmentSize;
  std::vector<float> track(trackSize, 0.0f);
  float* normalized = track.data();
  // Entry 0 of both tables stays 0. Segments of 2 and 6 units give lengths {0, 2, 8} and
  // normalized {0, 0.25, 1}.
  float* lengths = normalized + count;
  float total = 0.0f;
  for (std::size_t s = 0; s + 1 < count; ++s) {
    const Platform::Transform& from = points[s]->transform();
    const Platform::Transform& to = points[s + 1]->transform();
    const Vector3 a = from.position();
    const Vector3 d = to.position();
    Vector3 b;
    Vector3 c;
    if (railMotionType == RailMotionType::Bezier) {
      b = a + from.forward() * points[s]->BezierTangentLength;
      // The incoming handle lies behind the point and the outgoing one ahead of it, both along its
      // forward axis and at the same distance. Neighbouring curves therefore meet with the same
      // derivative, without a kink.
      c = d - to.forward() * points[s + 1]->BezierTangentLength;
    } else {
      // Handles on the chord at its thirds: a straight line travelled evenly.
      b = a + (d - a) / 3.0f;
      c = a + (d - a) * (2.0f / 3.0f);
    }
    const CubicBezier curve(a, b, c, d, quality);
    float* packed = lengths + count + s * segmentSize;
    // The axis order x, y, z is what Coefficients expects for axis 0, 1 and 2. After the twelve
    // values packed points at the place of the arc table.
    for (const Vector4* rates : {&curve.cX, &curve.cY, &curve.cZ}) {
      for (int k = 0; k < 4; ++k) *packed++ = (*rates)[k];
    }
    const std::span<const float> arcMap = curve.ArcMap();
    std::copy(arcMap.begin(), arcMap.end(), packed);
    total += curve.Length();
    lengths[s + 1] = total;
  }
  // Points all at one spot: the map stays 0 rather than 0 / 0.
  if (total > 0.0f) {
    for (std::size_t k = 1; k < count; ++k) normalized[k] = lengths[k] / total;
  }

  // The members change only from here on, after the quality check and the curve building, so an
  // exception from those leaves the old track in use.
  _railPoints.assign(points.begin(), points.end());
  if (trackSize <= _inlineTrack.size()) {
    std::copy(track.begin(), track.end(), _inlineTrack.begin());
    // Track() chooses by whether this vector is empty; a leftover from a larger build would hide
    // the new inline data.
    _trackStorage.clear();
  } else {
    _trackStorage = std::move(track);
  }
  _segmentCount = static_cast<int>(count) - 1;
  _totalLength = total;
  _samples = quality;
  _curvesCreated = true;
}

const float* Rail::GetBezierSegment(float t, float& segmentT) const {
  segmentT = 0.0f;
  if (!_curvesCreated) return nullptr;
  const auto count = static_cast<std::size_t>(_segmentCount) + 1;
  const float* normalized = Track();
  const float* lengths = normalized + count;
  // BinarySearch scales t by the last entry itself, so it takes the table in units. With lengths
  // {0, 2, 8} and t = 0.5 it looks for 4 and finds segment 1; segmentT is then (0.5 − 0.25) /
  // 0.75, a third.
  const int i = CubicBezier::BinarySearch({lengths, count}, t);
  const auto at = static_cast<std::size_t>(i);
  const float span = normalized[at + 1] - normalized[at];
  // A segment of length 0 (two points at one spot) is crossed at once.
  if (span > 0.0f) segmentT = (t - normalized[at]) / span;
  // Skips both point tables, then the segments before this one. The stride uses _samples, not
  // quality, because quality may have been changed since the build.
  return lengths + count + at * (kCoefficients + static_cast<std::size_t>(_samples) + 1);
}

Rail::Sample Rail::GetSample(float t) const {
  // Unbuilt: the zero curve's answers, the origin and no direction.
  float segmentT = 0.0f;
  const float* curve = GetBezierSegment(Direct(t), segmentT);
  if (!curve) return {};
  // The arc table follows directly after the segment's coefficients. RawT limits segmentT again,
  // which also catches rounding slightly past either end.
  const float rawT = CubicBezier::RawT({curve + kCoefficients, static_cast<std::size_t>(_samples) + 1}, segmentT);
  const Vector4 x = Coefficients(curve, 0);
  const Vector4 y = Coefficients(curve, 1);
  const Vector4 z = Coefficients(curve, 2);
  return {CubicBezier::Point(x, y, z, rawT), CubicBezier::Derivative(x, y, z, rawT)};
}

Vector3 Rail::GetPosition(float t) const { return GetSample(t).position; }

Vector3 Rail::GetTangent(float t) const { return GetSample(t).tangent; }

Quaternion Rail::GetRotation(float t) const { return CubicBezier::FacingAlong(GetSample(t).tangent); }

float Rail::Direct(float t) const {
  // Outside 0 … 1 the length table would be read before its first entry.
  const float limited = !(t > 0.0f) ? 0.0f : (t < 1.0f ? t : 1.0f);  // NaN reads as 0
  // Mirrored after limiting, so the result stays in 0 … 1: 0.2 becomes 0.8, and −3 becomes 1 on an
  // inverted rail.
  return inverted ? 1.0f - limited : limited;
}

void Rail::SetY(float y) {
  Vector3 position = transform().position();
  position.y = y;
  transform().SetPosition(position);
}

}  // namespace Lumora::RailSystem
