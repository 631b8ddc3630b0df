#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/math/Math.h"

namespace Platform {

class GameObject;

// Told when the world pose of a transform it watches changes: at the first
// change after the pose was last read, which is all a watcher that reads the
// pose after being told needs. The physics world learns this way which
// colliders moved instead of comparing every transform at every step.
class TransformWatcher {
 public:
  // Must not change transforms.
  virtual void WorldPoseChanged() = 0;

 protected:
  TransformWatcher() = default;
  virtual ~TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

 private:
  friend class Transform;
  TransformWatcher* _nextWatcher = nullptr;
};

// Position, rotation and scale of a game object relative to its parent.
// World values are computed lazily and cached until this transform or one of
// its ancestors changes.
class Transform : public SceneObject {
 public:
  explicit Transform(GameObject& owner) : _gameObject(owner) {}

  GameObject& gameObject() const { return _gameObject; }

  // ---- Local pose ----------------------------------------------------------
  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  Vector3 localEulerAngles() const { return Math::EulerAngles(_localRotation); }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::Euler(degrees)); }

  // ---- World pose ----------------------------------------------------------
  Vector3 position() const;
  Quaternion rotation() const;
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 forward() const { return rotation() * Math::Forward; }
  Vector3 up() const { return rotation() * Math::Up; }
  Vector3 right() const { return rotation() * Math::Right; }
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // Directions ignore scale; vectors include it.
  Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const;
  Vector3 InverseTransformVector(Vector3 worldVector) const;

  // ---- Hierarchy -----------------------------------------------------------
  Transform* parent() const { return _parent; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the
  // local pose. A parent inside this transform's own subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return _children; }
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Increases whenever the world pose of this transform changes; lets caches
  // (physics, rendering) tell whether to refresh.
  std::uint64_t worldVersion() const;
  // The watcher is told of pose changes from now on (the pose counts as read
  // now) until it is removed; remove it before it dies.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  void MarkDirty();
  void UpdateWorld() const;

  GameObject& _gameObject;
  Transform* _parent = nullptr;
  TransformWatcher* _watchers = nullptr;  // a list through TransformWatcher::_nextWatcher
  std::vector<Transform*> _children;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation = Math::Identity;
  Vector3 _localScale{1.0f};

  mutable Matrix4 _localToWorld{1.0f};
  mutable Quaternion _worldRotation = Math::Identity;
  mutable bool _dirty = true;
  mutable std::uint64_t _worldVersion = 0;
};

}  // namespace Platform
