#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/warehouse/ItemHandOver.h"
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
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Player {

class CharacterAnimator;
class CharacterMechanics;

// The stack of items on a character's back, for the player and every hired
// helper. Items come in from storage places and tables and leave into the
// receivers whose trigger volumes the character stands in (receive-only
// storage places, machine input hubs, ovens, the trash bin), one at a time at
// each receiver's pace. Every hand-over re-parents the item at once and lets
// its visual fly there. Nothing of the bag persists.
class PlayerBag : public Platform::Component, public Warehouse::IItemCarrier {
 public:
  Platform::Ref<Platform::Transform> playerBagTransformPoint;  // where the stack sits on the back; set in the scene
  Platform::Ref<Platform::GameObject> maxCapacityUI;           // the full-bag marker; set in the scene
  bool animateStack = false;                                   // the stack sways while the character turns
  Platform::Ref<AI::AIHelper> aIHelper;                        // set on a hired helper's bag only

  // Puts an item on top of the stack with the pick-up hop. Does not check the
  // capacity: the callers do (a storage place hands items while ItemCounter()
  // <= Capacity(), so the player ends up carrying 5).
  void AddResourceItem(Resources::ResourceItem& resourceItem) override;
  // The pick-up itself; bagId has no effect.
  void AddItemInBag(Resources::ResourceItem& item, std::int32_t bagId);
  // Capacity = value, or 0 on a hired helper's bag.
  void UpdateMaxCapacity(std::int32_t value);
  // Shows or hides the stack (hidden while the character works at a table).
  void BagStatus(bool status);

  std::int32_t ItemCounter() const override { return static_cast<std::int32_t>(_resourceItems.size()); }
  std::int32_t Capacity() const override { return _capacity; }
  // Carried items, index 0 at the bottom.
  const std::vector<Platform::Ref<Resources::ResourceItem>>& ResourceItems() const { return _resourceItems; }
  const Platform::GameObject& CarrierObject() const override { return gameObject(); }
  Resources::ResourceItem* GetResourceItem(Basic::ResourceList resourceType) const override;
  Resources::ResourceItem* TopItem() const override;
  void ReleaseItem(Resources::ResourceItem& item, const Platform::GameObject& receiver) override;
  void RunOnCarrier(Platform::Sequence sequence) override { StartSequence(std::move(sequence)); }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<PlayerBag>& fields);

 private:
  static constexpr std::int32_t PLAYER_CAPACITY = 4;
  static constexpr float ITEM_SPACING = 0.2f;        // [units] between two carried items
  static constexpr float SWAY_GAIN = 0.0011f;        // amplitude per degree turned
  static constexpr float SWAY_MAX = 0.2f;            // amplitude limit
  static constexpr float SWAY_DECAY = 0.2f;          // amplitude lost per second
  static constexpr float SWAY_SPEED = 8.0f;          // [rad/s] phase speed
  static constexpr float SWAY_LAG = 0.2f;            // [rad] phase lag per item

  // A give-away running: to which receiver, at which turn and pace.
  struct GiveAway {
    int turn;
    float pace;  // [s]
    Platform::Ref<Warehouse::IItemReceiver> receiver;
    std::size_t cursor = 0;  // the receiver's, kept from step to step
  };

  void StartGiveAway(Warehouse::IItemReceiver& receiver);
  void EndGiveAway(int turn);
  // Runs the steps due this frame; ends the give-aways that are done.
  void GiveAwayItems(float dt);
  // The shared countdown: true when spent (and then reset to pace [s]),
  // otherwise counted down by dt.
  bool GiveAwayDue(float pace, float dt);
  void AnimateItemsStack();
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
  std::vector<GiveAway> _giveAways;  // running, in turn order
  float _tempTimerGetItem = 0.0f;   // [s] countdown shared by all give-aways
  float _phase = 0.0f;    // [rad] sway phase, 0 … 2π
  float _animAmp = 0.0f;  // sway amplitude, 0 … SWAY_MAX
  Platform::Ref<CharacterMechanics> _characterMechanics;  // on this object, from Start; may be absent
};

}  // namespace GAME::Player
