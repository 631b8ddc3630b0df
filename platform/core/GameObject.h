#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Transform.h"

namespace Platform {

class World;

// A named node of the scene: a transform, a tag, an active flag and its
// components. Objects are owned by their world; destroy them through it.
class GameObject : public SceneObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  // The world this object lives in; throws while it is not attached yet.
  World& world() const { return _world ? *_world : DetachedWorld(); }
  bool attached() const { return _world != nullptr; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activation runs Awake (first time), OnEnable and queues Start on the
  // subtree's components; deactivation runs OnDisable and stops sequences.
  void SetActive(bool active);

  // ---- Components ----------------------------------------------------------
  // Adds a component; on an attached active object its Awake and OnEnable run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_callbacks = FrameCallbacksOf<T>();
    return static_cast<T&>(AddComponentInstance(std::move(component)));
  }
  Component& AddComponentInstance(std::unique_ptr<Component> component);
  // First component that is a T (or derives from it), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyed) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyed) result.push_back(match);
    }
    return result;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren(result, includeInactive);
    return result;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (Transform* child : _transform.children()) child->gameObject().CollectInChildren(result, includeInactive);
  }
  [[noreturn]] World& DetachedWorld() const;
  void OnParentChanged();
  void RefreshActiveInHierarchy();

  std::string _name;
  std::string _tag;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  World* _world = nullptr;
  std::uint64_t _joinIndex = 0;  // the order in which it joined its world
  std::uint64_t _teardown = 0;   // the world's teardown that takes it; 0: none yet
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyed = false;          // destruction requested
  bool _surviveSceneLoad = false;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace Platform
