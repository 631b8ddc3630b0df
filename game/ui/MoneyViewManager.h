#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/scene/Template.h"

namespace Platform {
class Image;
}
namespace GAME::Audio {
class AudioManager;
}

namespace GAME::UI {

// The coin burst on the screen: when coins are collected, small money icons
// appear one every 0.1 s beside the burst's origin, wait 0.3 s, then glide
// into the money counter (a tenth of the remaining way per frame) and vanish
// there, each with the coin sound and the last with the closing one.
//
// The icons are screen effects (Image::effect): they never shrink the free
// part of the screen the camera keeps the player in.
// Screen elements are Images placed by their anchor; the layout is measured
// in overlay units, pixels of a 1280 × 720 screen, so an icon's position is
// its anchor × (1280, 720). A service of the scene container (inject it as
// Ref<MoneyViewManager>).
class MoneyViewManager : public Platform::Component {
 public:
  static constexpr Platform::Vector2 LAYOUT_SIZE{1280.0f, 720.0f};  // [overlay units]

  Platform::Ref<Platform::Image> parentWrapper;  // the burst's origin and the icons' parent
  Platform::Ref<Platform::Image> moneyTarget;    // the money counter icon the icons fly to
  Platform::TemplatePtr moneyItemPrefab;         // one icon; its root carries an Image

  // Sets the number of icons still to spawn (a new burst replaces what
  // remains of the last). Coin pickups ask for min(coins, 15).
  void Spawn(std::int32_t number);

  std::int32_t PendingIcons() const { return _spawnCounter; }
  // Icons in flight, oldest first.
  const std::vector<Platform::Ref<Platform::Image>>& Icons() const { return _currentMoneyItem; }
  // [overlay units] where an element stands on the screen.
  static Platform::Vector2 ScreenPosition(const Platform::Image& element);

  void Update() override;

  static void Describe(Platform::ComponentFields<MoneyViewManager>& fields);

 private:
  static constexpr float SPAWN_INTERVAL = 0.1f;          // [s]
  static constexpr float ICON_WAIT = 0.3f;               // [s] at the spawn point
  static constexpr float SPAWN_OFFSET = 90.0f;           // [overlay units] right of the origin
  static constexpr float FLIGHT_SHARE = 0.1f;            // of the remaining way, per frame
  static constexpr float ARRIVAL_RADIUS = 3.0f;          // [overlay units]

  void SpawnIcon();
  void Fly(float dt);
  void Play(bool last);

  Platform::Ref<Audio::AudioManager> _audioManager;  // injected
  std::vector<Platform::Ref<Platform::Image>> _currentMoneyItem;
  std::vector<float> _delayTimer;  // [s] same index as _currentMoneyItem
  float _tempSpawnTimer = 0.0f;    // [s] since the last icon
  std::int32_t _spawnCounter = 0;
  bool _missingPartsReported = false;
};

}  // namespace GAME::UI
