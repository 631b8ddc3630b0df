#pragma once

#include <memory>

namespace Platform {

// Shared liveness flag of a scene object. References keep the flag, not the
// object, so they can tell a destroyed object from a live one.
struct Lifetime {
  bool alive = true;
};

// Base of everything a reference can point to: game objects and components.
class SceneObject {
 public:
  SceneObject() : _lifetime(std::make_shared<Lifetime>()) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  virtual ~SceneObject() { _lifetime->alive = false; }

  const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }

 private:
  std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace Platform
