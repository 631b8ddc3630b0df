#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
}
namespace GAME::Clients {
class Customer;
class ReceptionCustomerLine;
}  // namespace GAME::Clients
namespace GAME::Reward {
class CoinReward;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Reception {

// The cashier: serves the head of the cashier queue one customer at a time
// while it is staffed (a character with a bag stands in its zone, or a
// cashier is hired: "Hire_StatusLevel" above 1). A serve timer fills the
// progress display; when it is full the head is served and the queue decides
// whether it leaves or sits. Payments become coins in the coin pile.
class ReceptionManager : public Platform::Component {
 public:
  Platform::Ref<Platform::GameObject> canvasProgress;  // shown exactly while staffed
  Platform::Ref<Platform::Image> progressImage;        // fill = serve timer / timeServeClient
  float timeServeClient = 2.0f;  // [s] to serve one customer [> 0]
  Platform::Ref<Reward::CoinReward> coinReward;  // receives the payments

  // Staffed = hired cashier or flag. Logs "CASHIER - True" or "CASHIER - False"
  // and then the value alone, and shows or hides the progress display.
  void SetActiveStatus(bool flag);
  // A customer's payment: one coin per unit into the coin pile; then the
  // tutorial may move on to buying the coffee machine or clearing a table.
  void ClientPays(std::int32_t money);

  bool IsActive() const { return _isActive; }
  float ServeTimer() const { return _tempTimerServeClient; }
  Clients::Customer* CurrentCustomer() const { return _currentCustomer.Get(); }

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<ReceptionManager>& fields);

 private:
  static constexpr float LOOK_UP_DELAY = 5.0f;  // [s] before the first look at the queue

  Platform::Sequence DelayedLookUp();
  Clients::Customer* QueueHead() const;

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;              // injected
  Platform::Ref<Clients::ReceptionCustomerLine> _receptionCustomerLine;  // injected
  Platform::Ref<Clients::Customer> _currentCustomer;  // the head at the last look-up
  bool _isActive = false;
  float _tempTimerServeClient = 0.0f;  // [s] serve timer; not persisted
};

}  // namespace GAME::Reception
