#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace Lumora::Math {

// One cubic Bezier segment in 3D, held in polynomial form, with a table of
// cumulative chord lengths so that callers can address it by the fraction of
// its measured length (realT) instead of the uneven raw parameter (t).
//
// A plain value: copies share the arc table, evaluation allocates nothing.
// Every realT is limited to 0 … 1 (NaN reads as 0) before the table is read.
class CubicBezier {
 public:
  // a start point, b first handle, c second handle, d end point; q arc
  // samples [>= 1]. Throws std::invalid_argument for q < 1.
  CubicBezier(Platform::Vector3 a, Platform::Vector3 b, Platform::Vector3 c, Platform::Vector3 d, std::int32_t q);

  // The degenerate curve at the origin (q = 2, Length 0).
  static const CubicBezier& Zero();

  // Coefficients (x·t³ + y·t² + z·t + w) of one axis from its four control values.
  static Platform::Vector4 CalcRates(float v0, float v1, float v2, float v3);
  // The polynomial c at t, and its derivative.
  static float V(const Platform::Vector4& c, float t);
  static float Tangent(const Platform::Vector4& c, float t);

  float X(float t) const { return V(cX, t); }
  float Y(float t) const { return V(cY, t); }
  float Z(float t) const { return V(cZ, t); }
  float Tx(float t) const { return Tangent(cX, t); }
  float Ty(float t) const { return Tangent(cY, t); }
  float Tz(float t) const { return Tangent(cZ, t); }

  // ---- By raw parameter t --------------------------------------------------
  // The point and the derivative from the three axes' coefficients: what
  // PointOnCurve and TangentOnCurve answer, for callers that keep the
  // coefficients packed themselves (rails do).
  static Platform::Vector3 Point(const Platform::Vector4& x, const Platform::Vector4& y, const Platform::Vector4& z,
                                 float t);
  static Platform::Vector3 Derivative(const Platform::Vector4& x, const Platform::Vector4& y,
                                      const Platform::Vector4& z, float t);
  // Faces along tangent with world up as the up hint; a zero tangent gives the identity.
  static Platform::Quaternion FacingAlong(Platform::Vector3 tangent);
  static Platform::Vector3 PointOnCurve(const CubicBezier& curve, float t);
  // The derivative; not normalised.
  static Platform::Vector3 TangentOnCurve(const CubicBezier& curve, float t);
  // Faces along the tangent with world up as the up hint; a zero tangent gives the identity.
  static Platform::Quaternion RotationOnCurve(const CubicBezier& curve, float t);

  // ---- By fraction of the measured length realT ----------------------------
  static Platform::Vector3 RealPointOnCurve(const CubicBezier& curve, float realT);
  static Platform::Vector3 RealTangentOnCurve(const CubicBezier& curve, float realT);
  static Platform::Quaternion RealRotationOnCurve(const CubicBezier& curve, float realT);

  // The raw parameter at the fraction realT of the length. Within 0.01 units
  // past a sample it snaps to that sample's t (this also keeps zero-length
  // intervals from dividing by zero).
  float RawT(float realT) const;
  // The same over an arc table of q + 1 entries [q >= 1] kept elsewhere.
  static float RawT(std::span<const float> arcMap, float realT);

  // Index i of the interval [map[i], map[i + 1]] that holds t × (last entry).
  // For t in 0 … 1 on a non-decreasing map of at least two entries the result
  // is in 0 … size − 2; the callers limit t.
  static int BinarySearch(std::span<const float> map, float t);

  // The measured length: the polyline through the q + 1 samples.
  float Length() const { return (*arcMap)[static_cast<std::size_t>(q)]; }
  std::int32_t Samples() const { return q; }
  // arcMap[i]: the length from t = 0 to t = i / q (q + 1 entries).
  std::span<const float> ArcMap() const { return *arcMap; }

  Platform::Vector4 cX{0.0f};
  Platform::Vector4 cY{0.0f};
  Platform::Vector4 cZ{0.0f};

 private:
  std::int32_t q = 0;
  // arcMap[i] = length from t = 0 to t = i / q; shared by copies.
  std::shared_ptr<const std::vector<float>> arcMap;
};

}  // namespace Lumora::Math
