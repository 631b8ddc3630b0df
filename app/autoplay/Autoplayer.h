#pragma once

#include <cstdint>
#include <optional>

#include "app/autoplay/AutoplayStyle.h"
#include "app/autoplay/FreePlayStrategy.h"
#include "app/autoplay/NewcomerStrategy.h"
#include "app/autoplay/Perception.h"
#include "app/autoplay/PlaceMemory.h"
#include "app/autoplay/Sight.h"
#include "app/autoplay/TutorialStrategy.h"
#include "app/autoplay/Walker.h"
#include "platform/input/InputSource.h"

namespace Platform {
class World;
}

namespace App::Autoplay {

// A player that plays through the joystick and the screen's buttons alone.
// As the world's input source it looks at the scene and the screen a few
// times a second (Perception), asks its strategies what to do (a newcomer's
// whims first when it plays that style, then the tutorial's, then free play) and steers the joystick every frame
// (Walker); a button is pressed as a tap would press it. It never calls the
// game and never writes its state, so it plays the same headless and in a
// window.
class Autoplayer : public Platform::InputSource {
 public:
  static constexpr double kLookInterval = 0.1;  // [s] of game time between looks

  // The world must outlive the player. defaultViewYaw [degrees] as for
  // Perception; seed draws a newcomer's whims.
  Autoplayer(const Platform::World& world, float defaultViewYaw, AutoplayStyle style = AutoplayStyle::Steady,
             std::uint64_t seed = 1);

  void Poll(double time, Platform::Input& input) override;

 private:
  const Platform::World& _world;
  Perception _perception;
  Walker _walker;
  PlaceMemory _memory;
  std::optional<NewcomerStrategy> _newcomer;
  TutorialStrategy _tutorial{_memory};
  FreePlayStrategy _freePlay{_memory};
  Sight _sight;
  double _nextLook = -1.0;
};

}  // namespace App::Autoplay
