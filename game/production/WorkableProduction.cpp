/*
 * Runs a pile through a cycle of mining and regrowth, with _currentResourceInside deciding which
 * of the two applies. Triggered switches mining on or off, and Update then calls Mine on each
 * frame until the count reaches qtyInFull. From there Regrow runs instead, and its reset of the
 * count makes the pile minable again. Mining and regrowth keep separate timers.
 */
#include "game/production/WorkableProduction.h"

#include "game/basic/GameBalance.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBag.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/math/Math.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::Production {

namespace {
const Platform::ComponentRegistration<WorkableProduction> registration("WorkableProduction");

// Every pile with what was mined from it, for --dump-state.
const Platform::StateReportRegistration report("workableProductions", [](const Platform::World& world,
                                                                         nlohmann::json& state) {
  nlohmann::json piles = nlohmann::json::array();
  for (const WorkableProduction* pile : world.FindObjectsOfType<WorkableProduction>()) {
    piles.push_back({{"name", pile->gameObject().name()},
                     {"mined", pile->CurrentResourceInside()},
                     {"qtyInFull", pile->qtyInFull},
                     {"miningActive", pile->MiningActive()},
                     {"resetTimer", pile->ResetTimer()}});
  }
  state["workableProductions"] = std::move(piles);
});
}  // namespace

void WorkableProduction::Describe(Platform::ComponentFields<WorkableProduction>& fields) {
  fields.Field("progressWrapper", &WorkableProduction::progressWrapper)
      .Field("progressImage", &WorkableProduction::progressImage)
      .Field("dirtPileTransform", &WorkableProduction::dirtPileTransform)
      .Field("dirtyParticle", &WorkableProduction::dirtyParticle)
      .Field("qtyInFull", &WorkableProduction::qtyInFull)
      .Field("miningTime", &WorkableProduction::miningTime)
      .Field("warehousePlace", &WorkableProduction::warehousePlace);
}

// The mining timer is not touched, so time already spent on an item survives a pause and counts
// when mining resumes.
void WorkableProduction::Triggered(bool miningStatus, Player::CharacterAnimator* characterAnimator) {
  if (IsFull()) return;
  _characterAnimator = characterAnimator;
  _miningActive = miningStatus;
}

void WorkableProduction::OnTriggerExit(Platform::Collider& other) {
  const Platform::GameObject& character = other.gameObject();
  if (character.GetComponent<Player::PlayerBag>()) Triggered(false, character.GetComponent<Player::CharacterAnimator>());
}

void WorkableProduction::Update() {
  if (IsFull()) Regrow();
  if (!_miningActive) return;
  if (IsFull()) {
    // Reached on the frame after the last item. Since Triggered ignores calls while the pile is
    // full, a regrown pile stays idle until someone switches mining on again.
    _miningActive = false;
    return;
  }
  Mine();
}

void WorkableProduction::Regrow() {
  constexpr float RESET_TIME = Basic::GameBalance::ResetWorkableProductTimer;
  if (_tempResetTimer < RESET_TIME) {
    _tempResetTimer += GetWorld().GetTime().deltaTime();
    if (progressImage) progressImage->SetFillAmount(_tempResetTimer / RESET_TIME);
    if (progressWrapper) progressWrapper->SetActive(true);
    return;
  }
  // Runs on the frame after the time is reached, so the filled display is shown before it is
  // hidden. Clearing the count is what ends IsFull().
  _currentResourceInside = 0;
  _tempResetTimer = 0.0f;
  if (progressWrapper) progressWrapper->SetActive(false);
  // Put back in one step, as Mine only moves the visual towards its mined depth.
  if (dirtPileTransform) dirtPileTransform->SetLocalPosition(Platform::Vector3{0.0f});
  if (dirtyParticle) dirtyParticle->Play();
}

void WorkableProduction::Mine() {
  if (_miningTimerTemp >= miningTime) {
    _miningTimerTemp = 0.0f;
    if (warehousePlace) warehousePlace->AddItem(transform().position());
    // Counts even without a warehousePlace, so such a pile still runs out and regrows.
    ++_currentResourceInside;
    if (dirtyParticle) dirtyParticle->Play();
    return;
  }
  _miningTimerTemp += GetWorld().GetTime().deltaTime();
  if (dirtPileTransform) {
    // Sinks towards the depth of the share already mined.
    const float depth = static_cast<float>(_currentResourceInside) / static_cast<float>(qtyInFull);
    const Platform::Vector3 target{0.0f, -depth, 0.0f};
    // With 2 of 4 items mined the target is -0.5; from 0 the visual moves to -0.025, then to
    // -0.04875, closing 5% of the remaining gap per frame.
    dirtPileTransform->SetLocalPosition(Platform::Math::Lerp(dirtPileTransform->localPosition(), target, PILE_SINK_RATE));
  }
}

}  // namespace GAME::Production
