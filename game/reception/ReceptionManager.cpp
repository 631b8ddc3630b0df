/*
 * Serves the queue on a timer that runs only while the cashier is staffed. SetActiveStatus sets
 * the staffed flag; Update fills the timer, then asks the queue for its head, serves it and starts
 * over. _currentCustomer merely remembers the last answer, so it is fetched anew before use.
 * Payments take a separate path through ClientPays and touch neither the timer nor the flag.
 */
#include "game/reception/ReceptionManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/clients/Customer.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/reward/CoinReward.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::Reception {

namespace {
const Platform::ComponentRegistration<ReceptionManager> registration("ReceptionManager");

const Platform::StateReportRegistration report("cashier", [](const Platform::World& world, nlohmann::json& state) {
  const ReceptionManager* cashier = world.FindObjectOfType<ReceptionManager>();
  if (!cashier) return;
  const Clients::Customer* current = cashier->CurrentCustomer();
  state["cashier"] = {{"staffed", cashier->IsActive()},
                      {"timer", cashier->ServeTimer()},
                      {"currentCustomer", current ? nlohmann::json(current->gameObject().name()) : nlohmann::json()}};
});
}  // namespace

void ReceptionManager::Describe(Platform::ComponentFields<ReceptionManager>& fields) {
  fields.Inject("_tutorialManager", &ReceptionManager::_tutorialManager)
      .Inject("_receptionCustomerLine", &ReceptionManager::_receptionCustomerLine)
      .Field("canvasProgress", &ReceptionManager::canvasProgress)
      .Field("progressImage", &ReceptionManager::progressImage)
      .Field("timeServeClient", &ReceptionManager::timeServeClient)
      .Field("coinReward", &ReceptionManager::coinReward);
}

// Gives null without a queue, so callers have to test the result.
Clients::Customer* ReceptionManager::QueueHead() const {
  return _receptionCustomerLine ? _receptionCustomerLine->GetCurrentClient() : nullptr;
}

void ReceptionManager::Start() {
  if (canvasProgress) canvasProgress->SetActive(_isActive);
  StartSequence(DelayedLookUp());
}

// Update does not wait for this look-up; it only gives CurrentCustomer a value before the first
// service.
Platform::Sequence ReceptionManager::DelayedLookUp() {
  co_await Platform::Wait{LOOK_UP_DELAY};
  _currentCustomer = QueueHead();
}

void ReceptionManager::SetActiveStatus(bool flag) {
  // The saved level is read on each call and outranks the flag: at level 2 a call with false still
  // leaves the cashier staffed, while at level 0 or 1 the flag decides.
  _isActive = GetWorld().GetPrefs().GetInt(Basic::SaveKeyStrings::HIRE_STATUS_LEVEL) > 1 || flag;
  const char* value = _isActive ? "True" : "False";
  Platform::Log::Info(std::string("CASHIER - ") + value);
  Platform::Log::Info(value);
  if (canvasProgress) canvasProgress->SetActive(_isActive);
}

void ReceptionManager::ClientPays(std::int32_t money) {
  if (coinReward) coinReward->AddMoney(money);
  if (!_tutorialManager) return;
  // Both steps are offered on each payment; the tutorial manager decides what to do with them.
  _tutorialManager->NextStep(Tutorial::TutorialStepName::BuyCoffeeMachine, false);
  _tutorialManager->NextStep(Tutorial::TutorialStepName::ClearTable, false);
}

void ReceptionManager::Update() {
  if (!_isActive) return;  // the timer keeps its value
  // The timer fills without looking at the queue, so with timeServeClient 2.0 a cashier idle for
  // longer than 2 s serves the next arrival without a new wait.
  if (_tempTimerServeClient < timeServeClient) {
    _tempTimerServeClient += GetWorld().GetTime().deltaTime();
    if (progressImage) progressImage->SetFillAmount(_tempTimerServeClient / timeServeClient);
    return;
  }
  _currentCustomer = QueueHead();
  if (!_currentCustomer) return;  // full timer waits for the next head
  if (_currentCustomer->isClientReady) return;  // served, waiting for a table: holds the cashier
  _currentCustomer->ReadyGoToTable();
  // Serving can change the queue, so the head is read again; the timer restarts whether or not the
  // customer has left.
  _currentCustomer = QueueHead();
  _tempTimerServeClient = 0.0f;
}

}  // namespace GAME::Reception
