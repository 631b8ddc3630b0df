#pragma once

#include <cstddef>

#include "game/warehouse/ItemHandOver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GAME::Audio {
class AudioManager;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Warehouse {

// Marks a trigger volume as the trash bin: a bag entering it with anything
// on it throws its whole stack in, top first, whatever the kinds, one item
// every 0.05 s; leaving the volume does not stop it.
class TrashBag : public Platform::Component, public IItemReceiver {
 public:
  static constexpr int HAND_OVER_TURN = 40;
  static constexpr float HAND_OVER_PACE = 0.05f;   // [s] between two throws
  static constexpr float DESTROY_DELAY = 0.3f;     // [s] lets the throw finish

  int HandOverTurn() const override { return HAND_OVER_TURN; }
  float HandOverPace() const override { return HAND_OVER_PACE; }
  bool CarrierEntered(IItemCarrier& carrier) override { return carrier.ItemCounter() > 0; }
  bool TakeItem(IItemCarrier& carrier, std::size_t& cursor) override;
  bool EndsWhenLeft() const override { return false; }

  static void Describe(Platform::ComponentFields<TrashBag>& fields);

 private:
  Platform::Ref<Audio::AudioManager> _audioManager;           // injected
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Warehouse
