#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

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

// A table that works only while a character stands at it: every 5 s it turns
// the top item of its input place (the storage place on its own object) into
// a new item of its output place. The first character with a bag to enter
// works it (working animation, bag hidden, dust); others are ignored until
// that one leaves. Leaving drops the time spent on the item in progress.
class WorkTable : public Platform::Component {
 public:
  static constexpr float WORK_TIME = 5.0f;  // [s] per item

  Platform::Ref<Warehouse::WarehousePlace> finishWarehousePlace;  // the output place
  Platform::Ref<Platform::ParticleEffect> dustParticle;  // plays while a character works; may be absent
  Platform::Ref<Platform::Image> progressImage;  // fills with the item in progress while worked; may be absent

  bool IsActive() const { return _isActive; }
  // [s] elapsed time of the item in progress.
  float Timer() const { return _timer; }
  // The character working here, or nullptr.
  Player::CharacterAnimator* Worker() const { return _characterAnimator.Get(); }
  // The per-frame step.
  void Production();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<WorkTable>& fields);

 private:
  void StopDust();
  void ShowProgress();

  Platform::Ref<Player::CharacterAnimator> _characterAnimator;  // the worker, or none
  Platform::Ref<Warehouse::WarehousePlace> _warehouse;  // the input place on this object, from Start
  bool _isActive = false;  // a character is at the table
  float _timer = 0.0f;     // [s]
};

}  // namespace GAME::Production
