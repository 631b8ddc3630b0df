/*
 * Turns four control points into one cubic polynomial per axis plus a table of cumulative chord
 * lengths, and evaluates points, tangents and rotations from them. Queries by raw t go straight to
 * the polynomials. Queries by realT first pass through RawT, which limits the fraction, finds its
 * table interval with BinarySearch and interpolates inside it. The static forms work on
 * coefficients and tables held elsewhere, as rails do.
 */
#include "lumora/math/CubicBezier.h"

#include <stdexcept>
#include <string>

namespace Lumora::Math {

using Platform::Quaternion;
using Platform::Vector3;
using Platform::Vector4;

namespace {
// A realT outside 0 … 1 would make the search step off the table.
float LimitRealT(float realT) {
  if (!(realT > 0.0f)) return 0.0f;  // also NaN
  return realT < 1.0f ? realT : 1.0f;
}
}  // namespace

CubicBezier::CubicBezier(Vector3 a, Vector3 b, Vector3 c, Vector3 d, std::int32_t samples)
    : cX(CalcRates(a.x, b.x, c.x, d.x)), cY(CalcRates(a.y, b.y, c.y, d.y)), cZ(CalcRates(a.z, b.z, c.z, d.z)), q(samples) {
  // Has to come before the table is sized and step is computed: q = 0 would divide by zero, and a
  // negative q would turn into a huge unsigned size.
  if (samples < 1) {
    throw std::invalid_argument("a Bezier curve needs at least 1 arc sample, got " + std::to_string(samples));
  }
  auto map = std::make_shared<std::vector<float>>(static_cast<std::size_t>(q) + 1, 0.0f);
  const float step = 1.0f / static_cast<float>(q);
  // Usable although arcMap is still null: PointOnCurve reads only the coefficients, which the
  // initialiser list has set.
  Vector3 previous = PointOnCurve(*this, 0.0f);
  for (std::int32_t i = 1; i <= q; ++i) {
    const Vector3 point = PointOnCurve(*this, step * static_cast<float>(i));
    (*map)[static_cast<std::size_t>(i)] = (*map)[static_cast<std::size_t>(i) - 1] + glm::distance(point, previous);
    previous = point;
  }
  arcMap = std::move(map);
}

const CubicBezier& CubicBezier::Zero() {
  // Built on the first call, so static initialisers elsewhere can use it whatever their order.
  static const CubicBezier zero(Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), 2);
  return zero;
}

// Evenly spaced values give a plain line: 0, 1, 2, 3 yield (0, 0, 3, 0), that is 3t.
Vector4 CubicBezier::CalcRates(float v0, float v1, float v2, float v3) {
  // The evaluation order is part of the curve's numbers; keep it.
  return {v1 * 3.0f + (v3 - v2 * 3.0f) - v0, v0 * 3.0f + (v2 * 3.0f - v1 * 6.0f), 3.0f * v1 - 3.0f * v0, v0};
}

float CubicBezier::V(const Vector4& c, float t) { return c.w + (c.z * t + (c.y * t * t + c.x * t * t * t)); }

float CubicBezier::Tangent(const Vector4& c, float t) { return c.z + (2.0f * c.y * t + 3.0f * c.x * t * t); }

Vector3 CubicBezier::Point(const Vector4& x, const Vector4& y, const Vector4& z, float t) {
  return {V(x, t), V(y, t), V(z, t)};
}

Vector3 CubicBezier::Derivative(const Vector4& x, const Vector4& y, const Vector4& z, float t) {
  return {Tangent(x, t), Tangent(y, t), Tangent(z, t)};
}

Quaternion CubicBezier::FacingAlong(Vector3 tangent) { return Platform::Math::LookRotation(tangent, Platform::Math::Up); }

Vector3 CubicBezier::PointOnCurve(const CubicBezier& curve, float t) { return Point(curve.cX, curve.cY, curve.cZ, t); }

Vector3 CubicBezier::TangentOnCurve(const CubicBezier& curve, float t) {
  return Derivative(curve.cX, curve.cY, curve.cZ, t);
}

Quaternion CubicBezier::RotationOnCurve(const CubicBezier& curve, float t) {
  return FacingAlong(TangentOnCurve(curve, t));
}

Vector3 CubicBezier::RealPointOnCurve(const CubicBezier& curve, float realT) {
  return PointOnCurve(curve, curve.RawT(realT));
}

Vector3 CubicBezier::RealTangentOnCurve(const CubicBezier& curve, float realT) {
  return TangentOnCurve(curve, curve.RawT(realT));
}

Quaternion CubicBezier::RealRotationOnCurve(const CubicBezier& curve, float realT) {
  return RotationOnCurve(curve, curve.RawT(realT));
}

float CubicBezier::RawT(float realT) const { return RawT(*arcMap, realT); }

// With the map {0, 2, 6} and realT 0.5 the target length is 3, in interval 1 with s = 1. That is a
// quarter of the interval's 4 units, so the result is (0.25 + 1) / 2 = 0.625.
float CubicBezier::RawT(std::span<const float> map, float realT) {
  realT = LimitRealT(realT);
  const std::size_t q = map.size() - 1;
  const int i = BinarySearch(map, realT);
  const auto at = static_cast<std::size_t>(i);
  const float s = map[q] * realT - map[at];
  const float samples = static_cast<float>(q);
  if (s < 0.01f) return static_cast<float>(i) / samples;
  return (s / (map[at + 1] - map[at]) + static_cast<float>(i)) / samples;
}

int CubicBezier::BinarySearch(std::span<const float> map, float t) {
  int hi = static_cast<int>(map.size()) - 1;
  const float target = map[static_cast<std::size_t>(hi)] * t;
  int lo = 0;
  int mid = 0;
  // Rounding down keeps mid below the last index. In {0, 2, 6, 8, 10} a target of 7 examines mid
  // 2, then mid 3, and stops there; 7 < 8 then steps back to interval 2.
  while (hi > lo) {
    mid = lo + (hi - lo) / 2;
    if (target > map[static_cast<std::size_t>(mid)]) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // The last mid examined, not lo: callers rely on exactly this interval.
  return target < map[static_cast<std::size_t>(mid)] ? mid - 1 : mid;
}

}  // namespace Lumora::Math
