/*
 * Setters store local values and mark the whole subtree dirty; getters rebuild the world matrix
 * and rotation on demand, parents first, so several changes between reads cost one rebuild. The
 * rule behind this is that everything below a dirty transform is dirty too: reading a child cleans
 * its ancestors, and a change to a clean transform marks all its descendants. Watchers hear only
 * of the step from clean to dirty.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"

namespace Platform {

namespace {
// Shared by all transforms, so no number is given out twice; the first is 1.
std::uint64_t NextVersion() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // mat4_cast expects a unit quaternion; another length would distort the matrix.
  _localRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkDirty();
}

void Transform::MarkDirty() {
  if (_dirty) return;  // descendants are already dirty too, and their watchers told
  _dirty = true;
  for (TransformWatcher* watcher = _watchers; watcher; watcher = watcher->_nextWatcher) watcher->WorldPoseChanged();
  for (Transform* child : _children) child->MarkDirty();
}

// The watcher carries a single link, so it can be in one list at a time, and only once.
void Transform::AddWatcher(TransformWatcher& watcher) {
  UpdateWorld();  // told at the next change, whatever came before
  watcher._nextWatcher = _watchers;
  _watchers = &watcher;
}

// Walks the links themselves, so the head needs no special case; an unlisted watcher changes
// nothing.
void Transform::RemoveWatcher(TransformWatcher& watcher) {
  for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_nextWatcher) {
    if (*link == &watcher) {
      *link = watcher._nextWatcher;
      watcher._nextWatcher = nullptr;
      return;
    }
  }
}

void Transform::UpdateWorld() const {
  if (!_dirty) return;
  // Scale applies first, then rotation, then translation: unrotated, point (1,0,0) with scale 2
  // and position (5,0,0) lands at (7,0,0).
  Matrix4 local = glm::translate(Matrix4{1.0f}, _localPosition) * glm::mat4_cast(_localRotation) *
                  glm::scale(Matrix4{1.0f}, _localScale);
  if (_parent) {
    _localToWorld = _parent->localToWorldMatrix() * local;
    // Carried as quaternions because a matrix that includes scale does not yield the rotation
    // directly.
    _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
  }
  _dirty = false;
  _worldVersion = NextVersion();
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

std::uint64_t Transform::worldVersion() const {
  UpdateWorld();
  return _worldVersion;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

Vector3 Transform::lossyScale() const {
  Vector3 scale = _localScale;
  for (Transform* p = _parent; p; p = p->_parent) scale *= p->_localScale;
  return scale;
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

// Both steps convert through the parent's pose, which neither changes, so their order does not
// affect the result.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  return Vector3(localToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  return Vector3(worldToLocalMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
  // The zero w leaves translation out; points use 1.
  return Vector3(worldToLocalMatrix() * Vector4(worldVector, 0.0f));
}

// A transform counts as its own child here, so SetParent also refuses to parent it to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(*this)) {
    throw std::logic_error("Cannot parent '" + _gameObject.name() + "' to its own descendant");
  }
  // The world pose must be read before relinking; afterwards it would be computed from the new
  // parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    // Fields are written directly, not through the setters, so watchers are told once, after the
    // whole pose is in place.
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * worldRotation) : worldRotation;
    const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3{1.0f};
    // World scale 6 under parent scale 2 gives 3; an axis where the parent's scale is 0 keeps the
    // world value to avoid dividing by zero.
    _localScale = Vector3{parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z};
  }
  _dirty = false;  // force the whole subtree to be marked
  MarkDirty();
  _gameObject.OnParentChanged();
}

}  // namespace Platform
