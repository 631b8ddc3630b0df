#pragma once

#include <memory>
#include <optional>
#include <unordered_set>

#include "app/autoplay/FixedWidthMetrics.h"
#include "app/autoplay/Sight.h"
#include "platform/core/Lifetime.h"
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

  // Objects as remembered across frames. An entry holds the object's liveness
  // flag, not its address: a destroyed object's address goes to a later one,
  // which must not inherit its membership.
  class ObjectSet {
   public:
    void insert(const Platform::GameObject& object);
    bool contains(const Platform::GameObject& object) const;
    void clear() { _members.clear(); }

   private:
    std::unordered_set<std::shared_ptr<Platform::Lifetime>> _members;
  };

  float _defaultViewYaw;
  FixedWidthMetrics _metrics;
  Platform::ScreenLayout _layout;
  // The character and the objects it is made of, as first seen: whatever
  // else hangs below it later is carried.
  Platform::Ref<Platform::GameObject> _player;
  ObjectSet _body;
  // The scene as first seen, with the character: what is there from the
  // start is furniture, what shows up later are things.
  ObjectSet _furniture;
};

}  // namespace App::Autoplay
