/*
 * Keeps the level, counter and completion of a mission and pushes each change to its list entry.
 * Level and counter are restored first, then Init derives the target and completion; AddProgress
 * counts up to the target and Claim starts the next level through Init again.
 */
#include "lumora/achievements/MissionBase.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<MissionBase> registration("MissionBase");
}

void MissionBase::Describe(Platform::ComponentFields<MissionBase>& fields) {
  fields.Field("saveId", &MissionBase::saveId).Field("sprite", &MissionBase::sprite);
}

float MissionBase::Progress() const {
  return _amountNeeded > 0 ? static_cast<float>(_amountCounter) / static_cast<float>(_amountNeeded) : 0.0f;
}

// Only ever sets _completed, never clears it, so Claim has to reset it first. A restored counter
// of 700 against a target of 500 becomes 500 and complete.
void MissionBase::Init() {
  _amountNeeded = GetAmountNeeded();
  if (_amountCounter >= _amountNeeded) {
    _completed = true;
    _amountCounter = _amountNeeded;
  }
  UpdateUI();
}

void MissionBase::UpdateUI() {
  IMissionUI* entry = _missionUI.Get();
  if (!entry) return;
  entry->SetData(*this, GetDescription(), sprite, GetAmountNeeded(), GetRewardMoney(_level), GetRewardHardMoney(_level));
  entry->SetProgress(_amountCounter);
  entry->SetVisibility(GetVisibility());
}

void MissionBase::AddProgress(std::int32_t amount) {
  if (_completed) return;
  // Summed in 64 bits so that a large gain cannot overflow the 32-bit counter before it is
  // limited.
  const std::int64_t sum = static_cast<std::int64_t>(_amountCounter) + amount;
  _amountCounter = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  if (_amountCounter >= _amountNeeded) {
    _completed = true;
    _amountCounter = _amountNeeded;
  }
  UpdateProgress();
}

void MissionBase::UpdateProgress() {
  if (IMissionUI* entry = _missionUI.Get()) entry->SetProgress(_amountCounter);
}

void MissionBase::Claim() {
  _completed = false;
  // Raised before Init, which asks for a target that may depend on the level.
  _level += 1;
  _amountCounter = 0;
  Init();
}

// For factor 50, base 1.7 and exponent 2 the power 2.89 rounds to 3 and the result is 150. The
// power is rounded before the multiplication, so results are multiples of factor until the limit
// applies; 500 with base 2 reaches it at exponent 23.
std::int32_t MissionBase::ScaledPower(std::int32_t factor, float base, std::int32_t exponent) {
  const float power = std::pow(base, static_cast<float>(exponent));
  // nearbyint rounds halves to even in the default rounding mode.
  const double nearest = std::nearbyint(static_cast<double>(power));
  // High levels would overflow the counter's type; they stop at its largest value.
  const double scaled = std::min(nearest * factor, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(scaled);
}

}  // namespace Lumora::Achievements
