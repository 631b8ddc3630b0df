#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Platform {

template <class T>
class ComponentFields;

// Walks its own object over the navigation mesh of the floor level it stands
// on. The world's NavigationWorld moves every agent once a frame, after the
// Updates and timed sequences and before the LateUpdates: it sets the
// object's position (and, with updateRotation, its heading) from the crowd.
// Agents steer around each other; an agent that stands (no destination,
// arrived, stopped) costs the crowd nothing but being in the way of others.
//
// The object may also be placed by game code (sat on a chair): the agent
// notices at the next navigation update and goes on from the mesh point
// nearest to where the object now is; standing, it leaves the object there.
class NavMeshAgent : public Component {
 public:
  // ---- Scene fields ----------------------------------------------------------
  float speed = 3.5f;             // [units/s, ≥ 0] top speed
  float acceleration = 8.0f;      // [units/s², ≥ 0] how fast it speeds up and brakes
  float angularSpeed = 360.0f;    // [degrees/s, ≥ 0] turning rate toward its motion
  float stoppingDistance = 0.0f;  // [units, ≥ 0] it stops once its path to the destination is this short
  float radius = 0.4f;            // [units, > 0] kept clear of other agents
  float height = 2.0f;            // [units, > 0] agents on different floors do not meet
  bool updateRotation = true;     // turn the object toward its motion (about y only)

  static void Describe(ComponentFields<NavMeshAgent>& fields);

  // ---- Steering --------------------------------------------------------------
  // Sends the agent to target, taken onto the mesh of its level within the
  // search distance (NavMeshBuildSettings::snapDistance). A target inside a
  // solid collider, too far from the mesh, or not joined to where the agent
  // stands is unreachable: the agent stops where it is, its destination is
  // cleared, it returns false and logs a warning (once for the same target).
  // Asked before the meshes are built (during a scene load), the target is
  // kept and checked when they are; the call returns true.
  bool SetDestination(Vector3 target);
  // Where it walks to, on the mesh; its own position when it has no destination.
  Vector3 destination() const;
  // [units/s] Its velocity as the crowd moved it last; zero while it stands.
  Vector3 velocity() const;
  // [units] Length of its path to the destination. Infinite while the path is
  // pending; at most stoppingDistance once arrived (0 when stoppingDistance is
  // below 5 cm: it is then put exactly on its destination); 0 without a destination.
  float remainingDistance() const;
  // Whether it follows a computed path (also while stopped on the way); false
  // once arrived and without a destination.
  bool hasPath() const;
  // Whether its destination is asked for and its path not yet computed.
  bool pathPending() const;
  bool isStopped() const { return _stopped; }
  // Stands still at once and keeps its destination; SetDestination still
  // takes new ones, walked to after Resume.
  void Stop();
  void Resume();
  // Moves the agent and its object to the mesh point nearest to position (any
  // floor level) and clears its destination. False, and nothing moves, when
  // no mesh lies within the search distance.
  bool Warp(Vector3 position);
  // Whether it stands on a navigation mesh (false before the meshes are built
  // and where none lies near).
  bool isOnNavMesh() const { return InCrowd(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  // Where the agent is, as Component::Stage is for a component: each move
  // between them happens in NavigationWorld.
  enum class Motion : std::uint8_t {
    Off,       // not listed with the navigation world (switched off)
    Unplaced,  // listed, in no crowd (no mesh yet, or none near)
    Standing,  // parked in its level's crowd: others steer around it, it does nothing
    Walking,   // steered by its level's crowd
  };
  // What it was asked to do; it may be stopped on its way.
  enum class Goal : std::uint8_t {
    None,
    Unchecked,   // asked before the meshes were built
    Planning,    // on its way, its path asked for and not yet computed
    Travelling,  // on its way along a computed path
    Arrived,
  };
  // The fields the crowd was last given, to notice edits.
  struct CrowdShape {
    float speed = 0.0f;
    float acceleration = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;
    bool operator==(const CrowdShape&) const = default;
  };

  bool InCrowd() const { return _motion == Motion::Standing || _motion == Motion::Walking; }
  bool OnItsWay() const { return _goal == Goal::Planning || _goal == Goal::Travelling; }

  Motion _motion = Motion::Off;
  Goal _goal = Goal::None;
  bool _stopped = false;  // Stop was asked for, and no Resume since; whatever the goal
  bool _avoiding = true;  // the crowd's setting: steers around others, not on its final approach
  int _level = -1;       // its level's index in the navigation world while placed
  int _crowdIndex = -1;  // its slot in that level's crowd while placed
  Vector3 _requested{0.0f};    // the destination as asked for
  Vector3 _destination{0.0f};  // on the mesh
  std::uint64_t _destinationPolygon = 0;
  Vector3 _velocity{0.0f};
  // The crowd's figure is exact near the end of the path only; further away
  // the full length is worked out when asked.
  mutable float _remaining = 0.0f;
  mutable bool _remainingExact = true;
  std::uint64_t _poseVersion = 0;  // the transform's version when navigation last placed or saw it
  CrowdShape _crowdShape;
  std::optional<Vector3> _unreachableLogged;
  bool _offMeshLogged = false;
  bool _inactiveLogged = false;
};

}  // namespace Platform
