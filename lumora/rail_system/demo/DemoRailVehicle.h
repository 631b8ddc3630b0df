#pragma once

#include "lumora/rail_system/RailNavigationAgent.h"
#include "lumora/rail_system/RailNavigationGrid.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::RailSystem::Demo {

// The example vehicle of the rail demo, and the pattern for a game's own: it
// names its grid and, from its first frame on, drives to one junction of the
// grid after another, each drawn from the world's seeded random numbers. The
// next trip starts in the frame after an arrival, never from inside it: an
// arrival can come at once (a destination whose nearest junction is the
// vehicle's own), and trips started from arrivals would nest without end.
// While stuck in a jam its label says for how long.
class DemoRailVehicle : public RailNavigationAgent {
 public:
  Platform::Ref<RailNavigationGrid> navigationGrid;  // the first grid of the scene when unset
  bool brakeOnArrival = true;                         // crawl in on the last rail of each trip
  Platform::Ref<Platform::TextLabel> stuckLabel;      // optional: "stuck 3 s" while waiting

  int Trips() const { return _trips; }                // trips completed
  int StuckReports() const { return _stuckReports; }  // full seconds spent waiting in jams

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<DemoRailVehicle>& fields);

 protected:
  RailNavigationGrid* GetNavigationGrid() override;

 private:
  void DriveToRandomJunction();
  void OnStuck(bool stuck);

  Platform::Subscription _stuckSubscription;
  int _trips = 0;
  int _stuckReports = 0;
  int _secondsStuck = 0;  // in the current jam
  bool _tripDue = false;  // arrived: the next trip starts in the next frame
};

}  // namespace Lumora::RailSystem::Demo
