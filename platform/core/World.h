#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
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
class EventLog;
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
  // [s] longer frames are clamped (window hiccups); a headless run that asks
  // for longer frames raises it to its frame length.
  double maximumDeltaTime = 1.0 / 3.0;
  // The data folder of the files the game keeps; empty: a fresh temporary
  // folder of the world's own, removed with it (tests, tools).
  std::filesystem::path dataFolder{};
  PreferenceStore* prefs = nullptr;  // not owned; a private in-memory store when null
  // Where the save of the game before this one was kept when this world
  // begins a new game (the game tells the player); empty otherwise.
  std::filesystem::path previousSave{};
};

// The runtime: owns the game objects and runs the frame loop. This header is
// what game code calls; the pieces of the runtime itself (objects,
// components, physics, the scene loader) reach the rest through
// WorldInternals.
//
// One frame (Step):
//   1. input for the frame, pending Starts;
//   2. physics steps for the time accumulated (fixed step): FixedUpdates, then
//      trigger entered/left events;
//   3. pending Starts (components created during physics), Updates;
//   4. timed sequences whose wait is over; the services that advance once a
//      frame; LateUpdates;
//   5. objects whose destruction is due are removed (OnDisable, OnDestroy);
//   6. a scene load asked for during the frame; the preference store commits
//      what the frame set, as one transaction.
// Callbacks of one kind run in execution order (lower first), then in the
// order the components were created, and reach only the components whose
// type overrides them. An exception escaping a callback is logged with the
// object's name and the loop goes on.
//
// Lists are guarded while walked: components created during a pass join at
// the next pass, destroyed ones are skipped and removed at the end of the frame.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running or that was created last and still
  // lives. Only for code that has no component to ask (GetWorld()).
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

  // First component of type T (or derived) on an active object, in the order
  // of FindObjectsOfType, or nullptr. Costs what the world holds of T.
  template <class T>
  T* FindObjectOfType() const {
    Component* found = FirstOfType(typeid(T), &IsA<T>);
    return found ? As<T>(*found) : nullptr;
  }
  // Every component of type T (or derived) on an active object: objects in
  // the order they joined the world, then each object's components in the
  // order they were added. Costs what the world holds of T.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    const std::vector<Component*>& all = AllOfType(typeid(T), &IsA<T>);
    std::vector<T*> found;
    found.reserve(all.size());
    for (Component* component : all) found.push_back(As<T>(*component));
    return found;
  }
  // Every object that is not being destroyed, in creation order.
  std::vector<GameObject*> Objects() const;
  // First object of that name (active or not), or nullptr.
  GameObject* FindObject(const std::string& name) const;
  // Differs for every scene load of every world in the process: a cache of
  // scene objects keyed on it knows when to look again.
  std::uint64_t sceneSerial() const { return _sceneSerial; }

  // ---- Frame loop ----------------------------------------------------------
  // Runs one frame of frameSeconds (clamped to maximumDeltaTime; a negative
  // or non-finite length counts as 0, logged once). A steady frame time adds
  // up without drift: 120 frames of 1/60 s are 2 s.
  void Step(double frameSeconds);

  // ---- Services ------------------------------------------------------------
  const GameTime& GetTime() const { return _time; }
  PreferenceStore& GetPrefs() const { return *_prefs; }
  Input& GetInput() const { return *_input; }
  Random& GetRandom() { return _random; }
  PhysicsWorld& GetPhysics() const { return *_physics; }
  NavigationWorld& GetNavigation() const { return *_navigation; }
  Haptics& GetHaptics() const { return *_haptics; }
  // The run's event lines (--events); closed unless the front end opens it.
  EventLog& GetEvents() const { return *_events; }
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
  // Asks the application to start the game over once the current frame is
  // over: it closes this world and its store, keeps the save aside and
  // begins again in a fresh world. A world nobody restarts goes on (tests).
  void RequestNewGame() { _newGameRequested = true; }
  bool NewGameRequested() const { return _newGameRequested; }
  // See WorldOptions::previousSave.
  const std::filesystem::path& PreviousSave() const { return _options.previousSave; }
  // [px] size of the screen the game is shown on; the window sets it every
  // frame, headless runs keep this default.
  Vector2 screenSize{1280.0f, 720.0f};
  // Samples a pixel the window smooths the scene's edges with: 0 (off), 2
  // or 4. The front end sets it before the first frame (flag, stored
  // choice, or the renderer's default); the game's settings change it.
  int antiAliasing = 4;

 private:
  friend class WorldInternals;
  // The per-type index and the per-callback frame lists (World.cpp).
  struct Lists;

  // Whether a component is of the looked-up type (a dynamic_cast).
  using TypeTest = bool (*)(const Component&);
  // The index's lookups in scene order, findable components only. AllOfType's
  // list is the world's own, valid until its next lookup.
  Component* FirstOfType(std::type_index type, TypeTest isType) const;
  const std::vector<Component*>& AllOfType(std::type_index type, TypeTest isType) const;

  template <class T>
  static bool IsA(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }
  // A component known to be a T (IsA said so): a cast that needs no lookup
  // where T is a component type, a cross-cast to an interface otherwise.
  template <class T>
  static T* As(Component& component) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(&component);
    } else {
      return dynamic_cast<T*>(&component);
    }
  }
  // Tells the index which of the object's components lookups may return:
  // those not being destroyed, on an active object.
  void UpdateFindable(GameObject& object);

  // Life cycle (World.cpp keeps every transition of Component::Stage).
  GameObject& Attach(std::vector<std::unique_ptr<GameObject>> objects);
  void RegisterComponent(Component& component);
  void ComponentAdded(Component& component);
  void ActivateObject(GameObject& object);
  void DeactivateObject(GameObject& object);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void RunPendingStarts();
  void SequencesStarted(Component& component);
  void SequencesEnded(Component& component);
  void SendTrigger(Collider& receiver, Collider& other, bool entered);
  // Runs a callback, logging an exception that escapes it. A scene load it
  // asks for waits (see LoadScene).
  template <class F>
  void Invoke(Component& component, const char* callback, F&& body);

  // Frame loop.
  void RunFrame(double frameSeconds);
  double FrameLength(double frameSeconds);
  void ResumeSequences(Component& component);

  // Destruction and scene loads.
  void ProcessDestroys();
  void RemoveDestroyedComponents();
  void DestroyNow(std::vector<GameObject*> objects);
  void Unlist(Component& component);
  void MarkForDestruction(GameObject& object);
  void ReplaceScene(const std::filesystem::path& file);
  void RunPendingSceneLoad();

  WorldOptions _options;
  GameTime _time;
  Random _random;
  std::unique_ptr<PreferenceStore> _ownedPrefs;
  PreferenceStore* _prefs = nullptr;
  std::unique_ptr<Input> _input;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<NavigationWorld> _navigation;
  std::unique_ptr<EventLog> _events;
  std::unique_ptr<Haptics> _haptics;
  std::filesystem::path _ownedDataFolder;  // removed with the world; empty when the folder was given
  std::unique_ptr<DataFiles> _files;
  std::unique_ptr<Clock> _clock;
  std::unique_ptr<UniqueIds> _uniqueIds;

  std::vector<std::unique_ptr<GameObject>> _objects;  // in the order they joined
  std::unique_ptr<Lists> _lists;
  mutable std::vector<Component*> _found;  // AllOfType's answer
  std::vector<Ref<Component>> _startQueue;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  struct DelayedDestroy {
    double due;
    Ref<GameObject> object;
  };
  std::vector<DelayedDestroy> _delayedDestroys;
  std::uint64_t _nextCreationIndex = 0;
  std::uint64_t _nextObjectIndex = 0;
  std::uint64_t _teardowns = 0;  // calls of DestroyNow so far: marks whom each one takes
  std::uint64_t _sceneSerial = 0;
  double _timeBase = 0.0;  // game time when the frame length last changed
  double _steadyFrameSeconds = -1.0;
  std::int64_t _steadyFrames = 0;
  std::int64_t _fixedSteps = 0;
  int _sceneLoadsDeferred = 0;  // > 0 while a frame, a scene load or a callback runs
  std::optional<std::filesystem::path> _pendingScene;
  bool _badFrameLengthLogged = false;
  bool _quitRequested = false;
  bool _newGameRequested = false;
  World* _previousCurrent = nullptr;
};

}  // namespace Platform
