#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Platform {
class ParticleEffect;
}

namespace GAME::UI {

// The two world effects of the economy: the burst where a purchase completes
// and the money effect at the player when coins are collected. A service of
// the scene container (inject it as Ref<FXManager>).
class FXManager : public Platform::Component {
 public:
  Platform::Ref<Platform::ParticleEffect> buyObjectFX;
  Platform::Ref<Platform::ParticleEffect> moneyParticle;

  // Moves the purchase burst to pos (its local position) and plays it.
  void PlayBuyFX(Platform::Vector3 pos);
  // Moves the money effect to pos (its local position) and plays it.
  void MoneyParticlePlay(Platform::Vector3 pos);

  static void Describe(Platform::ComponentFields<FXManager>& fields);
};

}  // namespace GAME::UI
