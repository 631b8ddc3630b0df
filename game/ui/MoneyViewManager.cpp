/*
 * Turns a requested number of coins into icons that appear one by one and fly to the money
 * counter. Spawn only sets a count; Update works it off through SpawnIcon and then moves the icons
 * in flight with Fly. _currentMoneyItem and _delayTimer are parallel lists, so an entry has to be
 * added to or erased from both together. Positions are calculated in overlay units and divided by
 * LAYOUT_SIZE when written back to an anchor.
 */
#include "game/ui/MoneyViewManager.h"

#include "game/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<MoneyViewManager> registration("MoneyViewManager");

// The burst in progress, for --dump-state.
const Platform::StateReportRegistration report("moneyView", [](const Platform::World& world, nlohmann::json& state) {
  const MoneyViewManager* view = world.FindObjectOfType<MoneyViewManager>();
  if (!view) return;
  nlohmann::json icons = nlohmann::json::array();
  for (const auto& icon : view->Icons()) {
    // An icon destroyed along with its parent stays in the list as an empty reference until the
    // next Fly removes it.
    if (!icon) continue;
    const Platform::Vector2 at = MoneyViewManager::ScreenPosition(*icon);
    icons.push_back({at.x, at.y});
  }
  state["moneyView"] = {{"pending", view->PendingIcons()}, {"icons", std::move(icons)}};
});
}  // namespace

void MoneyViewManager::Describe(Platform::ComponentFields<MoneyViewManager>& fields) {
  fields.Inject("_audioManager", &MoneyViewManager::_audioManager)
      .Field("parentWrapper", &MoneyViewManager::parentWrapper)
      .Field("moneyTarget", &MoneyViewManager::moneyTarget)
      .Field("moneyItemPrefab", &MoneyViewManager::moneyItemPrefab)
      .Method("Spawn", &MoneyViewManager::Spawn);
}

Platform::Vector2 MoneyViewManager::ScreenPosition(const Platform::Image& element) {
  return element.anchor * LAYOUT_SIZE;
}

// Icons already in flight carry on. Zero or a negative number ends the burst, since Update spawns
// only while the count is above 0.
void MoneyViewManager::Spawn(std::int32_t number) { _spawnCounter = number; }

void MoneyViewManager::Update() {
  const float dt = GetWorld().GetTime().deltaTime();
  if (_spawnCounter > 0) {
    // The frame that fills the timer does not spawn yet. With frames of 0.05 s the timer reaches
    // 0.05, then 0.1, and the icon appears on the third frame.
    if (_tempSpawnTimer >= SPAWN_INTERVAL) {
      SpawnIcon();
    } else {
      _tempSpawnTimer += dt;
    }
  }
  Fly(dt);
}

void MoneyViewManager::SpawnIcon() {
  if (!parentWrapper || !moneyTarget || !moneyItemPrefab) {
    if (!_missingPartsReported) {
      _missingPartsReported = true;
      Platform::Log::ComponentError(*this, "No coins shown",
                                    "set parentWrapper, moneyTarget and moneyItemPrefab in the scene");
    }
    // Dropping the burst keeps the failed attempt from being repeated each frame.
    _spawnCounter = 0;
    return;
  }
  Platform::GameObject& clone = GetWorld().Instantiate(*moneyItemPrefab, Platform::Vector3{0.0f},
                                                       Platform::Math::Identity, &parentWrapper->transform());
  Platform::Image* icon = clone.GetComponent<Platform::Image>();
  if (!icon) {
    Platform::Log::ComponentError(*this, "Template \"" + moneyItemPrefab->file().string() + "\" has no Image on its root",
                                  "add an Image to the template's root object");
    GetWorld().Destroy(clone);
    _spawnCounter = 0;
    return;
  }
  const Platform::Vector2 origin = ScreenPosition(*parentWrapper);
  icon->space = Platform::Image::Space::Screen;
  icon->effect = true;
  // An origin at anchor x 0.5 is 640 units; 640 + 90 = 730, and 730 / 1280 gives an anchor x of
  // about 0.57.
  icon->anchor = (origin + Platform::Vector2{SPAWN_OFFSET, 0.0f}) / LAYOUT_SIZE;
  _currentMoneyItem.emplace_back(icon);
  _delayTimer.push_back(ICON_WAIT);
  _tempSpawnTimer = 0.0f;
  --_spawnCounter;
  // The count is already lowered here, so 0 marks the last icon of the burst. The sounds therefore
  // belong to an icon's appearance, not its arrival.
  Play(_spawnCounter <= 0);
}

void MoneyViewManager::Play(bool last) {
  if (!_audioManager) return;
  _audioManager->PlayLongSound(Audio::SoundClip::MoneyAdd);
  if (last) _audioManager->PlayLongSound(Audio::SoundClip::MoneyAddEnd);
}

// Moves or removes each icon once per frame. An icon's wait must run out before it moves, but the
// arrival test applies during the wait too.
void MoneyViewManager::Fly(float dt) {
  const Platform::Vector2 target = moneyTarget ? ScreenPosition(*moneyTarget) : Platform::Vector2{0.0f};
  for (std::size_t i = 0; i < _currentMoneyItem.size();) {
    Platform::Image* icon = _currentMoneyItem[i].Get();
    if (icon && moneyTarget) {
      Platform::Vector2 position = ScreenPosition(*icon);
      if (_delayTimer[i] <= 0.0f) {
        // Each frame leaves nine tenths of the distance, so the flight slows towards the end and
        // its length depends on the frame rate, not on dt. From 500 units away it takes 49 frames
        // to come within ARRIVAL_RADIUS.
        position += (target - position) * FLIGHT_SHARE;
        icon->anchor = position / LAYOUT_SIZE;
      } else {
        _delayTimer[i] -= dt;
      }
      if (glm::length(position - target) >= ARRIVAL_RADIUS) {
        ++i;
        continue;
      }
    }
    // Arrived, gone with its parent, or without a counter to fly to.
    if (icon) GetWorld().Destroy(icon->gameObject());
    // i is not advanced after erasing, because the next icon has moved into this index.
    _currentMoneyItem.erase(_currentMoneyItem.begin() + static_cast<std::ptrdiff_t>(i));
    _delayTimer.erase(_delayTimer.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace GAME::UI
