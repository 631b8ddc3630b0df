#include "platform/core/World.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/Log.h"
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

World::World(WorldOptions options)
    : _options(options),
      _random(options.seed),
      _input(std::make_unique<Input>()),
      _haptics(std::make_unique<Haptics>()),
      _clock(std::make_unique<Clock>()),
      _uniqueIds(std::make_unique<UniqueIds>()) {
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

GameObject& World::Attach(std::vector<std::unique_ptr<GameObject>> objects) {
  if (objects.empty()) throw std::logic_error("Attach needs at least one object");
  GameObject& first = *objects.front();
  std::vector<Component*> created;
  for (auto& object : objects) {
    object->_world = this;
    for (auto& component : object->_components) {
      RegisterComponent(*component);
      created.push_back(component.get());
    }
  }
  for (auto& object : objects) object->_activeInHierarchy = ChainActive(*object);
  for (auto& object : objects) _objects.push_back(std::move(object));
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
  _destroyQueue.push_back(&object);
  for (Transform* child : object.transform().children()) MarkForDestruction(child->gameObject());
}

void World::Destroy(Component& component) {
  if (component._destroyed) return;
  component._destroyed = true;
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

// ---- Life cycle ------------------------------------------------------------

void World::RegisterComponent(Component& component) {
  component._creationIndex = _nextCreationIndex++;
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeid(component));
  component._executionOrder = info ? info->executionOrder : 0;
  _newBehaviours.push_back(&component);
  if (_passDepth == 0) FlushNewBehaviours();
}

void World::FlushNewBehaviours() {
  if (_behavioursHaveHoles) {
    std::erase(_behaviours, nullptr);
    _behavioursHaveHoles = false;
  }
  const auto before = [](const Component* a, const Component* b) {
    const int orderA = a->executionOrder();
    const int orderB = b->executionOrder();
    return orderA != orderB ? orderA < orderB : a->_creationIndex < b->_creationIndex;
  };
  for (Component* component : _newBehaviours) {
    if (component->_destroyed && !component->_gameObject) continue;
    _behaviours.insert(std::upper_bound(_behaviours.begin(), _behaviours.end(), component, before), component);
  }
  _newBehaviours.clear();
}

void World::ActivateComponent(Component& component) {
  GameObject& object = component.gameObject();
  if (!component._awoken) {
    component._awoken = true;
    Invoke(component, "Awake", [&] { component.Awake(); });
  }
  if (component._destroyed || !object.activeInHierarchy() || !component._enabled || component._live) return;
  component._live = true;
  Invoke(component, "OnEnable", [&] { component.OnEnable(); });
  if (!component._started && !component._startQueued) {
    component._startQueued = true;
    _startQueue.emplace_back(component);
  }
}

void World::DeactivateComponent(Component& component) {
  if (!component._live) return;
  component._live = false;
  Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::ActivateObject(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (!object.activeInHierarchy()) return;
    if (!component._destroyed) ActivateComponent(component);
  }
}

void World::DeactivateObject(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    // An OnDisable that switched the object on again has activated it afresh.
    if (object.activeInHierarchy()) return;
    Component& component = *object._components[i];
    component.StopAllSequences();
    DeactivateComponent(component);
  }
}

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
      if (!component) continue;
      component->_startQueued = false;
      if (component->_started || component->_destroyed || !component->_live) continue;
      component->_started = true;
      Invoke(*component, "Start", [component] { component->Start(); });
    }
  }
}

void World::LogCallbackException(const Component& component, const char* callback, std::exception_ptr error) {
  const std::string where = "Exception in '" + (component._gameObject ? component.gameObject().name() : "?") +
                            "' (" + component.typeName() + "." + callback + ")";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    Log::Error(where + ": " + exception.what());
  } catch (...) {
    Log::Error(where);
  }
}

void World::SendTrigger(Collider& receiver, Collider& other, bool entered) {
  GameObject& object = receiver.gameObject();
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (!component._live || component._destroyed) continue;
    if (entered) {
      Invoke(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
    } else {
      Invoke(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
    }
  }
}

// ---- Frame loop ------------------------------------------------------------

template <class F>
void World::ForEachLive(F&& visit) {
  ++_passDepth;
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _behaviours[i];
    if (component && component->_live && component->_started && !component->_destroyed) visit(*component);
  }
  --_passDepth;
  if (_passDepth == 0 && (!_newBehaviours.empty() || _behavioursHaveHoles)) FlushNewBehaviours();
}

void World::Step(double frameSeconds) {
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  {
    const DeferSceneLoads deferred(_sceneLoadsDeferred);
    RunFrame(frameSeconds);
  }
  RunPendingSceneLoad();
  CurrentWorld() = previous ? previous : this;
}

void World::RunFrame(double frameSeconds) {
  const double dt = std::clamp(frameSeconds, 0.0, static_cast<double>(_options.maximumDeltaTime));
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

  RunPendingStarts();
  const double fixedStep = _options.fixedDeltaTime;
  // A microsecond of slack absorbs frame lengths given in float (0.02f is a hair under 0.02).
  while (static_cast<double>(_fixedSteps + 1) * fixedStep <= _time._time + kTimeSlack) {
    ++_fixedSteps;
    _time._fixedTime = static_cast<double>(_fixedSteps) * fixedStep;
    _time._inFixedStep = true;
    ForEachLive([this](Component& c) { Invoke(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
    _physics->Step();
    _time._inFixedStep = false;
  }
  RunPendingStarts();
  ForEachLive([this](Component& c) { Invoke(c, "Update", [&c] { c.Update(); }); });

  ++_passDepth;
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _behaviours[i];
    if (component && component->HasSequences()) ResumeSequences(*component);
  }
  --_passDepth;

  // Navigation moves its agents once a frame: after Update and the sequences
  // gave them their destinations, before LateUpdate follows them.
  _navigation->Update(_time.deltaTime());

  ForEachLive([this](Component& c) { Invoke(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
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
      LogCallbackException(component, "sequence", promise.error);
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
    if (component->_awoken) Invoke(*component, "OnDestroy", [component] { component->OnDestroy(); });
    done.push_back(component);
  }
  // Only those whose callbacks ran: others asked for during them are in the next batch,
  // and the object of one that destroyed its own object tears the rest down.
  for (Component* component : done) RemoveComponent(*component);
}

void World::RemoveComponent(Component& component) {
  std::replace(_behaviours.begin(), _behaviours.end(), &component, static_cast<Component*>(nullptr));
  std::erase(_newBehaviours, &component);
  _behavioursHaveHoles = true;
  std::erase_if(component._gameObject->_components, [&](const auto& owned) { return owned.get() == &component; });
  if (_passDepth == 0) FlushNewBehaviours();
}

void World::DestroyNow(std::vector<GameObject*> objects) {
  // Whole subtrees go; callbacks first for all of them, memory after, so that
  // OnDestroy may still look at its neighbours.
  std::vector<GameObject*> dying;
  std::unordered_set<GameObject*> dyingSet;
  std::function<void(GameObject&)> collect = [&](GameObject& object) {
    if (!dyingSet.insert(&object).second) return;
    object._destroyed = true;
    dying.push_back(&object);
    for (Transform* child : object.transform().children()) collect(child->gameObject());
  };
  for (GameObject* object : objects) collect(*object);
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
      if (component._awoken) Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
  }
  // Objects the callbacks put under a dying one go with it.
  std::vector<GameObject*> latecomers;
  for (GameObject* object : dying) {
    for (Transform* child : object->transform().children()) {
      if (!dyingSet.contains(&child->gameObject())) latecomers.push_back(&child->gameObject());
    }
  }
  if (!latecomers.empty()) DestroyNow(latecomers);
  // One pass over the lists, not one per component: unloading a big scene stays linear.
  const auto dies = [&](const Component* component) {
    return component && dyingSet.contains(component->_gameObject);
  };
  std::replace_if(_behaviours.begin(), _behaviours.end(), dies, static_cast<Component*>(nullptr));
  std::erase_if(_newBehaviours, dies);
  _behavioursHaveHoles = true;
  // Removal requests for their components are answered here already.
  std::erase_if(_componentDestroyQueue, [&](Component* c) { return dyingSet.contains(c->_gameObject); });
  // Detach from every parent that stays (even one whose own destruction is
  // only queued), so that no transform keeps a freed child; then free.
  for (GameObject* object : dying) {
    Transform* parent = object->transform().parent();
    if (parent && !dyingSet.contains(&parent->gameObject())) object->transform().SetParent(nullptr, false);
  }
  std::erase_if(_destroyQueue, [&](GameObject* object) { return dyingSet.contains(object); });
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& object) { return dyingSet.contains(object.get()); });
  if (_passDepth == 0) FlushNewBehaviours();
}

}  // namespace Platform
