#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {
class Image;
class ParticleEffect;
}  // namespace Platform
namespace GAME::Player {
class CharacterAnimator;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Production {

// A pile that yields items into a storage place while mining is switched on,
// one every miningTime seconds, up to qtyInFull; then it switches mining off,
// regrows over GameBalance::ResetWorkableProductTimer seconds with a progress
// display, and can be mined again. Its visual sinks as it is mined. A
// character with a bag walking out of its volume switches mining off.
class WorkableProduction : public Platform::Component {
 public:
  Platform::Ref<Platform::GameObject> progressWrapper;  // shown while the pile regrows
  Platform::Ref<Platform::Image> progressImage;         // regrowth progress 0 … 1
  Platform::Ref<Platform::Transform> dirtPileTransform;  // the pile's visual
  Platform::Ref<Platform::ParticleEffect> dirtyParticle;  // each mined item, and the regrown pile
  std::int32_t qtyInFull = 1;  // items in a full pile
  float miningTime = 1.0f;     // [s] per item
  Platform::Ref<Warehouse::WarehousePlace> warehousePlace;  // receives the mined items

  // Switches mining on or off for that character; ignored while exhausted.
  void Triggered(bool miningStatus, Player::CharacterAnimator* characterAnimator);

  bool IsFull() const { return _currentResourceInside >= qtyInFull; }
  std::int32_t CurrentResourceInside() const { return _currentResourceInside; }
  bool MiningActive() const { return _miningActive; }
  // [s] of regrowth so far.
  float ResetTimer() const { return _tempResetTimer; }

  void Update() override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<WorkableProduction>& fields);

 private:
  static constexpr float PILE_SINK_RATE = 0.05f;  // share of the way the visual moves per frame

  void Regrow();
  void Mine();

  std::int32_t _currentResourceInside = 0;  // mined since the pile last regrew
  bool _miningActive = false;
  float _miningTimerTemp = 0.0f;  // [s]
  Platform::Ref<Player::CharacterAnimator> _characterAnimator;  // who last switched mining
  float _tempResetTimer = 0.0f;   // [s]
};

}  // namespace GAME::Production
