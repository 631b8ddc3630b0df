#pragma once

#include <cstdint>
#include <vector>

#include "game/floors/FloorContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace Platform {
class Animator;
}
namespace GAME::Player {
class PlayerMediator;
}

namespace GAME::Floors {

// Moves the player between the café's floors behind a loading screen and
// switches what each floor shows. The floor is not stored: every start-up
// begins on floor 0 with the scene's arrangement. A service of the scene
// container (inject it as Ref<FloorSwitcherManager>).
class FloorSwitcherManager : public Platform::Component {
 public:
  static constexpr float LOADING_WAIT = 1.0f;  // [s] before the move, and again before movement returns

  Platform::Ref<Platform::Animator> loadingScreen;  // trigger "show"; set in the scene
  std::int32_t triggeredID = 0;                     // the floor being entered
  std::int32_t current = 0;                         // the floor the player is on
  std::vector<FloorContainer> floorContainers;      // index = floor id; set in the scene

  // The player left a trigger leading to floor id. Leaving through the
  // trigger of the floor it is on switches that floor's objects back at once
  // and counts the floor down; any other floor freezes movement, shows the
  // loading screen, and after 1 s places the player at the floor's spawn
  // point and switches both floors' objects; movement returns 1 s later.
  void SwitcherLoader(std::int32_t id);
  // Toggles floor 1's objects in place: the first call hides its
  // disableObjects and shows its showObjects, the next reverses it.
  void SwitchFirstFloor();

  bool IsSwitching() const { return _isSwitching; }
  bool FirstFloorToggled() const { return _isActive; }

  static void Describe(Platform::ComponentFields<FloorSwitcherManager>& fields);

 private:
  Platform::Sequence Switching();
  // The container of floor id, or nullptr (logged) when the scene has none.
  FloorContainer* Container(std::int32_t id);
  void FreezePlayer(bool frozen);

  Platform::Ref<Player::PlayerMediator> _playerMediator;  // injected
  bool _isActive = false;     // state of the floor-1 toggle
  bool _isSwitching = false;  // between the loading screen and the player's release
};

}  // namespace GAME::Floors
