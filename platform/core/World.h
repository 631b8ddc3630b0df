#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Platform {

class Clock;
class Collider;
class DataFiles;
class Haptics;
class Input;
class NavigationWorld;
class PhysicsWorld;
class PreferenceStore;
class Template;
class UniqueIds;

struct WorldOptions {
  std::uint64_t seed = 1;
  double fixedDeltaTime = 0.02;  // [s] length of one physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // [s] longer frames are clamped (window hiccups)
  // The data folder of the files the game keeps; empty: a fresh temporary
  // folder of the world's own, removed with it (tests, tools).
  std::filesystem::path dataFolder{};
  PreferenceStore* prefs = nullptr;  // not owned; a private in-memory store when null
};

// The runtime: owns the game objects and runs the frame loop.
//
// One frame (Step):
//   1. input for the frame, pending Starts;
//   2. physics steps for the time accumulated (fixed step): FixedUpdates, then
//      trigger entered/left events;
//   3. pending Starts (components created during physics), Updates;
//   4. timed sequences whose wait is over; LateUpdates;
//   5. objects whose destruction is due are removed (OnDisable, OnDestroy).
// Callbacks of one kind run in execution order (lower first), then in the
// order the components were created. An exception escaping a callback is
// logged with the object's name and the loop goes on.
//
// Lists are guarded while walked: components created during a pass join at
// the next pass, destroyed ones are skipped and removed at the end of the frame.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running or that was created last and still lives.
  static World* Current();

  // ---- Objects -------------------------------------------------------------
  // A new, empty, active object (under parent when given).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Clones a template; its root gets the world pose given, under parent when given.
  GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  // Loads a scene file, replacing every object not kept across scene loads.
  // Throws LoadError (file and JSON path) and leaves the world empty on failure.
  // Asked for from a callback or a sequence, the load waits until the frame
  // (or the load that runs the callback) is over, so that no caller is
  // destroyed under its own feet; its failure is then logged, not thrown.
  // Only the last request counts.
  void LoadScene(const std::filesystem::path& file);
  // Removes the object and its subtree at the end of the frame, or once
  // delay seconds of game time have passed.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  // Keeps the object (a root) alive across LoadScene.
  void DontDestroyOnLoad(GameObject& object);

  // First component of type T (or derived) on an active object, or nullptr.
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& object : _objects) {
      if (object->_destroyed || !object->activeInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
      if (object->_destroyed || !object->activeInHierarchy()) continue;
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
  }
  // Every object that is not being destroyed, in creation order.
  std::vector<GameObject*> Objects() const;
  // First object of that name (active or not), or nullptr.
  GameObject* FindObject(const std::string& name) const;

  // ---- Frame loop ----------------------------------------------------------
  // Runs one frame of frameSeconds (clamped to maximumDeltaTime). A steady
  // frame time adds up without drift: 120 frames of 1/60 s are 2 s.
  void Step(double frameSeconds);

  // ---- Services ------------------------------------------------------------
  const GameTime& GetTime() const { return _time; }
  PreferenceStore& GetPrefs() const { return *_prefs; }
  Input& GetInput() const { return *_input; }
  Random& GetRandom() { return _random; }
  PhysicsWorld& GetPhysics() const { return *_physics; }
  NavigationWorld& GetNavigation() const { return *_navigation; }
  Haptics& GetHaptics() const { return *_haptics; }
  // Files of the data folder.
  const DataFiles& GetFiles() const { return *_files; }
  // Local date and time of day.
  Clock& GetClock() const { return *_clock; }
  UniqueIds& GetUniqueIds() const { return *_uniqueIds; }
  // Frame rate the game asks for; −1 means the platform's default.
  int targetFrameRate = -1;
  // Asks the application to end once the current frame is over (the back key
  // with nothing left to close). The runners stop stepping and shut down as
  // usual, so the preference store is checkpointed; the world itself goes on
  // if stepped again (tests).
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  // [px] size of the screen the game is shown on; the window sets it every
  // frame, headless runs keep this default.
  Vector2 screenSize{1280.0f, 720.0f};

  // ---- Used by the runtime itself ------------------------------------------
  // Attaches freshly built objects (creation order) and runs their activation
  // in execution order. Returns the first root.
  GameObject& Attach(std::vector<std::unique_ptr<GameObject>> objects);
  void RegisterComponent(Component& component);
  void ActivateObject(GameObject& object);
  void DeactivateObject(GameObject& object);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  // Delivers a trigger event to the receiver's object.
  void SendTrigger(Collider& receiver, Collider& other, bool entered);
  // Runs a callback, logging an exception that escapes it. A scene load it
  // asks for waits (see LoadScene).
  template <class F>
  void Invoke(Component& component, const char* callback, F&& body) {
    ++_sceneLoadsDeferred;
    try {
      body();
    } catch (...) {
      LogCallbackException(component, callback, std::current_exception());
    }
    --_sceneLoadsDeferred;
  }
  static void LogCallbackException(const Component& component, const char* callback, std::exception_ptr error);
  void RunPendingStarts();
  void ResumeSequences(Component& component);

 private:
  template <class F>
  void ForEachLive(F&& visit);
  void FlushNewBehaviours();
  void RunFrame(double frameSeconds);
  void ProcessDestroys();
  void RemoveDestroyedComponents();
  void DestroyNow(std::vector<GameObject*> objects);
  void RemoveComponent(Component& component);
  void ReplaceScene(const std::filesystem::path& file);
  void RunPendingSceneLoad();
  void MarkForDestruction(GameObject& object);

  WorldOptions _options;
  GameTime _time;
  Random _random;
  std::unique_ptr<PreferenceStore> _ownedPrefs;
  PreferenceStore* _prefs = nullptr;
  std::unique_ptr<Input> _input;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<NavigationWorld> _navigation;
  std::unique_ptr<Haptics> _haptics;
  std::filesystem::path _ownedDataFolder;  // removed with the world; empty when the folder was given
  std::unique_ptr<DataFiles> _files;
  std::unique_ptr<Clock> _clock;
  std::unique_ptr<UniqueIds> _uniqueIds;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _behaviours;     // sorted by (execution order, creation index)
  std::vector<Component*> _newBehaviours;  // join _behaviours when no pass runs
  std::vector<Ref<Component>> _startQueue;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  struct DelayedDestroy {
    double due;
    Ref<GameObject> object;
  };
  std::vector<DelayedDestroy> _delayedDestroys;
  long long _nextCreationIndex = 0;
  double _timeBase = 0.0;        // game time when the frame length last changed
  double _steadyFrameSeconds = -1.0;
  std::int64_t _steadyFrames = 0;
  std::int64_t _fixedSteps = 0;
  int _passDepth = 0;
  int _sceneLoadsDeferred = 0;  // > 0 while a frame, a scene load or a callback runs
  std::optional<std::filesystem::path> _pendingScene;
  bool _behavioursHaveHoles = false;
  bool _quitRequested = false;
  World* _previousCurrent = nullptr;
};

}  // namespace Platform
