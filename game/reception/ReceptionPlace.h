#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GAME::Reception {

class ReceptionManager;

// The spot where a character works the cashier: any character with a bag
// (the player, a hired helper) staffs it while inside the volume.
class ReceptionPlace : public Platform::Component {
 public:
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<ReceptionPlace>& fields);

 private:
  Platform::Ref<ReceptionManager> _receptionManager;  // injected
};

}  // namespace GAME::Reception
