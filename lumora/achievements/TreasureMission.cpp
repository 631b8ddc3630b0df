/*
 * Limits progress to one find per calendar day, using a flag in memory backed by a time stamp in
 * the preferences. Init loads the flag from the stamp; Increment tests the flag, stores the
 * present time and adds one step of progress. GetVisibility reads the stamp afresh instead of the
 * flag.
 */
#include "lumora/achievements/TreasureMission.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/Clock.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<TreasureMission, MissionBase> registration("TreasureMission");
}

void TreasureMission::Describe(Platform::ComponentFields<TreasureMission>& fields) {
  fields.Method("Increment", &TreasureMission::Increment);
}

void TreasureMission::Init() {
  _dailyTreasureFound = DailyTreasureFound();
  MissionBase::Init();
}

std::int32_t TreasureMission::GetRewardMoney(std::int32_t /*level*/) { return ScaledPower(250, 2.5f, Level()); }

// A completed mission stays visible even after today's find; an incomplete one is hidden while the
// stored find is of today.
bool TreasureMission::GetVisibility() { return IsComplete() || !DailyTreasureFound(); }

bool TreasureMission::DailyTreasureFound() {
  const std::string stored = GetWorld().GetPrefs().GetString(TreasureFoundTimeKey);
  if (stored.empty()) return false;
  const auto found = Platform::LocalDateTime::ParseIso8601(stored);
  if (!found) {
    // GetVisibility can parse the same bad text again and again, so the flag holds the warning to
    // one per component.
    if (!_badTimeReported) {
      _badTimeReported = true;
      Platform::Log::Warning("TreasureMission on '" + gameObject().name() + "': \"" + std::string(TreasureFoundTimeKey) +
                             "\" holds \"" + stored + "\", not an ISO 8601 date and time; counting no find");
    }
    return false;
  }
  // Dates are compared, not elapsed time: a find at 23:59 no longer counts at 00:01.
  return found->SameDate(GetWorld().GetClock().Now());
}

void TreasureMission::Increment() {
  if (_dailyTreasureFound) return;
  // Set before AddProgress, so a further call made from within it stops at the guard above.
  _dailyTreasureFound = true;
  GetWorld().GetPrefs().SetString(TreasureFoundTimeKey, GetWorld().GetClock().Now().ToIso8601());
  AddProgress(1);
}

}  // namespace Lumora::Achievements
