#pragma once

#include <cstdint>
#include <vector>

#include "game/ai/AIStep.h"
#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {
class NavMeshAgent;
}
namespace GAME::Areas {
class WorkAreaManager;
}
namespace GAME::Basic {
class PlayerData;
}
namespace GAME::BuyableObject {
class BuyableObjectManager;
}
namespace GAME::Player {
class CharacterAnimator;
class PlayerBag;
}  // namespace GAME::Player
namespace GAME::Tables {
class TablesManager;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::AI {

// A hired helper character: walks its route with the navigation agent on its
// object and waits at every stop. It knows nothing of what it carries: the
// storage places, machines, tables and the bin it visits serve the bag on its
// object as they serve the player's (its presence makes that bag a helper's:
// capacity 0, one item per visit, no haptics).
//
//   Cooker: warehouse (6 s), trayWarehouse (2 s), target (2 s) of each step;
//   Porter: warehouse, target (6 s each);
//   Waiter: the first step's warehouse, the first dirty bought table (6 s each).
//
// The route moves on to the next step after its last stop is chosen; a step
// whose requiredLevel the work area has not passed sends it back to step 0.
// Nothing of it is stored: after a restart it begins at step 0, first stop.
//
// Its injected fields must be filled before its first frame even when the
// character is switched on by a purchase: such a character carries a
// PrefabComponentContainer as its first component.
class AIHelper : public Platform::Component {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.2f;  // [units] within this the helper counts as arrived
  static constexpr float LONG_WAIT = 6.0f;         // [s]
  static constexpr float SHORT_WAIT = 2.0f;        // [s] a cook's at its tray storage and target

  Basic::AIType aiType = Basic::AIType::Cooker;  // the routine; set in the scene
  std::vector<AIStep> aiStep;                     // the route, at least one step; set in the scene
  Platform::Ref<BuyableObject::BuyableObjectManager> _buyableObjectManager;  // set in the scene; not read
  Platform::Ref<Warehouse::WarehousePlace> _warehouse;                       // set in the scene; not read

  // ---- State, for tests and the state dump -----------------------------------
  std::int32_t StepCount() const { return _stepCount; }
  std::int32_t ProgressStep() const { return _progressStep; }
  bool IsProgress() const { return _isProgress; }
  float WaitTime() const { return _timer; }  // [s] the wait at the current stop
  // The stop it was last sent to; nullptr before the first or while a waiter finds no dirty table.
  Platform::Transform* CurrentStop() const { return _stop.Get(); }

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<AIHelper>& fields);

 private:
  // Chooses the next stop and sends the agent there, then moves the route on.
  void NextStep();
  Platform::Transform* ChooseStop(const AIStep& step);
  void AdvanceRoute();
  std::int32_t WorkAreaLevel() const;

  Platform::Ref<Areas::WorkAreaManager> _workAreaManager;  // injected
  Platform::Ref<Basic::PlayerData> _playerData;            // injected; not read
  Platform::Ref<Tables::TablesManager> _tablesManager;     // injected
  Platform::Ref<Player::CharacterAnimator> _characterAnimator;  // on this object, from Start
  Platform::Ref<Player::PlayerBag> _playerBag;                  // on this object, from Start
  Platform::Ref<Platform::NavMeshAgent> _agent;                 // on this object, from Start
  Platform::Ref<Platform::Transform> _stop;
  std::int32_t _stepCount = 0;
  float _timer = LONG_WAIT;  // [s] how long to wait at the current stop
  float _tempTimer = 0.0f;   // [s] waited there so far
  std::int32_t _progressStep = 0;  // a cook's next stop: 0 warehouse, 1 tray storage, 2 target
  bool _isProgress = false;        // a porter's or waiter's next stop: false the first, true the second
};

}  // namespace GAME::AI
