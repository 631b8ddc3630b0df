/*
 * Drives a helper character around its route as a small state machine. Start looks up the sibling
 * components and picks the first stop; from then on Update waits until the agent has arrived,
 * counts the waiting time and calls NextStep. NextStep asks ChooseStop for the place to go, sends
 * the agent there and lets AdvanceRoute move to another route step once the last stop of the
 * current one has been chosen. The position in the routine lives in _stepCount plus _progressStep
 * for a cook, or _isProgress for a porter or waiter.
 */
#include "game/ai/AIHelper.h"

#include <string>

#include "game/areas/WorkAreaManager.h"
#include "game/basic/PlayerData.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBag.h"
#include "game/resources/ResourceItem.h"
#include "game/tables/TablesManager.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::AI {

namespace {
const Platform::ComponentRegistration<AIHelper> registration("AIHelper");

// Hashed once here so that Update need not hash the name every frame.
const int Run = Platform::Animator::StringToHash("run");

// Every working helper: its routine, route step, the stop it heads for or
// waits at, and what it carries, for --dump-state.
const Platform::StateReportRegistration report("helpers", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json helpers = nlohmann::json::array();
  for (const AIHelper* helper : world.FindObjectsOfType<AIHelper>()) {
    nlohmann::json bag = nlohmann::json::array();
    if (const auto* playerBag = helper->GetComponent<Player::PlayerBag>()) {
      for (const auto& item : playerBag->ResourceItems()) {
        if (item) bag.push_back(Basic::NameOf(item->resourceType));
      }
    }
    // Null until a first stop has been set, which the dump shows as a JSON null.
    const Platform::Transform* stop = helper->CurrentStop();
    const Platform::Vector3 at = helper->transform().position();
    helpers.push_back({{"name", helper->gameObject().name()},
                       {"type", std::string(Platform::EnumName(helper->aiType))},
                       {"step", helper->StepCount()},
                       {"stop", stop ? nlohmann::json(stop->gameObject().name()) : nlohmann::json()},
                       {"position", {at.x, at.y, at.z}},
                       {"bag", std::move(bag)}});
  }
  state["helpers"] = std::move(helpers);
});
}  // namespace

void AIHelper::Describe(Platform::ComponentFields<AIHelper>& fields) {
  fields.Inject("_workAreaManager", &AIHelper::_workAreaManager)
      .Inject("_playerData", &AIHelper::_playerData)
      .Inject("_tablesManager", &AIHelper::_tablesManager)
      .Field("aiType", &AIHelper::aiType)
      .Field("aiStep", &AIHelper::aiStep)
      .Field("_buyableObjectManager", &AIHelper::_buyableObjectManager)
      .Field("_warehouse", &AIHelper::_warehouse);
}

void AIHelper::Start() {
  // These lookups must precede NextStep at the end, which needs the agent to set the first
  // destination.
  _agent = GetComponent<Platform::NavMeshAgent>();
  _playerBag = GetComponent<Player::PlayerBag>();
  _characterAnimator = GetComponent<Player::CharacterAnimator>();
  const std::string where = "AIHelper on '" + gameObject().name() + "'";
  if (!_agent) Platform::Log::ComponentError(*this, "It stays where it is", "add a NavMeshAgent to its object");
  // Only logged, not fatal: NextStep returns at once on an empty route.
  if (aiStep.empty()) Platform::Log::ComponentError(*this, "No route", "give aiStep at least one step in the scene");
  // A character switched on after the scene loaded is filled by its own container.
  const char* fill =
      " (the scene needs one; a character switched on later also needs a PrefabComponentContainer as its first "
      "component)";
  if (!_workAreaManager) Platform::Log::Warning(where + " has no WorkAreaManager: it keeps to route step 0" + fill);
  if (!_tablesManager && aiType == Basic::AIType::Waiter) {
    Platform::Log::Warning(where + " has no TablesManager: it finds no dirty table" + fill);
  }
  NextStep();
}

void AIHelper::Update() {
  if (!_agent) return;
  // Runs before the arrival check below, otherwise the run flag would stay set while the helper
  // stands waiting.
  if (_characterAnimator && _characterAnimator->animator) {
    _characterAnimator->animator->SetBool(Run, glm::length(_agent->velocity()) > 0.0f);
  }
  // Walking time does not count: the timer grows only while the agent is within ARRIVAL_DISTANCE.
  if (_agent->remainingDistance() > ARRIVAL_DISTANCE) return;
  _tempTimer += GetWorld().GetTime().deltaTime();
  if (_tempTimer >= _timer) {
    NextStep();
    _tempTimer = 0.0f;
  }
}

void AIHelper::NextStep() {
  if (aiStep.empty()) return;
  // AdvanceRoute keeps _stepCount between 0 and size - 1, so with a non-empty route the index is
  // valid.
  Platform::Transform* stop = ChooseStop(aiStep[static_cast<std::size_t>(_stepCount)]);
  // Without a stop (no dirty table) the helper stays and waits again.
  if (stop && _agent) {
    // Changes only together with the destination, so after a fruitless table search it still names
    // the previous stop.
    _stop = stop;
    _agent->SetDestination(stop->position());
  }

  switch (aiType) {
    case Basic::AIType::Porter:
    case Basic::AIType::Waiter: {
      // ChooseStop has already used the flag, so it may flip now. From false: warehouse chosen,
      // route stays. From true: second stop chosen, route advances. It flips even if no stop was
      // found, so a waiter without a dirty table goes to the warehouse next.
      const bool secondChosen = _isProgress;
      _isProgress = !_isProgress;
      if (secondChosen) AdvanceRoute();
      break;
    }
    case Basic::AIType::Cooker:
      // The route moves on as soon as the last stop is chosen, while the cook still walks to it.
      if (_progressStep >= 3) {
        _progressStep = 0;
        AdvanceRoute();
      }
      break;
  }
}

Platform::Transform* AIHelper::ChooseStop(const AIStep& step) {
  switch (aiType) {
    case Basic::AIType::Cooker:
      // Sets the wait for the stop being chosen, not for the one being left, and leaves
      // _progressStep at the following stop.
      switch (_progressStep) {
        case 0:
          _progressStep = 1;
          _timer = LONG_WAIT;
          return step.warehouse.Get();
        case 1:
          _progressStep = 2;
          _timer = SHORT_WAIT;
          return step.trayWarehouse.Get();
        default:
          _progressStep = 3;
          _timer = SHORT_WAIT;
          return step.target.Get();
      }
    // Porter and waiter leave _timer alone, so it stays at its initial LONG_WAIT.
    case Basic::AIType::Porter:
      return _isProgress ? step.target.Get() : step.warehouse.Get();
    case Basic::AIType::Waiter:
      if (!_isProgress) return aiStep.front().warehouse.Get();
      return _tablesManager ? _tablesManager->GetDirtyTable() : nullptr;
  }
  return nullptr;
}

void AIHelper::AdvanceRoute() {
  const auto steps = static_cast<std::int32_t>(aiStep.size());
  // Wraps after the last step: with 3 steps the count runs 0, 1, 2, 0.
  _stepCount = _stepCount < steps - 1 ? _stepCount + 1 : 0;
  // At level 2 a step requiring 1 is entered, while one requiring 2 sends the helper back to step
  // 0. Step 0 is the fallback, so its own requiredLevel never blocks it.
  if (aiStep[static_cast<std::size_t>(_stepCount)].requiredLevel >= WorkAreaLevel()) _stepCount = 0;
}

std::int32_t AIHelper::WorkAreaLevel() const { return _workAreaManager ? _workAreaManager->CurrentLevel() : 0; }

}  // namespace GAME::AI
