#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lumora/rail_system/RailMotionType.h"
#include "lumora/rail_system/RailPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

// A path through the RailPoints on this object and its active descendants
// (hierarchy order: depth first, a parent before its children), made of one
// curve per pair of neighbouring points. Queries take t, the fraction of the
// rail's total length: 0 at the first point, 1 at the last (the other way
// round while inverted); t is limited to 0 … 1.
//
// The geometry is taken in world space when the rail is built; moving the
// rail or its points changes nothing until RecreateBezierCurves runs again.
// An unbuilt rail (fewer than two points) answers the origin, a zero tangent,
// the identity rotation and a length of 0.
class Rail : public Platform::Component {
 public:
  RailMotionType railMotionType = RailMotionType::Bezier;
  std::int32_t quality = 10;  // [>= 1] arc samples per segment
  bool inverted = false;      // shared by everything on the rail; movers write it

  bool IsInverted() const { return inverted; }
  int SegmentCount() const { return _segmentCount; }
  float CurveLength() const { return _totalLength; }  // [units]

  // Builds the curves once, unless a grid built them already.
  void Awake() override;
  // (Re)builds every curve from the points' current world poses. With fewer
  // than two points nothing changes. Throws std::invalid_argument (the rail
  // keeps its old curves) when quality is below 1.
  void RecreateBezierCurves();

  Platform::Vector3 GetPosition(float t) const;
  // The derivative in the curve's own direction: neither normalised nor
  // turned round on an inverted rail.
  Platform::Vector3 GetTangent(float t) const;
  // Faces the curve's own direction (also on an inverted rail).
  Platform::Quaternion GetRotation(float t) const;
  // GetPosition and GetTangent at one t, found with one search; the rotation
  // GetRotation answers is Math::CubicBezier::FacingAlong(tangent).
  struct Sample {
    Platform::Vector3 position{0.0f};
    Platform::Vector3 tangent{0.0f};
  };
  Sample GetSample(float t) const;

  void SetInverted(bool invert) { inverted = invert; }
  // Moves the rail's object to height y, keeping x and z; the curves stay.
  void SetY(float y);

  static void Describe(Platform::ComponentFields<Rail>& fields);

 private:
  friend class RailNavigationGrid;
  // t limited to 0 … 1, then turned round when inverted: the fraction along the curves.
  float Direct(float t) const;
  // The segment's curve inside _track, and the fraction along it, for a
  // fraction along the curves; nullptr while unbuilt.
  const float* GetBezierSegment(float t, float& segmentT) const;

  // Everything a query reads, in one block, because every moving vehicle
  // reads it every frame: _pointNormalizedMap (one entry per point),
  // _pointLengthMap, then per segment its curve as the three axes'
  // coefficients (x, y, z; four each) and its _samples + 1 arc entries.
  // Inside the rail itself while it fits, so that reading the rail brings its
  // curve along.
  const float* Track() const { return _trackStorage.empty() ? _inlineTrack.data() : _trackStorage.data(); }

  int _segmentCount = 0;
  float _totalLength = 0.0f;
  std::int32_t _samples = 0;  // arc samples per segment when built (quality may change since)
  bool _curvesCreated = false;
  std::array<float, 2 * 2 + 12 + 10 + 1> _inlineTrack{};  // room for two points at the default quality
  std::vector<float> _trackStorage;  // the track when it does not fit inside
  std::vector<Platform::Ref<RailPoint>> _railPoints;
  // Its place among the rails of the grid network that took it in last.
  std::uint64_t _network = 0;
  std::int32_t _networkIndex = -1;
};

}  // namespace Lumora::RailSystem
