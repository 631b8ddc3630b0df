/*
 * Runs a table from trigger events and a per-frame step that share the worker reference, _isActive
 * and _timer. Entering claims the table and switches work on; Update then advances the timer and
 * converts one item when it is full; leaving releases the table and clears the timer. Start has to
 * find the input place first, because production treats a missing place like an empty one. The
 * display is refreshed after production, so it shows the state just computed.
 */
#include "game/production/WorkTable.h"

#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBag.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::Production {

namespace {
const Platform::ComponentRegistration<WorkTable> registration("WorkTable");

// Every work table, whether it is worked and how far the item is, for --dump-state.
const Platform::StateReportRegistration report("workTables", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json tables = nlohmann::json::array();
  for (const WorkTable* table : world.FindObjectsOfType<WorkTable>()) {
    // Null at an unattended table; the report then writes a JSON null instead of leaving the key
    // out.
    const Player::CharacterAnimator* worker = table->Worker();
    tables.push_back({{"name", table->gameObject().name()},
                      {"active", table->IsActive()},
                      {"timer", table->Timer()},
                      {"worker", worker ? nlohmann::json(worker->gameObject().name()) : nlohmann::json()}});
  }
  state["workTables"] = std::move(tables);
});
}  // namespace

void WorkTable::Describe(Platform::ComponentFields<WorkTable>& fields) {
  fields.Field("finishWarehousePlace", &WorkTable::finishWarehousePlace)
      .Field("dustParticle", &WorkTable::dustParticle)
      .Field("progressImage", &WorkTable::progressImage);
}

void WorkTable::Start() {
  _warehouse = GetComponent<Warehouse::WarehousePlace>();
  if (!_warehouse) Platform::Log::ComponentError(*this, "No input place", "add a WarehousePlace to its object");
  if (!finishWarehousePlace) Platform::Log::ComponentError(*this, "No output place", "set finishWarehousePlace in the scene");
  ShowProgress();
}

void WorkTable::Update() {
  Production();
  ShowProgress();
}

void WorkTable::Production() {
  if (!_isActive) return;
  if (!_warehouse || _warehouse->ItemInWarehouse() == 0) {
    // Stalls with its time kept; only a new entry starts the animation again.
    if (_characterAnimator) _characterAnimator->PlayerWorking(false);
    StopDust();
    return;
  }
  // The frame that fills the timer does not convert yet. With 0.5 s frames, ten frames bring it to
  // 5.0 and the eleventh converts the item and restarts at 0 without adding its own time.
  if (_timer >= WORK_TIME) {
    _timer = 0.0f;
    if (finishWarehousePlace) finishWarehousePlace->AddItem(finishWarehousePlace->transform().position());
    _warehouse->RemoveItem();
  } else {
    _timer += GetWorld().GetTime().deltaTime();
  }
}

void WorkTable::OnTriggerEnter(Platform::Collider& other) {
  // The worker reference doubles as the lock on the table, so it is tested before anything about
  // the newcomer is changed.
  if (_characterAnimator) return;  // someone already works here
  Platform::GameObject& character = other.gameObject();
  if (!character.GetComponent<Player::PlayerBag>()) return;
  auto* animator = character.GetComponent<Player::CharacterAnimator>();
  if (!animator) return;
  _characterAnimator = animator;
  // Faces the table (the vertical part of the way included).
  Platform::Transform& body = character.transform();
  body.SetRotation(Platform::Math::LookRotation(transform().position() - body.position()));
  if (dustParticle) dustParticle->Play();
  _isActive = true;
  animator->PlayerWorking(true);
}

void WorkTable::OnTriggerExit(Platform::Collider& other) {
  Platform::GameObject& character = other.gameObject();
  if (!character.GetComponent<Player::PlayerBag>()) return;
  // Compares with the worker because ignored characters leave the volume too. If B walks in and
  // out while A works, the animators differ and A keeps both the table and the elapsed time.
  if (!_characterAnimator || character.GetComponent<Player::CharacterAnimator>() != _characterAnimator.Get()) return;
  _characterAnimator->PlayerWorking(false);
  _characterAnimator = nullptr;
  _isActive = false;
  StopDust();
  // Unlike a stall, leaving forfeits the time: after 3 s of work the next worker starts again from
  // 0.
  _timer = 0.0f;
}

void WorkTable::StopDust() {
  if (dustParticle) dustParticle->Stop();
}

void WorkTable::ShowProgress() {
  if (!progressImage) return;
  // The same conditions under which Production advances the timer. A stalled table therefore hides
  // its display even though a worker is present and the time is kept.
  const bool working = _isActive && _warehouse && _warehouse->ItemInWarehouse() > 0;
  progressImage->SetEnabled(working);
  progressImage->SetFillAmount(_timer / WORK_TIME);
}

}  // namespace GAME::Production
