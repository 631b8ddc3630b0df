#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/core/ComponentIndex.h"
#include "platform/core/FrameList.h"
#include "platform/core/Log.h"
#include "platform/core/WorldInternals.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataFiles.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"
#include "platform/services/Clock.h"
#include "platform/services/EventLog.h"
#include "platform/services/Haptics.h"
#include "platform/services/UniqueIds.h"

namespace Platform {

namespace {
// Slack when comparing game times [s]: far below a frame, far above float noise.
constexpr double kTimeSlack = 1e-6;

World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
}

// Unique across the worlds of the process, so that a cache keyed on one
// never mistakes a new world at an old address for the old one.
std::uint64_t NextSceneSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Holds scene loads back while it lives (a frame, a load); exception safe.
class DeferSceneLoads {
 public:
  explicit DeferSceneLoads(int& depth) : _depth(depth) { ++_depth; }
  ~DeferSceneLoads() { --_depth; }
  DeferSceneLoads(const DeferSceneLoads&) = delete;
  DeferSceneLoads& operator=(const DeferSceneLoads&) = delete;

 private:
  int& _depth;
};

// Teardown callbacks may create objects (an effect left behind); they are torn
// down as well, for this many rounds at most.
constexpr int kTeardownRounds = 8;

// A fresh, empty folder under the system's temporary folder.
std::filesystem::path CreateTemporaryDataFolder() {
  std::random_device entropy;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("loafline-data-" + std::to_string(entropy()) + std::to_string(entropy()));
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot create a temporary data folder");
}

// Active in the hierarchy: active itself and every ancestor too.
bool ChainActive(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}
}  // namespace

struct World::Lists {
  ComponentIndex index;
  FrameList fixedUpdates;
  FrameList updates;
  FrameList lateUpdates;
  FrameList sequenceOwners;  // components with running sequences

  // A component's place in scene order, for the index.
  static ComponentIndex::Key Key(const Component& component) {
    return {component._gameObject->_joinIndex, component._creationIndex};
  }
};

World::World(WorldOptions options)
    : _options(options),
      _random(options.seed),
      _input(std::make_unique<Input>()),
      _events(std::make_unique<EventLog>(_time)),
      _haptics(std::make_unique<Haptics>(_events.get())),
      _clock(std::make_unique<Clock>()),
      _uniqueIds(std::make_unique<UniqueIds>()),
      _lists(std::make_unique<Lists>()),
      _sceneSerial(NextSceneSerial()) {
  if (options.dataFolder.empty()) _ownedDataFolder = CreateTemporaryDataFolder();
  _files = std::make_unique<DataFiles>(options.dataFolder.empty() ? _ownedDataFolder : options.dataFolder);
  _time._fixedDeltaTime = static_cast<float>(options.fixedDeltaTime);
  if (options.prefs) {
    _prefs = options.prefs;
  } else {
    _ownedPrefs = PreferenceStore::OpenInMemory();
    _prefs = _ownedPrefs.get();
  }
  _physics = std::make_unique<PhysicsWorld>(*this);
  _navigation = std::make_unique<NavigationWorld>(*this);
  _previousCurrent = CurrentWorld();
  CurrentWorld() = this;
}

World::~World() {
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  const DeferSceneLoads noLoads(_sceneLoadsDeferred);  // a scene asked for now is never loaded
  for (int round = 0; round < kTeardownRounds && !_objects.empty(); ++round) {
    std::vector<GameObject*> all;
    for (const auto& object : _objects) all.push_back(object.get());
    DestroyNow(all);
  }
  if (!_objects.empty()) {
    Log::Error("World torn down while OnDestroy kept creating objects; the last ones were freed without callbacks");
  }
  _objects.clear();
  if (!_ownedDataFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(_ownedDataFolder, ignored);
  }
  CurrentWorld() = previous == this ? _previousCurrent : previous;
}

World* World::Current() { return CurrentWorld(); }

// ---- Objects ---------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  if (parent) object->transform().SetParent(parent, false);
  std::vector<std::unique_ptr<GameObject>> objects;
  objects.push_back(std::move(object));
  return Attach(std::move(objects));
}

GameObject& World::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  std::vector<std::unique_ptr<GameObject>> objects = source.Build();
  Transform& root = objects.front()->transform();
  if (parent) root.SetParent(parent, false);
  root.SetPositionAndRotation(position, rotation);
  return Attach(std::move(objects));
}

GameObject& World::Instantiate(const Template& source, Transform* parent) {
  std::vector<std::unique_ptr<GameObject>> objects = source.Build();
  if (parent) objects.front()->transform().SetParent(parent, false);
  return Attach(std::move(objects));
}

void World::LoadScene(const std::filesystem::path& file) {
  if (_sceneLoadsDeferred > 0) {
    _pendingScene = file;
    return;
  }
  _pendingScene.reset();  // this request is the later one
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  try {
    ReplaceScene(file);
  } catch (...) {
    CurrentWorld() = previous ? previous : this;
    throw;
  }
  RunPendingSceneLoad();  // one that the new scene's Awake or OnEnable asked for
  CurrentWorld() = previous ? previous : this;
}

void World::ReplaceScene(const std::filesystem::path& file) {
  const DeferSceneLoads deferred(_sceneLoadsDeferred);
  std::vector<GameObject*> leaving;
  for (const auto& object : _objects) {
    if (!object->_surviveSceneLoad && !object->transform().parent()) leaving.push_back(object.get());
  }
  DestroyNow(leaving);
  _sceneSerial = NextSceneSerial();
  // The navigation meshes belong to the scene: agents enabled during the load
  // wait for the new scene's meshes, built once all its colliders stand.
  _navigation->Clear();
  std::vector<std::unique_ptr<GameObject>> objects = SceneBuilder::BuildFile(file);
  if (!objects.empty()) Attach(std::move(objects));
  _navigation->Build();
}

void World::RunPendingSceneLoad() {
  if (!_pendingScene) return;
  const std::filesystem::path file = std::move(*_pendingScene);
  _pendingScene.reset();
  try {
    ReplaceScene(file);  // a load it asks for in turn waits for the end of the next frame
  } catch (const std::exception& error) {
    Log::Error(std::string("Scene not loaded: ") + error.what());
  }
}

void World::Destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    _delayedDestroys.push_back({_time.time() + delay, Ref<GameObject>(object)});
    return;
  }
  MarkForDestruction(object);
}

void World::MarkForDestruction(GameObject& object) {
  if (object._destroyed) return;
  object._destroyed = true;
  UpdateFindable(object);
  _destroyQueue.push_back(&object);
  for (Transform* child : object.transform().children()) MarkForDestruction(child->gameObject());
}

void World::Destroy(Component& component) {
  if (component._destroyed) return;
  component._destroyed = true;
  _lists->index.SetFindable(component, Lists::Key(component), false);
  _componentDestroyQueue.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject()._surviveSceneLoad = true; }

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> result;
  result.reserve(_objects.size());
  for (const auto& object : _objects) {
    if (!object->_destroyed) result.push_back(object.get());
  }
  return result;
}

GameObject* World::FindObject(const std::string& name) const {
  for (const auto& object : _objects) {
    if (!object->_destroyed && object->name() == name) return object.get();
  }
  return nullptr;
}

Component* World::FirstOfType(std::type_index type, TypeTest isType) const { return _lists->index.First(type, isType); }

const std::vector<Component*>& World::AllOfType(std::type_index type, TypeTest isType) const {
  _found.clear();
  _lists->index.ForEach(type, isType, [this](Component& component) {
    _found.push_back(&component);
    return true;
  });
  return _found;
}

void World::UpdateFindable(GameObject& object) {
  const bool objectFindable = !object._destroyed && object._activeInHierarchy;
  for (const auto& component : object._components) {
    _lists->index.SetFindable(*component, Lists::Key(*component), objectFindable && !component->_destroyed);
  }
}

// ---- Life cycle ------------------------------------------------------------
// Every move of a Component::Stage happens in this section.

GameObject& World::Attach(std::vector<std::unique_ptr<GameObject>> objects) {
  if (objects.empty()) throw std::logic_error("Attach needs at least one object");
  GameObject& first = *objects.front();
  std::vector<Component*> created;
  // One visit an object: a big scene's objects are too many to stay in the caches.
  _objects.reserve(_objects.size() + objects.size());
  for (auto& object : objects) {
    object->_world = this;
    object->_joinIndex = _nextObjectIndex++;
    for (auto& component : object->_components) {
      RegisterComponent(*component);
      created.push_back(component.get());
    }
    object->_activeInHierarchy = ChainActive(*object);
    UpdateFindable(*object);
    _objects.push_back(std::move(object));
  }
  // Awake and OnEnable of the new components in execution order.
  std::stable_sort(created.begin(), created.end(), [](const Component* a, const Component* b) {
    return a->executionOrder() < b->executionOrder();
  });
  for (Component* component : created) {
    if (component->_destroyed || !component->gameObject().activeInHierarchy()) continue;
    ActivateComponent(*component);
  }
  return first;
}

void World::RegisterComponent(Component& component) {
  component._world = this;
  component._creationIndex = _nextCreationIndex++;
  // A registered type knows its own order and callbacks; others keep what
  // AddComponent found (or every callback, to be safe).
  if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeid(component))) {
    component._executionOrder = info->executionOrder;
    component._callbacks = info->callbacks;
  }
  _lists->index.Add(component, Lists::Key(component));
  const FrameList::Key key{component._executionOrder, component._creationIndex};
  if (Contains(component._callbacks, FrameCallbacks::FixedUpdate)) _lists->fixedUpdates.Add(component, key);
  if (Contains(component._callbacks, FrameCallbacks::Update)) _lists->updates.Add(component, key);
  if (Contains(component._callbacks, FrameCallbacks::LateUpdate)) _lists->lateUpdates.Add(component, key);
}

void World::ComponentAdded(Component& component) {
  RegisterComponent(component);
  GameObject& object = component.gameObject();
  UpdateFindable(object);
  if (object.activeInHierarchy() && !object._destroyed) ActivateComponent(component);
}

// Takes a component out of every list and the index, before it is freed.
void World::Unlist(Component& component) {
  _lists->index.Remove(component, Lists::Key(component));
  const FrameList::Key key{component._executionOrder, component._creationIndex};
  if (Contains(component._callbacks, FrameCallbacks::FixedUpdate)) _lists->fixedUpdates.Remove(component, key);
  if (Contains(component._callbacks, FrameCallbacks::Update)) _lists->updates.Remove(component, key);
  if (Contains(component._callbacks, FrameCallbacks::LateUpdate)) _lists->lateUpdates.Remove(component, key);
  _lists->sequenceOwners.Remove(component, key);
}

// Created → Sleeping (Awake), then Sleeping → Enabled or Paused → Running (OnEnable).
void World::ActivateComponent(Component& component) {
  using Stage = Component::Stage;
  GameObject& object = component.gameObject();
  if (component._stage == Stage::Created) {
    component._stage = Stage::Sleeping;
    Invoke(component, "Awake", [&] { component.Awake(); });
  }
  if (component._destroyed || !object.activeInHierarchy() || !component._enabled) return;
  if (component._stage == Stage::Sleeping) {
    component._stage = Stage::Enabled;
    _startQueue.emplace_back(component);
  } else if (component._stage == Stage::Paused) {
    component._stage = Stage::Running;
  } else {
    return;  // live already, or destroyed
  }
  Invoke(component, "OnEnable", [&] { component.OnEnable(); });
}

// Enabled → Sleeping, Running → Paused (OnDisable).
void World::DeactivateComponent(Component& component) {
  using Stage = Component::Stage;
  if (component._stage == Stage::Enabled) {
    component._stage = Stage::Sleeping;
  } else if (component._stage == Stage::Running) {
    component._stage = Stage::Paused;
  } else {
    return;
  }
  Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

// Enabled → Running (Start), for the queued components still waiting for it.
void World::RunPendingStarts() {
  while (!_startQueue.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(_startQueue);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component* ca = a.Get();
      const Component* cb = b.Get();
      if (!ca || !cb) return ca && !cb;
      if (ca->executionOrder() != cb->executionOrder()) return ca->executionOrder() < cb->executionOrder();
      return ca->_creationIndex < cb->_creationIndex;
    });
    for (const Ref<Component>& entry : batch) {
      Component* component = entry.Get();
      // Queued once per entry into Enabled: later entries find it Running.
      if (!component || component->_destroyed || component->_stage != Component::Stage::Enabled) continue;
      component->_stage = Component::Stage::Running;
      Invoke(*component, "Start", [component] { component->Start(); });
    }
  }
}

void World::ActivateObject(GameObject& object) {
  UpdateFindable(object);
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (!object.activeInHierarchy()) return;
    if (!component._destroyed) ActivateComponent(component);
  }
}

void World::DeactivateObject(GameObject& object) {
  UpdateFindable(object);
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    // An OnDisable that switched the object on again has activated it afresh.
    if (object.activeInHierarchy()) return;
    Component& component = *object._components[i];
    component.StopAllSequences();
    DeactivateComponent(component);
  }
}

void World::SequencesStarted(Component& component) {
  _lists->sequenceOwners.Add(component, {component._executionOrder, component._creationIndex});
}

void World::SequencesEnded(Component& component) {
  _lists->sequenceOwners.Remove(component, {component._executionOrder, component._creationIndex});
}

template <class F>
void World::Invoke(Component& component, const char* callback, F&& body) {
  ++_sceneLoadsDeferred;
  try {
    body();
  } catch (...) {
    Log::CallbackException(component, callback, std::current_exception());
  }
  --_sceneLoadsDeferred;
}

void World::SendTrigger(Collider& receiver, Collider& other, bool entered) {
  GameObject& object = receiver.gameObject();
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (!component.Live() || component._destroyed) continue;
    if (entered) {
      Invoke(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
    } else {
      Invoke(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
    }
  }
}

// ---- Frame loop ------------------------------------------------------------

void World::Step(double frameSeconds) {
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  {
    const DeferSceneLoads deferred(_sceneLoadsDeferred);
    RunFrame(frameSeconds);
  }
  RunPendingSceneLoad();
  // What the frame set is stored as one move: whole, or (killed before this) not at all.
  _prefs->Commit();
  CurrentWorld() = previous ? previous : this;
}

double World::FrameLength(double frameSeconds) {
  // std::clamp would let NaN through, and one NaN frame would spoil game time for good.
  if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) {
    if (!_badFrameLengthLogged) {
      _badFrameLengthLogged = true;
      Log::Error("Frame length " + std::to_string(frameSeconds) + " s counted as 0: it must be finite and not negative");
    }
    return 0.0;
  }
  return std::min(frameSeconds, _options.maximumDeltaTime);
}

void World::RunFrame(double frameSeconds) {
  const double dt = FrameLength(frameSeconds);
  if (dt != _steadyFrameSeconds) {
    _timeBase = _time._time;
    _steadyFrameSeconds = dt;
    _steadyFrames = 0;
  }
  ++_steadyFrames;
  _time._deltaTime = static_cast<float>(dt);
  _time._time = _timeBase + static_cast<double>(_steadyFrames) * dt;
  ++_time._frameCount;
  _input->BeginFrame(_time.time());

  // Only components that run at all: Running, and not asked to be destroyed.
  const auto call = [this](const char* name, void (Component::*callback)()) {
    return [this, name, callback](Component& c) {
      if (c._stage != Component::Stage::Running || c._destroyed) return;
      Invoke(c, name, [&c, callback] { (c.*callback)(); });
    };
  };

  RunPendingStarts();
  const double fixedStep = _options.fixedDeltaTime;
  // A microsecond of slack absorbs frame lengths given in float (0.02f is a hair under 0.02).
  while (static_cast<double>(_fixedSteps + 1) * fixedStep <= _time._time + kTimeSlack) {
    ++_fixedSteps;
    _time._fixedTime = static_cast<double>(_fixedSteps) * fixedStep;
    _time._inFixedStep = true;
    _lists->fixedUpdates.Walk(call("FixedUpdate", &Component::FixedUpdate));
    _physics->Step();
    _time._inFixedStep = false;
  }
  RunPendingStarts();
  _lists->updates.Walk(call("Update", &Component::Update));
  _lists->sequenceOwners.Walk([this](Component& c) { ResumeSequences(c); });
  // Platform services that advance once a frame go here: after Update and
  // the sequences gave them this frame's targets, before LateUpdate follows
  // what they did. Navigation moves its agents.
  _navigation->Update(_time.deltaTime());
  _lists->lateUpdates.Walk(call("LateUpdate", &Component::LateUpdate));
  ProcessDestroys();
}

void World::ResumeSequences(Component& component) {
  const double now = _time.time();
  const long long frame = _time.frameCount();
  component._resumingSequences = true;
  for (std::size_t i = 0; i < component._sequences.size(); ++i) {
    Component::RunningSequence& running = component._sequences[i];
    if (running.sequence.Done()) continue;
    if (frame <= running.startFrame || now + kTimeSlack < running.resumeAt) continue;
    const Sequence::Handle handle = running.sequence.handle();
    handle.resume();
    Component::RunningSequence& after = component._sequences[i];  // the vector may have grown
    auto& promise = handle.promise();
    if (promise.error) {
      Log::CallbackException(component, "sequence", promise.error);
      promise.error = nullptr;
      after.sequence = Sequence();
    } else if (!handle.done()) {
      after.resumeAt = now + promise.waitSeconds;
      after.startFrame = frame;
    }
    // Stopped from inside: every older sequence is stopped, the ones started after wait for their first frame.
    if (component._stoppedSequences > 0) break;
  }
  component._resumingSequences = false;
  if (component._stoppedSequences > 0) {
    const auto stopped = static_cast<std::ptrdiff_t>(component._stoppedSequences);
    component._stoppedSequences = 0;
    component._sequences.erase(component._sequences.begin(), component._sequences.begin() + stopped);
  }
  std::erase_if(component._sequences, [](const Component::RunningSequence& r) { return r.sequence.Done(); });
  if (component._sequences.empty()) SequencesEnded(component);
}

// ---- Destruction -----------------------------------------------------------

void World::ProcessDestroys() {
  const double now = _time.time();
  for (std::size_t i = 0; i < _delayedDestroys.size();) {
    if (_delayedDestroys[i].due <= now + kTimeSlack) {
      if (GameObject* object = _delayedDestroys[i].object.Get()) MarkForDestruction(*object);
      _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Removed components, then objects; the callbacks of either may ask for more of both.
  while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
    if (!_componentDestroyQueue.empty()) {
      RemoveDestroyedComponents();
      continue;
    }
    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    DestroyNow(objects);
  }
}

void World::RemoveDestroyedComponents() {
  std::vector<Component*> components;
  components.swap(_componentDestroyQueue);
  std::vector<Component*> done;
  for (Component* component : components) {
    if (component->_gameObject->_destroyed) continue;  // goes with its object
    DeactivateComponent(*component);
    component->StopAllSequences();
    if (component->_stage != Component::Stage::Created) {
      component->_stage = Component::Stage::Destroyed;
      Invoke(*component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    done.push_back(component);
  }
  // Only those whose callbacks ran: others asked for during them are in the next batch,
  // and the object of one that destroyed its own object tears the rest down.
  for (Component* component : done) {
    Unlist(*component);
    std::erase_if(component->_gameObject->_components,
                  [component](const auto& owned) { return owned.get() == component; });
  }
  _lists->index.Compact();
}

void World::DestroyNow(std::vector<GameObject*> objects) {
  // Whole subtrees go; callbacks first for all of them, memory after, so that
  // OnDestroy may still look at its neighbours. Who goes is marked on the
  // objects themselves with this call's number: a set of millions of
  // pointers would cost more than the teardown itself.
  const std::uint64_t teardown = ++_teardowns;
  const auto dies = [teardown](const GameObject& object) { return object._teardown == teardown; };
  std::vector<GameObject*> dying;
  std::vector<GameObject*> pending(objects.rbegin(), objects.rend());
  while (!pending.empty()) {
    GameObject& object = *pending.back();
    pending.pop_back();
    if (dies(object)) continue;
    object._teardown = teardown;
    object._destroyed = true;
    UpdateFindable(object);
    dying.push_back(&object);
    const std::vector<Transform*>& children = object.transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->gameObject());
  }
  for (GameObject* object : dying) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      DeactivateComponent(component);
      component.StopAllSequences();
    }
  }
  for (GameObject* object : dying) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      component._destroyed = true;
      if (component._stage == Component::Stage::Created || component._stage == Component::Stage::Destroyed) continue;
      component._stage = Component::Stage::Destroyed;
      Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
  }
  // Objects the callbacks put under a dying one go with it.
  std::vector<GameObject*> latecomers;
  for (GameObject* object : dying) {
    for (Transform* child : object->transform().children()) {
      if (!dies(child->gameObject())) latecomers.push_back(&child->gameObject());
    }
  }
  if (!latecomers.empty()) DestroyNow(latecomers);
  // Each removal is a search in sorted lists: unloading a big scene stays n log n.
  for (GameObject* object : dying) {
    for (const auto& component : object->_components) Unlist(*component);
  }
  _lists->index.Compact();
  // Removal requests for their components are answered here already.
  std::erase_if(_componentDestroyQueue, [&](Component* c) { return dies(*c->_gameObject); });
  // Detach from every parent that stays (even one whose own destruction is
  // only queued), so that no transform keeps a freed child; then free.
  for (GameObject* object : dying) {
    Transform* parent = object->transform().parent();
    if (parent && !dies(parent->gameObject())) object->transform().SetParent(nullptr, false);
  }
  std::erase_if(_destroyQueue, [&](GameObject* object) { return dies(*object); });
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& object) { return dies(*object); });
}

}  // namespace Platform
