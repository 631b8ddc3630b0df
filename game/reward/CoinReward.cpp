/*
 * Keeps an amount of money as a saved integer and shows it as a grid of coin objects, one per
 * unit. Start feeds the saved amount through AddMoney, the path later additions take too, so a
 * restored pile is laid out like a grown one. AddMoney puts each coin at the cell held in _width,
 * _length and _height, then advances that cell. PickAll resets list, cell and amount at once,
 * while the coins themselves leave on timers afterwards.
 */
#include "game/reward/CoinReward.h"

#include "game/basic/SaveKeyStrings.h"
#include "lumora/basic/Formatters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Reward {

namespace {
const Platform::ComponentRegistration<CoinReward> registration("CoinReward");

const int In = Platform::Animator::StringToHash("in");
const int Show = Platform::Animator::StringToHash("show");

// Every coin pile with its amount and coin count, for --dump-state.
const Platform::StateReportRegistration report("coinPiles", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json piles = nlohmann::json::array();
  for (const CoinReward* pile : world.FindObjectsOfType<CoinReward>()) {
    piles.push_back({{"name", pile->gameObject().name()},
                     {"id", pile->id},
                     {"amount", pile->RewardValue()},
                     {"coins", pile->CoinsInStack().size()}});
  }
  state["coinPiles"] = std::move(piles);
});
}  // namespace

void CoinReward::Describe(Platform::ComponentFields<CoinReward>& fields) {
  fields.Field("id", &CoinReward::id)
      .Field("picked", &CoinReward::picked)
      .Field("coinPrefab", &CoinReward::coinPrefab)
      .Field("moneyTextAnimator", &CoinReward::moneyTextAnimator)
      .Field("setCoinParticle", &CoinReward::setCoinParticle)
      .Field("maxWidth", &CoinReward::maxWidth)
      .Field("maxLength", &CoinReward::maxLength)
      .Check([](const CoinReward& pile) -> std::optional<Platform::SceneProblem> {
        if (pile.gameObject().CompareTag(TAG)) return std::nullopt;
        return Platform::SceneProblem{"tag", "is the object's \"" + pile.gameObject().tag() + "\": set the object's tag to \"" +
                                                 TAG + "\", by which the player finds the pile"};
      });
}

std::string CoinReward::SaveKey() const { return Basic::SaveKeyStrings::MONEY_PLACE_SAVE_VALUE_ + std::to_string(id); }

void CoinReward::Save() const { GetWorld().GetPrefs().SetInt(SaveKey(), _rewardValue); }

void CoinReward::Start() {
  _collider = GetComponent<Platform::Collider>();
  // Adds to _rewardValue instead of setting it, so this is right only while the amount is still 0.
  // The collider is fetched first because AddMoney uses it.
  AddMoney(GetWorld().GetPrefs().GetInt(SaveKey()));
  if (moneyTextAnimator) _moneyText = moneyTextAnimator->gameObject().GetComponentInChildren<Platform::TextLabel>(true);
}

void CoinReward::AddMoney(std::int32_t rewardValue) {
  _rewardValue += rewardValue;
  if (rewardValue > 0) {
    if (setCoinParticle) setCoinParticle->Play();
    if (!coinPrefab) Platform::Log::ComponentError(*this, "No coins shown", "set coinPrefab in the scene");
    // Without a prefab no coin appears, but the amount has already grown and is still saved below.
    for (std::int32_t i = 0; coinPrefab && i < rewardValue; ++i) {
      Platform::Transform& pile = transform();
      Platform::GameObject& coin = GetWorld().Instantiate(*coinPrefab, pile.position(), pile.rotation(), &pile);
      // With maxWidth 2 and maxLength 2 the fourth coin has width 1, length 1, height 0 and sits
      // at (-0.28, 0, 0.47); the fifth starts the next layer at (0, 0.3, 0).
      coin.transform().SetLocalPosition({COIN_PITCH_X * static_cast<float>(_width), COIN_PITCH_Y * static_cast<float>(_height),
                                         COIN_PITCH_Z * static_cast<float>(_length)});
      _coinsInStack.emplace_back(coin);
      AdvanceCell();
    }
  }
  Save();
  // A character already standing in the pile is reported as entering again.
  if (_collider && _collider->enabled()) {
    _collider->SetEnabled(false);
    _collider->SetEnabled(true);
  }
}

void CoinReward::AdvanceCell() {
  // Counts like an odometer: a full row carries into _length and a full layer into _height, which
  // has no limit. The test follows the increment, so a limit below 1 acts as 1.
  if (++_width < maxWidth) return;
  _width = 0;
  if (++_length < maxLength) return;
  _length = 0;
  ++_height;
}

void CoinReward::PickAll(std::int32_t& pickedValue) {
  pickedValue = 0;
  // The label has to be filled before _rewardValue is zeroed below.
  if (_moneyText) _moneyText->SetText("+" + Lumora::Basic::Formatters::FormatMoney(static_cast<float>(_rewardValue), false) + "$");
  if (moneyTextAnimator) moneyTextAnimator->SetTrigger(Show);

  float delay = 0.0f;
  for (const Platform::Ref<Platform::GameObject>& coin : _coinsInStack) {
    if (!coin) continue;
    // The first coin waits 0.07 s too; the third plays at 0.21 s and is destroyed at 0.31 s.
    delay += PICK_INTERVAL;
    // Scheduled now, so the coin goes even if the pile is switched off meanwhile.
    GetWorld().Destroy(*coin, delay + PICK_LINGER);
    StartSequence(PlayCoinExit(coin, delay));
  }
  // Leaving coins are no longer listed, so money added during the exit starts again at the first
  // cell and a second PickAll does not schedule them twice.
  _coinsInStack.clear();
  _width = 0;
  _length = 0;
  _height = 0;

  _rewardValue = 0;
  Save();
}

// Takes the Ref by value because the coroutine outlives the loop in PickAll, whose list elements
// are gone after clear().
Platform::Sequence CoinReward::PlayCoinExit(Platform::Ref<Platform::GameObject> coin, float delay) {
  co_await Platform::Wait{delay};
  if (!coin) co_return;
  if (auto* animator = coin->GetComponent<Platform::Animator>()) animator->SetTrigger(In);
}

}  // namespace GAME::Reward
