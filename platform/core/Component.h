#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FrameCallbacks.h"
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
// execution order (lower first), then in creation order. The per-frame
// callbacks (FixedUpdate, Update, LateUpdate) reach only the components whose
// type overrides them, so a component that merely reacts to triggers costs
// nothing per frame.
//
// Constructors only set fields: the world, the object and the scene are
// reachable from Awake on.
class Component : public SceneObject {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  // The world the component lives in; throws while its object is not attached.
  World& GetWorld() const { return _world ? *_world : DetachedWorld(); }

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

  // Which callbacks have run. The world moves a component along (its
  // "Life cycle" section holds every transition):
  //
  //   Created --Awake--> Sleeping --OnEnable--> Enabled --Start--> Running
  //   Enabled --OnDisable--> Sleeping          Running --OnDisable--> Paused
  //   Paused --OnEnable--> Running             any --OnDestroy--> Destroyed
  //
  // Start is queued on every entry into Enabled and runs once, in the queue
  // order, for a component still Enabled by then.
  enum class Stage : std::uint8_t { Created, Sleeping, Enabled, Running, Paused, Destroyed };

  struct RunningSequence {
    Sequence sequence;
    double resumeAt = 0.0;
    long long startFrame = 0;
  };

  [[noreturn]] World& DetachedWorld() const;
  bool Live() const { return _stage == Stage::Enabled || _stage == Stage::Running; }

  // Read for every listed component in every frame pass: kept together, first.
  Stage _stage = Stage::Created;
  bool _destroyed = false;  // destruction requested; the callbacks stop at once
  bool _enabled = true;
  FrameCallbacks _callbacks = FrameCallbacks::All;  // those its type overrides (All until known)
  int _executionOrder = 0;  // of the registered type, cached when the world registers it
  World* _world = nullptr;  // set when registered
  GameObject* _gameObject = nullptr;
  std::uint64_t _creationIndex = 0;

  bool _resumingSequences = false;
  std::size_t _stoppedSequences = 0;  // asked while resuming: the first n of _sequences are stopped
  std::vector<RunningSequence> _sequences;
};

}  // namespace Platform
