/*
 * Moves the player between floors and shows or hides the objects each floor lists. SwitcherLoader
 * either undoes the current floor at once or freezes the player and starts the Switching sequence,
 * which does the move between two waits. triggeredID carries the target into that sequence, and
 * current keeps naming the floor being left until both floors' objects are switched.
 * SwitchFirstFloor works apart from this, with its own flag.
 */
#include "game/floors/FloorSwitcherManager.h"

#include <string>

#include "game/basic/SceneObjects.h"
#include "game/player/PlayerMediator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Floors {

namespace {
const Platform::ComponentRegistration<FloorSwitcherManager> registration("FloorSwitcherManager");

const int Show = Platform::Animator::StringToHash("show");

// The floor the player is on and whether a switch runs, for --dump-state.
const Platform::StateReportRegistration report("floors", [](const Platform::World& world, nlohmann::json& state) {
  const FloorSwitcherManager* floors = world.FindObjectOfType<FloorSwitcherManager>();
  if (!floors) return;
  state["floors"] = {{"current", floors->current},
                     {"switching", floors->IsSwitching()},
                     {"firstFloorToggled", floors->FirstFloorToggled()},
                     {"floorCount", floors->floorContainers.size()}};
});
}  // namespace

void FloorSwitcherManager::Describe(Platform::ComponentFields<FloorSwitcherManager>& fields) {
  fields.Inject("_playerMediator", &FloorSwitcherManager::_playerMediator)
      .Field("loadingScreen", &FloorSwitcherManager::loadingScreen)
      .Field("floorContainers", &FloorSwitcherManager::floorContainers);
}

FloorContainer* FloorSwitcherManager::Container(std::int32_t id) {
  if (id >= 0 && id < static_cast<std::int32_t>(floorContainers.size())) {
    return &floorContainers[static_cast<std::size_t>(id)];
  }
  Platform::Log::ComponentError(*this, "No floorContainers/" + std::to_string(id),
                                "ask for 0 … " + std::to_string(floorContainers.size()) +
                                    " - 1, one per floorContainers entry in the scene");
  return nullptr;
}

void FloorSwitcherManager::SwitcherLoader(std::int32_t id) {
  FloorContainer* entered = Container(id);
  if (!entered) return;
  // Walking back out through the current floor's own trigger needs no loading screen or move. On
  // floor 1 this restores floor 1's objects and makes current 0; on floor 0 it makes current -1,
  // which Switching allows for.
  if (id == current) {
    Basic::SetObjectsActive(entered->disableObjects, true);
    Basic::SetObjectsActive(entered->showObjects, false);
    --current;
    return;
  }
  FreezePlayer(true);
  triggeredID = id;
  if (loadingScreen) loadingScreen->SetTrigger(Show);
  StartSequence(Switching());
}

Platform::Sequence FloorSwitcherManager::Switching() {
  _isSwitching = true;
  co_await Platform::Wait{LOADING_WAIT};
  // Looked up again after the wait, because only the id is kept. If there is no such floor the
  // move is skipped, but the sequence still runs on and gives movement back.
  if (FloorContainer* entered = Container(triggeredID)) {
    if (_playerMediator && _playerMediator->playerTransform && entered->spawnPoint) {
      _playerMediator->playerTransform->SetPosition(entered->spawnPoint->position());
    }
    Basic::SetObjectsActive(entered->disableObjects, false);
    Basic::SetObjectsActive(entered->showObjects, true);
  }
  // A floor counted below 0 (walked back out of floor 0's own trigger) has no objects to restore.
  if (current >= 0 && current < static_cast<std::int32_t>(floorContainers.size())) {
    // Runs after the entered floor's lists, so an object named by both floors ends up as the floor
    // being left sets it.
    FloorContainer& left = floorContainers[static_cast<std::size_t>(current)];
    Basic::SetObjectsActive(left.disableObjects, true);
    Basic::SetObjectsActive(left.showObjects, false);
  }
  // Set only now, because the block above needs the old value to find the floor being left.
  current = triggeredID;
  co_await Platform::Wait{LOADING_WAIT};
  FreezePlayer(false);
  _isSwitching = false;
}

void FloorSwitcherManager::FreezePlayer(bool frozen) {
  // Only the movement component is switched off, so Switching can still place the player while
  // frozen.
  if (_playerMediator && _playerMediator->characterMechanics) _playerMediator->characterMechanics->SetEnabled(!frozen);
}

void FloorSwitcherManager::SwitchFirstFloor() {
  FloorContainer* first = Container(1);
  if (!first) return;
  // Flipped first, so both lists follow the new state: the first call makes it true, hiding
  // disableObjects and showing showObjects.
  _isActive = !_isActive;
  Basic::SetObjectsActive(first->disableObjects, !_isActive);
  Basic::SetObjectsActive(first->showObjects, _isActive);
}

}  // namespace GAME::Floors
