#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"

namespace GAME::AI {
class AIHelper;
}
namespace GAME::Audio {
class AudioManager;
}
namespace GAME::Production {
class OvenMachine;
}
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Scripts::Warehouse {
class WarehouseWrapper;
}
namespace GAME::Tutorial {
class TutorialManager;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Player {

class CharacterAnimator;
class CharacterMechanics;

// The stack of items on a character's back, for the player and every hired
// helper. Items come in from storage places and tables and leave into
// receive-only storage places, machine input hubs, ovens and the trash bin,
// one at a time at a fixed pace, chosen by the trigger volumes the character
// stands in. Every hand-over re-parents the item at once and lets its visual
// fly there. Nothing of the bag persists.
class PlayerBag : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> playerBagTransformPoint;  // where the stack sits on the back; set in the scene
  Platform::Ref<Platform::GameObject> maxCapacityUI;           // the full-bag marker; set in the scene
  bool animateStack = false;                                   // the stack sways while the character turns
  Platform::Ref<AI::AIHelper> aIHelper;                        // set on a hired helper's bag only

  // Puts an item on top of the stack with the pick-up hop. Does not check the
  // capacity: the callers do (a storage place hands items while ItemCounter()
  // <= Capacity(), so the player ends up carrying 5).
  void AddResourceItem(Resources::ResourceItem& resourceItem);
  // The pick-up itself; bagId has no effect.
  void AddItemInBag(Resources::ResourceItem& item, std::int32_t bagId);
  // Capacity = value, or 0 on a hired helper's bag.
  void UpdateMaxCapacity(std::int32_t value);
  // Shows or hides the stack (hidden while the character works at a table).
  void BagStatus(bool status);

  std::int32_t ItemCounter() const { return static_cast<std::int32_t>(_resourceItems.size()); }
  std::int32_t Capacity() const { return _capacity; }
  // Carried items, index 0 at the bottom.
  const std::vector<Platform::Ref<Resources::ResourceItem>>& ResourceItems() const { return _resourceItems; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<PlayerBag>& fields);

 private:
  static constexpr std::int32_t PLAYER_CAPACITY = 4;
  static constexpr float ITEM_SPACING = 0.2f;        // [units] between two carried items
  static constexpr float GIVE_AWAY_PACE = 0.2f;      // [s] between two give-aways to a place
  static constexpr float TRASH_PACE = 0.05f;         // [s] between two throws into the bin
  static constexpr float TRASH_DESTROY_DELAY = 0.3f;  // [s] lets the throw finish
  static constexpr float MACHINE_START_DELAY = 2.0f;  // [s] after entering a hub until its machine loads
  static constexpr float SWAY_GAIN = 0.0011f;        // amplitude per degree turned
  static constexpr float SWAY_MAX = 0.2f;            // amplitude limit
  static constexpr float SWAY_DECAY = 0.2f;          // amplitude lost per second
  static constexpr float SWAY_SPEED = 8.0f;          // [rad/s] phase speed
  static constexpr float SWAY_LAG = 0.2f;            // [rad] phase lag per item

  // The shared countdown: true when spent (and then reset to pace [s]),
  // otherwise counted down by dt.
  bool GiveAwayDue(float pace, float dt);
  void GiveAwayItemToWarehouse();
  void GiveAwayItemToWarehouseWrapper();
  void GiveAwayItemToOvenMachine();
  void GiveItemToTrashBag();
  // Asks the hub's machine to load 2 s later, even if the character has left.
  Platform::Sequence DelayResourceMachineStart(Platform::Ref<Scripts::Warehouse::WarehouseWrapper> warehouseWrapper);
  void AnimateItemsStack();
  // The bottom-most carried item of that kind, or nullptr.
  Resources::ResourceItem* GetResourceItem(Basic::ResourceList resourceType) const;
  // Removes the entry of item and closes the gap without animation.
  void RemoveFromStack(Resources::ResourceItem& item);
  void RepositionItem();
  void CheckMaxCapacity();
  void SetCarrying(bool status);
  // Forgets items destroyed by others while carried.
  void DropDestroyedItems();

  Platform::Ref<Audio::AudioManager> _audioManager;        // injected
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  std::vector<Platform::Ref<Resources::ResourceItem>> _resourceItems;  // 0 at the bottom
  std::int32_t _capacity = 0;
  Platform::Ref<CharacterAnimator> _characterAnimator;  // on this object, from Start; may be absent
  Platform::Ref<Warehouse::WarehousePlace> _advancedWarehouse;  // the receive-only place being filled
  Platform::Ref<Scripts::Warehouse::WarehouseWrapper> _warehouseWrapper;  // the machine hub being filled
  Platform::Ref<Production::OvenMachine> _ovenMachine;               // the oven being filled
  Platform::Ref<Platform::Transform> _trashTransform;           // the bin being filled
  bool _isGiveItemToAdvancedWarehouseActive = false;
  bool _isGiveItemToWarehouseWrapperActive = false;
  bool _isGiveItemToTrashBag = false;
  bool _isGiveItemToOvenMachine = false;
  float _tempTimerGetItem = 0.0f;  // [s] countdown shared by all give-aways
  std::size_t _currentItemNumber = 0;  // the hub's input place being served
  // What the current receive-only place or oven takes; whichever was entered last.
  Basic::ResourceList _acceptableResources = Basic::ResourceList::FlourSack;
  float _phase = 0.0f;    // [rad] sway phase, 0 … 2π
  float _animAmp = 0.0f;  // sway amplitude, 0 … SWAY_MAX
  Platform::Ref<CharacterMechanics> _characterMechanics;  // on this object, from Start; may be absent
};

}  // namespace GAME::Player
