/*
 * Keeps each object's effective active state cached and tells the world when it changes. A change
 * of the own flag or of the parent leads to the same refresh, which works from the top down
 * because each object reads its parent's cached result. Components are owned here, while their
 * callbacks are started through the world.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/WorldInternals.h"

namespace Platform {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Components go before the transform they point at.
  _components.clear();
}

World& GameObject::DetachedWorld() const {
  throw std::logic_error("Object '" + _name + "' is not in a world yet");
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform.parent();
  const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  // An unchanged result ends the descent: a child switched off itself shields its subtree when the
  // parent toggles.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  if (_world && !_destroyed) {
    if (now) {
      WorldInternals::ObjectActivated(*_world, *this);
    } else {
      WorldInternals::ObjectDeactivated(*_world, *this);
    }
  }
  // The children may change while callbacks run; walk a copy.
  const std::vector<Transform*> children = _transform.children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  Component& added = *component;
  added._gameObject = this;
  // Stored before the world is told, so that callbacks run from there can already find the
  // component on its object.
  _components.push_back(std::move(component));
  if (_world) WorldInternals::ComponentAdded(*_world, added);
  return added;
}

}  // namespace Platform
