/*
 * Decides whether two shapes overlap and how far a capsule must move to leave another shape. Most
 * tests reduce to a closest-point query whose squared distance is compared with the summed radii;
 * two boxes use separating axes instead. The Shape overload dispatches to the typed tests through
 * OverlapsAny, while CapsuleContact picks a branch by shape type and filters the signed depth
 * through Within. No state is kept between calls.
 */
#include "platform/physics/Overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Compared with several kinds of quantity. Against a squared length, as in
// ClosestPointsOfSegments, it means that segments up to 0.001 units long count as points.
constexpr float kParallelEpsilon = 1e-6f;

float LengthSquared(Vector3 v) { return glm::dot(v, v); }

// The point in the box's own frame (origin at its centre, along its axes).
Vector3 ToBoxFrame(const Box& box, Vector3 point) {
  // Dot products give box coordinates only if the axes are perpendicular unit vectors;
  // FromBoxFrame relies on the same to undo this.
  const Vector3 d = point - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vector3 FromBoxFrame(const Box& box, Vector3 local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

float PointBoxDistanceSquaredLocal(Vector3 local, Vector3 half) {
  // An axis on which the point lies within the box contributes 0. With half (1, 1, 1), the point
  // (3, 0.5, -2) gives (2, 0, 1) and a squared distance of 5.
  const Vector3 outside = glm::max(glm::abs(local) - half, Vector3(0.0f));
  return LengthSquared(outside);
}

Vector3 AnyPerpendicular(Vector3 v) {
  // Crossing with Up degenerates for a vertical v, hence the switch to Right. The 0.9 applies to v
  // unnormalised: a short vertical (0, 0.5, 0) still crosses with Up, gets zero and falls back to
  // Right, which is perpendicular anyway.
  const Vector3 candidate = std::abs(v.y) < 0.9f ? glm::cross(v, Math::Up) : glm::cross(v, Math::Right);
  const float length = glm::length(candidate);
  return length > kParallelEpsilon ? candidate / length : Math::Right;
}

Contact ContactFromGap(Vector3 fromShape, float radii, Vector3 fallbackNormal) {
  const float distance = glm::length(fromShape);
  Contact contact;
  // At zero distance there is no direction to normalise, so the caller's fallback prevents a
  // division by zero. The depth then equals the full radii.
  contact.normal = distance > 1e-6f ? fromShape / distance : fallbackNormal;
  contact.depth = radii - distance;
  return contact;
}

std::optional<Contact> Within(const Contact& contact, float tolerance) {
  // Depth is negative across a gap: with tolerance 0.05, a depth of -0.03 is kept and -0.08 is
  // dropped.
  if (contact.depth < -tolerance) return std::nullopt;
  return contact;
}

Contact CapsuleBoxContact(const Capsule& capsule, const Box& box) {
  Vector3 onSegment;
  const float distanceSquared = SegmentBoxDistanceSquared(capsule.a, capsule.b, box, onSegment);
  // Squared, so this means a gap of 0.00001 units. Below it the gap vector is too short to give a
  // reliable normal, and the face search takes over.
  if (distanceSquared > 1e-10f) {
    return ContactFromGap(onSegment - ClosestPointOnBox(box, onSegment), capsule.radius, Math::Up);
  }
  // The axis meets the box: leave through the face that needs the shortest push.
  const Vector3 a = ToBoxFrame(box, capsule.a);
  const Vector3 b = ToBoxFrame(box, capsule.b);
  Contact best;
  best.depth = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // The endpoint farthest from the chosen face must clear it by the radius. With half extent 1,
    // radius 0.5 and endpoints at 0.2 and 0.8, the positive side needs 1.5 - 0.2 = 1.3 and the
    // negative 0.8 + 1.5 = 2.3.
    const float viaPositive = box.halfExtents[i] + capsule.radius - std::min(a[i], b[i]);
    const float viaNegative = std::max(a[i], b[i]) + box.halfExtents[i] + capsule.radius;
    if (viaPositive < best.depth) best = {box.axes[i], viaPositive};
    if (viaNegative < best.depth) best = {-box.axes[i], viaNegative};
  }
  return best;
}

}  // namespace

// ---- Closest points --------------------------------------------------------

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point, float* t) {
  const Vector3 ab = b - a;
  const float lengthSquared = LengthSquared(ab);
  // A segment of zero length would divide by zero; s = 0 returns a itself.
  float s = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  if (t) *t = s;
  return a + ab * s;
}

void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& on1, Vector3& on2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = LengthSquared(d1);
  const float e = LengthSquared(d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kParallelEpsilon && e <= kParallelEpsilon) {
    // Both are points.
  } else if (a <= kParallelEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kParallelEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      // Equals a * e * sin² of the angle between the segments. Comparing it with a multiple of a *
      // e makes the parallel test independent of their lengths.
      const float denominator = a * e - b * b;
      // Parallel segments: any s will do; 0 then corrects t below.
      s = denominator > kParallelEpsilon * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      // Best t for the clamped s. If it falls outside 0 … 1, it is clamped and s is solved again
      // for that fixed endpoint, since the earlier s no longer fits.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  on1 = p1 + d1 * s;
  on2 = p2 + d2 * t;
}

Vector3 ClosestPointOnBox(const Box& box, Vector3 point) {
  const Vector3 local = glm::clamp(ToBoxFrame(box, point), -box.halfExtents, box.halfExtents);
  return FromBoxFrame(box, local);
}

float SegmentBoxDistanceSquared(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment) {
  // In the box's frame the squared distance of p(t) = p + t·d is a convex sum
  // of per-axis terms, each quadratic between the parameters where p(t)
  // crosses a face plane. Minimise exactly on every such interval.
  const Vector3 p = ToBoxFrame(box, a);
  const Vector3 d = ToBoxFrame(box, b) - p;
  const Vector3 half = box.halfExtents;

  // Room for the ends 0 and 1 plus two plane crossings on each of three axes.
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) <= kParallelEpsilon) continue;
    for (const float plane : {-half[i], half[i]}) {
      const float t = (plane - p[i]) / d[i];
      // Written as a negation so that a NaN is skipped too and can't upset the sorted order.
      if (!(t > 0.0f && t < 1.0f)) continue;
      // Insertion keeps the few parameters sorted.
      int at = count++;
      for (; at > 0 && breaks[at - 1] > t; --at) breaks[at] = breaks[at - 1];
      breaks[at] = t;
    }
  }
  breaks[count++] = 1.0f;

  float bestT = 0.0f;
  float best = PointBoxDistanceSquaredLocal(p, half);
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = breaks[k];
    const float t1 = breaks[k + 1];
    if (t1 <= t0) continue;
    // No face plane is crossed inside the interval, so its midpoint tells for the whole of it
    // which side of the box each axis is on.
    const Vector3 middle = p + d * (0.5f * (t0 + t1));
    // f(t) = A t² + B t + C over the axes outside the box on this interval.
    float quadratic = 0.0f;
    float linear = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float offset = 0.0f;
      if (middle[i] > half[i]) {
        offset = p[i] - half[i];
      } else if (middle[i] < -half[i]) {
        offset = p[i] + half[i];
      } else {
        continue;
      }
      quadratic += d[i] * d[i];
      linear += 2.0f * d[i] * offset;
    }
    // The parabola's vertex, kept inside the interval. For half extent 1 and x running from -3 to
    // 3, the first interval has A = 36 and B = -24, so t = 24 / 72 = 1/3, where the segment enters
    // the box. With A = 0 the distance is constant and either end will do.
    const float t = quadratic > 0.0f ? std::clamp(-linear / (2.0f * quadratic), t0, t1) : t1;
    const float value = PointBoxDistanceSquaredLocal(p + d * t, half);
    if (value < best) {
      best = value;
      bestT = t;
    }
  }
  onSegment = a + (b - a) * bestT;
  return best;
}

// ---- Overlap ---------------------------------------------------------------

bool Overlaps(const Sphere& a, const Sphere& b) {
  const float reach = a.radius + b.radius;
  return LengthSquared(a.center - b.center) <= reach * reach;
}

bool Overlaps(const Sphere& sphere, const Box& box) {
  return LengthSquared(sphere.center - ClosestPointOnBox(box, sphere.center)) <= sphere.radius * sphere.radius;
}

bool Overlaps(const Sphere& sphere, const Capsule& capsule) {
  const float reach = sphere.radius + capsule.radius;
  return LengthSquared(sphere.center - ClosestPointOnSegment(capsule.a, capsule.b, sphere.center)) <= reach * reach;
}

bool Overlaps(const Box& a, const Box& b) {
  // Rotation of b in a's frame, and b's centre there.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The epsilon keeps near-parallel edge pairs from yielding a null cross axis.
      absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
    }
  }
  const Vector3 t = ToBoxFrame(a, b.center);
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    // Reach of b along a's axis i. A unit-extent b turned 45° about z reaches about 1.414 along
    // a's x, so it separates from a unit a once the centres are over 2.414 apart there.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    // Columns of r are b's axes in a's frame, so the same test now runs along those.
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  // Axis a_i × b_j, for i and j with (i1, i2) and (j1, j2) the other two indices in cyclic order.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The cross axis isn't normalised, but both sides carry the same length factor, so the
      // comparison holds.
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlaps(const Box& box, const Capsule& capsule) {
  Vector3 onSegment;
  return SegmentBoxDistanceSquared(capsule.a, capsule.b, box, onSegment) <= capsule.radius * capsule.radius;
}

bool Overlaps(const Capsule& a, const Capsule& b) {
  Vector3 onA;
  Vector3 onB;
  ClosestPointsOfSegments(a.a, a.b, b.a, b.b, onA, onB);
  const float reach = a.radius + b.radius;
  return LengthSquared(onA - onB) <= reach * reach;
}

namespace {
// Either argument order of the mixed pairs.
bool OverlapsAny(const Box& a, const Sphere& b) { return Overlaps(b, a); }
bool OverlapsAny(const Capsule& a, const Sphere& b) { return Overlaps(b, a); }
bool OverlapsAny(const Capsule& a, const Box& b) { return Overlaps(b, a); }
// Exact non-template overloads win over this one. Without them a reversed pair would convert to
// two Shapes and call the Shape overload, which would lead back here without end.
template <class A, class B>
bool OverlapsAny(const A& a, const B& b) {
  return Overlaps(a, b);
}
}  // namespace

bool Overlaps(const Shape& a, const Shape& b) {
  return std::visit([](const auto& x, const auto& y) { return OverlapsAny(x, y); }, a, b);
}

// ---- Contact of a capsule ----------------------------------------------------

std::optional<Contact> CapsuleContact(const Capsule& capsule, const Shape& shape, float tolerance) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    const Vector3 near = ClosestPointOnSegment(capsule.a, capsule.b, sphere->center);
    return Within(ContactFromGap(near - sphere->center, capsule.radius + sphere->radius, Math::Up), tolerance);
  }
  if (const auto* other = std::get_if<Capsule>(&shape)) {
    Vector3 onThis;
    Vector3 onOther;
    ClosestPointsOfSegments(capsule.a, capsule.b, other->a, other->b, onThis, onOther);
    // For crossing axes, a push along the other capsule's axis might not separate them, so the
    // fallback points sideways from it.
    const Vector3 fallback = AnyPerpendicular(other->b - other->a);
    return Within(ContactFromGap(onThis - onOther, capsule.radius + other->radius, fallback), tolerance);
  }
  // std::get throws for another alternative, so a new shape type needs its own branch above.
  return Within(CapsuleBoxContact(capsule, std::get<Box>(shape)), tolerance);
}

}  // namespace Platform
