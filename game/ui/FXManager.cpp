/*
 * Moves one of two shared particle effects to a position and starts it there. Both public calls go
 * through PlayAt, and EffectState reads the same effects back for the state dump. An effect
 * missing from the scene is skipped when played and dumped as null.
 */
#include "game/ui/FXManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<FXManager> registration("FXManager");

// The null JSON value keeps the key in the dump, so an unset effect can be told from one that has
// not played yet.
nlohmann::json EffectState(const Platform::Ref<Platform::ParticleEffect>& effect) {
  if (!effect) return nullptr;
  const Platform::Vector3 at = effect->transform().position();
  return {{"playing", effect->isPlaying()}, {"plays", effect->playCount()}, {"position", {at.x, at.y, at.z}}};
}

// How often each effect played and where, for --dump-state.
const Platform::StateReportRegistration report("effects", [](const Platform::World& world, nlohmann::json& state) {
  const FXManager* effects = world.FindObjectOfType<FXManager>();
  if (!effects) return;
  state["effects"] = {{"buyObjectFX", EffectState(effects->buyObjectFX)},
                      {"moneyParticle", EffectState(effects->moneyParticle)}};
});

// The move comes before Play so that the effect starts at the new place. There is one instance per
// kind, so a second call moves that same effect.
void PlayAt(const Platform::Ref<Platform::ParticleEffect>& effect, Platform::Vector3 pos) {
  if (!effect) return;
  effect->transform().SetLocalPosition(pos);
  effect->Play();
}
}  // namespace

void FXManager::Describe(Platform::ComponentFields<FXManager>& fields) {
  fields.Field("buyObjectFX", &FXManager::buyObjectFX).Field("moneyParticle", &FXManager::moneyParticle);
}

void FXManager::PlayBuyFX(Platform::Vector3 pos) { PlayAt(buyObjectFX, pos); }

void FXManager::MoneyParticlePlay(Platform::Vector3 pos) { PlayAt(moneyParticle, pos); }

}  // namespace GAME::UI
