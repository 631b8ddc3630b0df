#pragma once

#include <optional>
#include <unordered_set>

#include "app/autoplay/FixedWidthMetrics.h"
#include "app/autoplay/Sight.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/ScreenLayout.h"

namespace Platform {
class GameObject;
class Transform;
class World;
}  // namespace Platform

namespace App::Autoplay {

// Takes in what a player sees: it reads the platform's scene and screen
// state (objects that show, labels, buttons, the camera) and never a game
// component. Which objects matter follows the scene conventions
// (SceneConventions.h); the rest is read from what is drawn.
class Perception {
 public:
  // [units] how far beyond a zone's edge the character's body still touches it
  static constexpr float kFootprint = 0.5f;

  // defaultViewYaw [degrees]: the compass heading a scene without a camera is
  // seen along (the window's default view). The screen is the world's
  // screen size.
  explicit Perception(float defaultViewYaw) : _defaultViewYaw(defaultViewYaw) {}

  Sight Look(const Platform::World& world);
  // Where the character seen last stands now, while it lives.
  std::optional<Platform::Vector3> PlayerPosition() const;

 private:
  void SeePlayer(Platform::GameObject& player, Sight& sight);
  void RememberBody(const Platform::Transform& part);
  // How many things (objects not there at the first look) show below part.
  int CountThings(const Platform::Transform& part) const;
  void FindCarried(const Platform::Transform& part, std::vector<std::string>& carried) const;
  void ReadScreen(const Platform::World& world, Sight& sight);

  float _defaultViewYaw;
  FixedWidthMetrics _metrics;
  Platform::ScreenLayout _layout;
  // The character and the objects it is made of, as first seen: whatever
  // else hangs below it later is carried.
  Platform::Ref<Platform::GameObject> _player;
  std::unordered_set<const Platform::GameObject*> _body;
  // The scene as first seen, with the character: what is there from the
  // start is furniture, what shows up later are things.
  std::unordered_set<const Platform::GameObject*> _furniture;
};

}  // namespace App::Autoplay
