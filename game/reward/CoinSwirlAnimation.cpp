/*
 * Moves a set of coins along a path computed from one time value. Play calls Prepare, which fixes
 * the start offsets, the random widest offsets and the end rotations; Update then advances t and
 * ApplyFrame derives the poses from those arrays. Finish destroys the coins once t reaches 1. The
 * target is asked anew on each frame, so it may move during the flight.
 */
#include "game/reward/CoinSwirlAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Reward {

namespace {
const Platform::ComponentRegistration<CoinSwirlAnimation> registration("CoinSwirlAnimation");

constexpr float FULL_TURN = 6.28f;  // [rad] range of a coin's spread direction
}  // namespace

void CoinSwirlAnimation::Describe(Platform::ComponentFields<CoinSwirlAnimation>& fields) {
  fields.Field("animationSpeed", &CoinSwirlAnimation::animationSpeed)
      .Field("swirlAngle", &CoinSwirlAnimation::swirlAngle)
      .Field("rotationAngle", &CoinSwirlAnimation::rotationAngle)
      .Field("radius", &CoinSwirlAnimation::radius)
      .Field("coins", &CoinSwirlAnimation::coins)
      .Field("destroyOnEnd", &CoinSwirlAnimation::destroyOnEnd);
}

// A parabola through 0, 1 and 0: t = 0.25 gives u = -0.5 and a spread of 0.75, the same as t =
// 0.75.
float CoinSwirlAnimation::GetCurvedTime(float t) {
  const float u = 2.0f * t - 1.0f;
  return 1.0f - u * u;
}

void CoinSwirlAnimation::Play() {
  Stop();
  Prepare();
  _t = 0.0f;
  _isPlaying = true;
}

void CoinSwirlAnimation::Prepare() {
  const std::size_t count = coins.size();
  _positions.assign(count, Platform::Vector3{0.0f});
  _startPositions.assign(count, Platform::Vector3{0.0f});
  _farPositions.assign(count, Platform::Vector3{0.0f});
  _rotations.assign(count, Platform::Math::Identity);
  _endRotations.assign(count, Platform::Math::Identity);
  _rootPosition = transform().position();

  Platform::Random& random = GetWorld().GetRandom();
  for (std::size_t i = 0; i < count; ++i) {
    // The local position serves as a world-axis offset from _rootPosition, so a coin starts where
    // it lies when its parent stands there unrotated and unscaled. An empty reference keeps offset
    // zero.
    if (coins[i]) _startPositions[i] = coins[i]->localPosition();
    const float a = random.Range(0.0f, FULL_TURN);
    const float r1 = random.Range(0.5f, 1.0f);
    const float r2 = random.Range(0.5f, 1.0f);
    // cos and sin share r1, so the horizontal reach lies between half of radius and the full
    // radius. The height, 0.5 to 1 unit, does not scale with radius.
    _farPositions[i] = {r1 * std::cos(a) * radius, r2, r1 * std::sin(a) * radius};
    _endRotations[i] = Platform::Math::Euler(r1 * rotationAngle, r2 * rotationAngle, 90.0f);
  }
}

void CoinSwirlAnimation::Update() {
  if (!_isPlaying) return;
  // Clamping lets the last frame be drawn at exactly t = 1 before Finish runs. At speed 0.5 a
  // frame of 0.02 s adds 0.01.
  _t = std::min(1.0f, _t + GetWorld().GetTime().deltaTime() * animationSpeed);
  ApplyFrame(_t);
  if (_t >= 1.0f) Finish();
}

void CoinSwirlAnimation::ApplyFrame(float t) {
  const Platform::Vector3 target = TargetPosition();
  const Platform::Vector3 centre = _rootPosition + (target - _rootPosition) * Platform::Math::Clamp01(t);
  const Platform::Quaternion spin = Platform::Math::AngleAxis(swirlAngle * t, Platform::Math::Up);
  const float spread = GetCurvedTime(t);
  // coins may have grown since the flight was prepared; only prepared ones move.
  const std::size_t count = std::min(coins.size(), _startPositions.size());
  for (std::size_t i = 0; i < count; ++i) {
    // The blend is the start offset at both ends and the far offset halfway. The coins therefore
    // arrive in their starting formation around the target, turned by swirlAngle, and do not meet
    // in one point.
    const Platform::Vector3 offset = _startPositions[i] * (1.0f - spread) + _farPositions[i] * spread;
    _positions[i] = centre + spin * offset;
    _rotations[i] = Platform::Math::Lerp(Platform::Math::Identity, _endRotations[i], t);
    if (coins[i]) coins[i]->SetPositionAndRotation(_positions[i], _rotations[i]);
  }
}

void CoinSwirlAnimation::Finish() {
  // Cleared first, so Update does nothing more even if this object stays alive.
  _isPlaying = false;
  for (const Platform::Ref<Platform::Transform>& coin : coins) {
    if (coin) GetWorld().Destroy(coin->gameObject());
  }
  if (destroyOnEnd) {
    GetWorld().Destroy(gameObject());
  } else {
    coins.clear();  // a later flight has nothing left to move
  }
}

}  // namespace GAME::Reward
