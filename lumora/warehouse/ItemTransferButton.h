#pragma once

#include "lumora/idle_arcade/ImageProgressUI.h"
#include "lumora/idle_arcade/TimerProcessButton.h"
#include "lumora/warehouse/FlyingItemPlace.h"
#include "platform/physics/CharacterController.h"

namespace Lumora::Warehouse {

// A floor zone between two item places: after a character has stood in it
// for a second, the items of one place fly over to the other, one every
// 0.1 s, while the character stays and items are left.
class ItemTransferButton
    : public IdleArcade::TimerProcessButton<Platform::CharacterController, IdleArcade::ImageProgressUI, FlyingItemPlace> {
 public:
  Platform::Ref<FlyingItemPlace> from;
  Platform::Ref<FlyingItemPlace> to;

  static void Describe(Platform::ComponentFields<ItemTransferButton>& fields);

 protected:
  // The place the items leave; nullptr (no process) when either place is missing.
  FlyingItemPlace* DoAction(Platform::CharacterController& other) override;
  // Moves the top item over; false once the source is empty.
  bool DoProcess(FlyingItemPlace& target) override;
};

}  // namespace Lumora::Warehouse
