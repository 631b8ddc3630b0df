/*
 * Turns the static colliders of the physics world into input for the mesh builder, split by floor
 * level. Floors are sorted by their tops and grouped, then each group gets a slice of height, and
 * the solids reaching into that slice are written to it as triangles. Boxes keep their exact
 * faces, while spheres and capsules become upright prisms over a convex outline. Obstacles also
 * leave that outline in the level. A solid that reaches into two slices is written to both.
 */
#include "platform/navigation/NavMeshSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {

// Sides of the polygon that stands in for a round footprint; drawn around the
// circle, so the polygon covers all of it.
constexpr int kRoundSides = 16;

// A collider that passed the filter, with its bounds computed once because sorting, grouping and
// the slice test all read them.
struct Solid {
  Shape shape;
  Bounds bounds;
  bool walkable = false;
};

// Positive when the way o, a, b turns counter-clockwise, zero when the points lie on a line: (0,
// 0), (1, 0), (1, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise in (x, z) (monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // Equal points are neighbours after the sort, which std::unique relies on.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // Too few points to enclose an area; AddPrism skips such an outline.
  if (points.size() < 3) return points;
  std::vector<Vector2> hull(2 * points.size());
  std::size_t k = 0;
  // Lower chain from left to right: a point that makes no left turn is dropped again, so points on
  // a straight edge disappear too.
  for (const Vector2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Upper chain back from right to left. The rightmost point is already in the hull, so the loop
  // starts at the one before it, and lower keeps the finished chain from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again. For the four corners of a square k is 5
  // here, and 4 points remain.
  hull.resize(k - 1);
  return hull;
}

void AddRound(std::vector<Vector2>& points, Vector3 center, float radius) {
  // Moves the corners outwards until the middles of the sides touch the circle: radius 1 puts the
  // corners at about 1.02.
  const float reach = radius / std::cos(Math::Pi / kRoundSides);
  for (int i = 0; i < kRoundSides; ++i) {
    const float angle = 2.0f * Math::Pi * static_cast<float>(i) / kRoundSides;
    points.emplace_back(center.x + reach * std::cos(angle), center.z + reach * std::sin(angle));
  }
}

// Footprint and height range of a shape.
NavMeshObstacle FootprintOf(const Shape& shape) {
  NavMeshObstacle obstacle;
  const Bounds bounds = BoundsOf(shape);
  obstacle.bottom = bounds.min.y;
  obstacle.top = bounds.max.y;
  std::vector<Vector2> points;
  if (const auto* box = std::get_if<Box>(&shape)) {
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 p = box->center;
      for (int axis = 0; axis < 3; ++axis) {
        // Each bit of corner picks the side on one axis: corner 5, binary 101, is +, −, + on axes
        // 0, 1, 2.
        const float side = (corner >> axis) & 1 ? 1.0f : -1.0f;
        p += box->axes[axis] * (side * box->halfExtents[axis]);
      }
      points.emplace_back(p.x, p.z);
    }
  } else if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    AddRound(points, sphere->center, sphere->radius);
  } else {
    // std::get throws for another alternative, so a new kind of shape needs its own branch above.
    const auto& capsule = std::get<Capsule>(shape);
    // The hull around both end circles covers the capsule's whole length; for an upright capsule
    // the circles coincide and the duplicates drop out.
    AddRound(points, capsule.a, capsule.radius);
    AddRound(points, capsule.b, capsule.radius);
  }
  obstacle.footprint = ConvexHull(std::move(points));
  return obstacle;
}

// Appends triangles to one source, which must outlive it. Vertices are not shared between
// triangles, so the three arrays grow in step: nine floats, three indices and one flag per
// triangle.
class TriangleSink {
 public:
  explicit TriangleSink(NavMeshSource& source) : _source(source) {}

  // Recast takes a triangle's normal as (b − a) × (c − a); the winding is set
  // so that it points the way the face looks.
  void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, bool walkable) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    // Taken before the insertion: 18 floats already stored mean 6 vertices, so the new ones are 6,
    // 7 and 8.
    const int first = static_cast<int>(_source.vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) _source.vertices.insert(_source.vertices.end(), {v.x, v.y, v.z});
    _source.triangles.insert(_source.triangles.end(), {first, first + 1, first + 2});
    _source.walkable.push_back(walkable ? 1 : 0);
  }
  // The corners must follow one another around the quad, as it is cut along the diagonal from q[0]
  // to q[2].
  void AddQuad(const std::array<Vector3, 4>& q, Vector3 outward, bool walkable) {
    Add(q[0], q[1], q[2], outward, walkable);
    Add(q[0], q[2], q[3], outward, walkable);
  }

  void AddBox(const Box& box, bool walkable) {
    for (int axis = 0; axis < 3; ++axis) {
      // The two other axes span the face; for axis 2 they are 0 and 1.
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      for (const float side : {-1.0f, 1.0f}) {
        const Vector3 face = box.center + box.axes[axis] * (side * box.halfExtents[axis]);
        const Vector3 du = box.axes[u] * box.halfExtents[u];
        const Vector3 dv = box.axes[v] * box.halfExtents[v];
        AddQuad({face - du - dv, face + du - dv, face + du + dv, face - du + dv}, box.axes[axis] * side, walkable);
      }
    }
  }

  // An upright prism over a convex footprint: how round shapes are rasterised.
  void AddPrism(const NavMeshObstacle& prism, bool walkable) {
    const std::vector<Vector2>& f = prism.footprint;
    if (f.size() < 3) return;
    const auto at = [&](std::size_t i, float y) { return Vector3(f[i].x, y, f[i].y); };
    // Caps are fans around corner 0, which works because the outline is convex.
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      Add(at(0, prism.top), at(i, prism.top), at(i + 1, prism.top), Math::Up, walkable);
      Add(at(0, prism.bottom), at(i, prism.bottom), at(i + 1, prism.bottom), -Math::Up, walkable);
    }
    for (std::size_t i = 0; i < f.size(); ++i) {
      const std::size_t j = (i + 1) % f.size();
      const Vector2 edge = f[j] - f[i];
      const Vector3 outward(edge.y, 0.0f, -edge.x);  // right of a counter-clockwise edge
      AddQuad({at(i, prism.bottom), at(j, prism.bottom), at(j, prism.top), at(i, prism.top)}, outward, walkable);
    }
  }

 private:
  NavMeshSource& _source;
};

// Bounds that merely touch count as overlapping. In x and z the level reaches as far as its floors
// do.
bool SeesSlice(const Bounds& solid, const NavMeshSource& level) {
  const Bounds& slice = level.bounds;
  return solid.min.x <= slice.max.x && slice.min.x <= solid.max.x && solid.min.z <= slice.max.z &&
         slice.min.z <= solid.max.z && solid.min.y <= slice.max.y && slice.min.y <= solid.max.y;
}

}  // namespace

std::vector<NavMeshSource> CollectNavMeshSources(PhysicsWorld& physics, const NavMeshBuildSettings& settings) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<PhysicsWorld::Candidate> candidates;
  // Infinite bounds overlap everything, so the query lists the whole world.
  physics.QueryBounds(Bounds{Vector3(-kInfinity), Vector3(kInfinity)}, candidates);

  std::vector<Solid> solids;
  std::vector<std::size_t> floors;  // indices into solids
  for (const PhysicsWorld::Candidate& candidate : candidates) {
    if (candidate.body) continue;
    const bool walkable = candidate.collider->walkable;
    if (!walkable && candidate.trigger) continue;
    if (walkable) floors.push_back(solids.size());
    solids.push_back({candidate.shape, BoundsOf(candidate.shape), walkable});
  }
  // Lowest first; equal tops keep the colliders' registration order.
  std::stable_sort(floors.begin(), floors.end(),
                   [&](std::size_t a, std::size_t b) { return solids[a].bounds.max.y < solids[b].bounds.max.y; });

  std::vector<NavMeshSource> levels;
  std::vector<float> highestTop;  // per level
  for (const std::size_t index : floors) {
    const Bounds& bounds = solids[index].bounds;
    // Compared with the level's lowest top, not with the previous floor: with agentHeight 2, tops
    // at 0 and 1.5 share a level and 2.5 starts another.
    if (levels.empty() || bounds.max.y > levels.back().height + settings.agentHeight) {
      NavMeshSource& level = levels.emplace_back();
      level.height = bounds.max.y;
      level.bounds = bounds;
      highestTop.push_back(bounds.max.y);
      continue;
    }
    levels.back().bounds = levels.back().bounds.Union(bounds);
    highestTop.back() = std::max(highestTop.back(), bounds.max.y);
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    NavMeshSource& level = levels[i];
    // Until here y held the extent of the floors themselves; now it becomes the slice that
    // SeesSlice tests.
    level.bounds.min.y = level.height - settings.agentHeight;
    level.bounds.max.y = highestTop[i] + settings.agentHeight + settings.maxClimb;
    // The next level's floor is a ceiling here, never ground.
    if (i + 1 < levels.size()) {
      // With floors at 0 only, agentHeight 2 and maxClimb 0.4 the slice would end at 2.4; a next
      // level at 2.1 lowers that to 1.7. It never drops below maxClimb above this level's highest
      // floor.
      level.bounds.max.y = std::max(std::min(level.bounds.max.y, levels[i + 1].height - settings.maxClimb),
                                    highestTop[i] + settings.maxClimb);
    }

    TriangleSink sink(level);
    for (const Solid& solid : solids) {
      if (!SeesSlice(solid.bounds, level)) continue;
      if (const auto* box = std::get_if<Box>(&solid.shape)) {
        sink.AddBox(*box, solid.walkable);
        if (!solid.walkable) level.obstacles.push_back(FootprintOf(solid.shape));
        continue;
      }
      // One outline serves as prism and obstacle, so it may be moved away only after the prism is
      // written.
      NavMeshObstacle footprint = FootprintOf(solid.shape);
      sink.AddPrism(footprint, solid.walkable);
      if (!solid.walkable) level.obstacles.push_back(std::move(footprint));
    }
  }
  return levels;
}

}  // namespace Platform
