/*
 * Looks at the world on a timer, turns each sight into at most one intent, and steers on every
 * poll. A newcomer's intent goes first, then the tutorial's, then free play's. A walking target
 * stays with the walker until a later look replaces or stops it.
 */
#include "app/autoplay/Autoplayer.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace App::Autoplay {

Autoplayer::Autoplayer(const Platform::World& world, float defaultViewYaw, AutoplayStyle style, std::uint64_t seed)
    : _world(world), _perception(defaultViewYaw), _walker(world.GetNavigation()) {
  if (style == AutoplayStyle::Newcomer) _newcomer.emplace(seed);
}

void Autoplayer::Poll(double time, Platform::Input& input) {
  if (time >= _nextLook) {
    _nextLook = time + kLookInterval;
    _sight = _perception.Look(_world);
    if (_walker.arrived()) _sight.arrivedAt = _walker.target();
    _memory.Observe(_sight);
    std::optional<Intent> intent = _newcomer ? _newcomer->Decide(_sight) : std::nullopt;
    if (intent) {
      _tutorial.Interrupted();
      _freePlay.Interrupted();
    } else {
      intent = _tutorial.Decide(_sight);
    }
    if (!intent) intent = _freePlay.Decide(_sight);
    if (!intent) {
      _walker.Stop();
    } else if (intent->kind == Intent::Kind::Press) {
      input.PressButton(intent->button);
    } else {
      _walker.GoTo(intent->where, intent->radius);
    }
  }
  // The position is asked for on each poll, while the axes are those of the last look; with no
  // position the stick is centred.
  const std::optional<Platform::Vector3> position = _perception.PlayerPosition();
  input.SetJoystick(position ? _walker.Steer(*position, time, _sight.axes) : Platform::Vector2{0.0f});
}

}  // namespace App::Autoplay
