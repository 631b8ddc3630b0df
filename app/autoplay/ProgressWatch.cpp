/*
 * Turns the values in the preference store into changes between looks. The constructor takes the
 * starting values as a baseline; after that each Look compares the store with what is remembered
 * and then overwrites it, so a change is reported once, to whoever calls Look first.
 */
#include "app/autoplay/ProgressWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/SceneConventions.h"
#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"

namespace App::Autoplay {

using Keys = GAME::Basic::SaveKeyStrings;

namespace {

int StoredInt(const Platform::PreferenceStore& prefs, const std::string& key) { return prefs.GetInt(key, 0); }

}  // namespace

std::string ClockText(double seconds) {
  // The small addition keeps a time just under a whole second from losing it: 191.9999999 gives
  // 3:12. Negative times show as 0:00.
  const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0) + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

ProgressWatch::ProgressWatch(const Platform::World& world) : _world(world) {
  _chains = {{Keys::TABLE_LEVEL, "table"},          {Keys::RECEPTION_LINE_LEVEL, "cash desk"},
             {Keys::PRODUCTION_LINE_LEVEL, "product line"}, {Keys::WORK_AREA_LEVEL, "work area"},
             {Keys::COFFEE_AREA_LEVEL, "coffee corner"},   {Keys::STAIRS_AREA_LEVEL, "stairs"},
             {Keys::HIRE_STATUS_LEVEL, "staff"},          {Keys::INTERIOR_AREA_LEVEL, "interior"}};
  const Platform::PreferenceStore& prefs = world.GetPrefs();
  for (Watched& chain : _chains) chain.value = StoredInt(prefs, chain.key);
  // The result is dropped on purpose: the call fills _styles, so styles already stored do not
  // count as purchases in the first Look.
  ReadPurchases();  // the styles chosen before
  _progress.coins = StoredInt(prefs, Keys::PLAYER_MONEY);  // earned counts from here
  Look();
}

ProgressWatch::Change ProgressWatch::Look() {
  const Platform::PreferenceStore& prefs = _world.GetPrefs();
  Change change;
  _progress.time = _world.GetTime().time();
  const std::int64_t coins = StoredInt(prefs, Keys::PLAYER_MONEY);
  // Only a rise counts as earned, and only the net change is seen: 50 coins gained and 30 spent
  // between two looks add 20.
  if (coins > _progress.coins) _progress.earned += coins - _progress.coins;
  _progress.coins = coins;
  _progress.level = StoredInt(prefs, Keys::PLAYER_LEVEL);
  const std::string& stepKey = GAME::Tutorial::TutorialManager::CURRENT_STEP_KEY;
  // HasKey tells a step never stored from a stored 0.
  const std::optional<int> step = prefs.HasKey(stepKey) ? std::optional<int>(prefs.GetInt(stepKey)) : std::nullopt;
  change.step = step != _progress.step;
  _progress.step = step;
  change.purchases = ReadPurchases();
  _progress.purchases += static_cast<int>(change.purchases.size());
  return change;
}

std::vector<Purchase> ProgressWatch::ReadPurchases() {
  const Platform::PreferenceStore& prefs = _world.GetPrefs();
  std::vector<Purchase> bought;
  for (Watched& chain : _chains) {
    const int level = StoredInt(prefs, chain.key);
    // One purchase per level gained: from 1 to 3 gives "table 2" and "table 3". A fall gives none
    // but is remembered, so climbing back counts again.
    for (int next = chain.value + 1; next <= level; ++next) bought.push_back({chain.words + " " + std::to_string(next)});
    chain.value = level;
  }
  // Style keys are the prefix and an item index; the store keeps keys in order.
  const auto& all = prefs.All();
  // Keys that share the prefix lie side by side, so the walk starts at the first of them and stops
  // at the first key without it.
  for (auto it = all.lower_bound(Keys::INTERIOR_OBJECT_STYLE);
       it != all.end() && it->first.starts_with(Keys::INTERIOR_OBJECT_STYLE); ++it) {
    const int style = StoredInt(prefs, it->first);
    const std::string item = it->first.substr(Keys::INTERIOR_OBJECT_STYLE.size());
    const auto known = std::find_if(_styles.begin(), _styles.end(), [&](const auto& s) { return s.first == it->first; });
    // A key not seen before is a purchase whatever its value; a known one only when its style
    // differs.
    if (known == _styles.end()) {
      _styles.emplace_back(it->first, style);
      bought.push_back({"interior item " + item + " style " + std::to_string(style)});
    } else if (known->second != style) {
      known->second = style;
      bought.push_back({"interior item " + item + " style " + std::to_string(style)});
    }
  }
  return bought;
}

std::string ProgressWatch::StepText() const {
  const Platform::GameObject* object = _world.FindObject(std::string(SceneConventions::kTutorialText));
  // A text object that is missing or hidden, by itself or through a parent, counts as no line.
  if (!object || !object->activeInHierarchy()) return {};
  const auto* label = object->GetComponent<Platform::TextLabel>();
  return label && label->enabled() ? label->PlainText() : std::string();
}

}  // namespace App::Autoplay
