#pragma once

#include <cassert>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Lifetime.h"

namespace Platform {

class Transform;

// A nullable reference to a game object, a component or a transform that
// reads as empty once its target is destroyed. Game code keeps references
// across frames only through Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _target(other.Raw()), _lifetime(other.LifetimeFlag()) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const { return Alive() ? _target : nullptr; }
  T* operator->() const {
    T* target = Get();
    if (!target) throw std::logic_error("Reference to a missing or destroyed object");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Alive(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // Internal: for conversions between reference types.
  T* Raw() const { return _target; }
  const std::shared_ptr<Lifetime>& LifetimeFlag() const { return _lifetime; }

 private:
  bool Alive() const { return _target && _lifetime && _lifetime->alive; }
  void Reset(T* target);

  T* _target = nullptr;
  std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace Platform

namespace Platform {

template <class T>
void Ref<T>::Reset(T* target) {
  if (!target) return;
  const SceneObject* object = nullptr;
  if constexpr (std::is_base_of_v<SceneObject, T>) {
    object = target;
  } else {
    // Role interfaces (IBuyable, …) are implemented by components.
    object = dynamic_cast<const SceneObject*>(target);
    assert(object && "Ref target must be a scene object");
    if (!object) return;
  }
  _target = target;
  _lifetime = object->GetLifetime();
}

}  // namespace Platform
