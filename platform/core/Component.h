#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Sequence.h"

namespace Platform {

class Collider;
class GameObject;
// A type's scene fields; a component lists its own in a static
// `void Describe(ComponentFields<Self>&)` (see ComponentRegistration.h).
template <class T>
class ComponentFields;
class Transform;
class World;

// Base of every behaviour on a game object. The world calls the life-cycle
// callbacks in a fixed order (see World); callbacks of one kind run in
// execution order (lower first), then in creation order.
//
// Constructors only set fields: the world, the object and the scene are
// reachable from Awake on.
class Component : public SceneObject {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& GetWorld() const;

  bool enabled() const { return _enabled; }
  // Enabling calls OnEnable (and queues Start); disabling calls OnDisable.
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a timed sequence owned by this component; it runs at once up to
  // its first wait. Sequences end with the object's deactivation or destruction.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  bool HasSequences() const { return !_sequences.empty(); }

  // Execution order of this component's type (0 unless registered otherwise).
  int executionOrder() const { return _executionOrder; }
  // The registered type name, or the C++ type name.
  std::string typeName() const;

  // ---- Life cycle ----------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  struct RunningSequence {
    Sequence sequence;
    double resumeAt = 0.0;
    long long startFrame = 0;
  };

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;          // OnEnable called and OnDisable not yet
  bool _destroyed = false;     // destruction requested
  bool _startQueued = false;
  bool _resumingSequences = false;
  std::size_t _stoppedSequences = 0;  // asked while resuming: the first n of _sequences are stopped
  long long _creationIndex = 0;
  int _executionOrder = 0;  // of the registered type, cached when the world registers it
  std::vector<RunningSequence> _sequences;
};

}  // namespace Platform
