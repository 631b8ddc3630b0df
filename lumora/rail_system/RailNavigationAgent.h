#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "lumora/rail_system/RailNode.h"
#include "lumora/rail_system/RailRoute.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

class Rail;
class RailNavigationGrid;
class RailPointController;

// Called when a vehicle arrives; may be empty.
using RailNavigationCallback = std::function<void()>;

// The base of a rail vehicle: given a destination it finds its way through
// the rails of a navigation grid, drives its RailPointController (on the same
// object; one is added when missing) from rail to rail, brakes in front of
// other vehicles, waits in jams and calls back on arrival. A concrete vehicle
// supplies the grid.
//
// Per rail: before the decision (the probe has not reached the rail's end),
// decided (the next rail chosen and the probe running onto it), switched (the
// vehicle reached the end and started the next rail). At the end of a trip it
// rests at the end of its last rail, still registered there.
class RailNavigationAgent : public Platform::Component {
 public:
  float obstacleDetectRadius = 3.0f;   // [units] around the probe point, other vehicles count
  float nodeApproachDistance = 3.0f;   // [units] before a junction, vehicles around it count
  float obstacleDetectAngle = 90.0f;   // [degrees] half-angle of the forward cone

  // Raised true after each full second of waiting in a jam, false once when the way clears.
  Platform::Event<bool> OnStuckInJam;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts a trip from the junction nearest to the vehicle to the one nearest
  // to destination and places the vehicle at the start of the first rail. On
  // the last rail it brakes to a crawl when brakeOnEnd. When both junctions
  // are the same, the callback runs at once and the vehicle stays. Throws
  // std::runtime_error "no route" when no rail leads there (the vehicle then
  // finishes its rail and stays), std::logic_error without a grid.
  void SetDestination(Platform::Vector3 destination, bool brakeOnEnd, RailNavigationCallback callback);
  void SetMaxSpeed(float maxSpeed);
  void SetSpeedNoise(float value);
  float GetCurrentT() const;
  float GetCurrentSpeed() const;
  bool InJam() const { return _inJam; }

  // ---- What the vehicle is doing (reports and tests) ------------------------
  Rail* CurrentRail() const { return _currentRail.Get(); }
  // The trip ended: the vehicle rests at the end of its last rail.
  bool HasArrived() const;
  // Every rail it has started on, in order.
  const std::vector<const Rail*>& RailHistory() const { return _railHistory; }

  static void Describe(Platform::ComponentFields<RailNavigationAgent>& fields);

 protected:
  // The grid the vehicle drives on; asked once, on creation.
  virtual RailNavigationGrid* GetNavigationGrid() = 0;

 private:
  void DecideNextRail();
  void SwitchToRail();
  void StartMovementOnRail(Rail& rail);
  bool ApproachingRailNode(const RailNode*& node) const;
  bool HaveObstacles() const;
  Platform::Sequence WaitingInJam();
  RailNavigationGrid& Grid() const;

  Platform::Ref<RailNavigationGrid> _navigationGrid;
  Platform::Ref<RailPointController> _railPointController;
  // The trip: its two ends and the grid's route between them.
  std::shared_ptr<const RailNode> _startNode;
  std::shared_ptr<const RailNode> _endNode;
  RailRoute _routeRails;
  std::shared_ptr<const RailNode> _currentNode;  // where the last decision was made
  std::shared_ptr<const RailNode> _nextNode;     // at the end of _nextRail
  Platform::Ref<Rail> _currentRail;
  Platform::Ref<Rail> _nextRail;  // == _currentRail until decided; empty at the end of the trip
  bool _endOfTrack = false;
  bool _inJam = false;
  bool _brakeOnEnd = false;
  RailNavigationCallback _callback;
  // Keys of the rails it registered on, never dereferenced (a rail may be gone).
  std::vector<const Rail*> _railHistory;
};

}  // namespace Lumora::RailSystem
