#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"
#include "platform/services/Haptics.h"

namespace Platform {

namespace {
// Slack when comparing game times [s]: far below a frame, far above float noise.
constexpr double kTimeSlack = 1e-6;

World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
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
      _haptics(std::make_unique<Haptics>()) {
  _time._fixedDeltaTime = static_cast<float>(options.fixedDeltaTime);
  if (options.prefs) {
    _prefs = options.prefs;
  } else {
    _ownedPrefs = PreferenceStore::OpenInMemory();
    _prefs = _ownedPrefs.get();
  }
  _physics = std::make_unique<PhysicsWorld>(*this);
  _previousCurrent = CurrentWorld();
  CurrentWorld() = this;
}

World::~World() {
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  std::vector<GameObject*> all;
  for (const auto& object : _objects) all.push_back(object.get());
  DestroyNow(all);
  _objects.clear();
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
  World* const previous = CurrentWorld();
  CurrentWorld() = this;
  std::vector<GameObject*> leaving;
  for (const auto& object : _objects) {
    if (!object->_surviveSceneLoad && !object->transform().parent()) leaving.push_back(object.get());
  }
  DestroyNow(leaving);
  std::vector<std::unique_ptr<GameObject>> objects = SceneBuilder::BuildFile(file);
  if (!objects.empty()) Attach(std::move(objects));
  CurrentWorld() = previous ? previous : this;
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
    Component& component = *object._components[i];
    DeactivateComponent(component);
    component.StopAllSequences();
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
      return ca->executionOrder() < cb->executionOrder();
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

  ForEachLive([this](Component& c) { Invoke(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
  ProcessDestroys();
  CurrentWorld() = previous ? previous : this;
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
    if (component._stopRequested) break;
    Component::RunningSequence& after = component._sequences[i];  // the vector may have grown
    auto& promise = handle.promise();
    if (promise.error) {
      LogCallbackException(component, "sequence", promise.error);
      promise.error = nullptr;
      after.sequence = Sequence();
      continue;
    }
    if (!handle.done()) {
      after.resumeAt = now + promise.waitSeconds;
      after.startFrame = frame;
    }
  }
  component._resumingSequences = false;
  if (component._stopRequested) {
    component._stopRequested = false;
    component._sequences.clear();
    return;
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
  // Components removed on their own.
  while (!_componentDestroyQueue.empty()) {
    std::vector<Component*> components;
    components.swap(_componentDestroyQueue);
    std::vector<GameObject*> owners;
    for (Component* component : components) {
      if (component->_gameObject->_destroyed) continue;  // goes with its object
      DeactivateComponent(*component);
      component->StopAllSequences();
      if (component->_awoken) Invoke(*component, "OnDestroy", [component] { component->OnDestroy(); });
      owners.push_back(component->_gameObject);
    }
    for (GameObject* owner : owners) RemoveComponentsMarkedDestroyed(*owner);
  }
  while (!_destroyQueue.empty()) {
    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    DestroyNow(objects);
  }
}

void World::RemoveComponentsMarkedDestroyed(GameObject& object) {
  for (auto it = object._components.begin(); it != object._components.end();) {
    if ((*it)->_destroyed) {
      Component* dying = it->get();
      std::replace(_behaviours.begin(), _behaviours.end(), dying, static_cast<Component*>(nullptr));
      std::erase(_newBehaviours, dying);
      _behavioursHaveHoles = true;
      it = object._components.erase(it);
    } else {
      ++it;
    }
  }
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
  for (GameObject* object : dying) {
    for (const auto& component : object->_components) {
      std::replace(_behaviours.begin(), _behaviours.end(), component.get(), static_cast<Component*>(nullptr));
      std::erase(_newBehaviours, component.get());
    }
    _behavioursHaveHoles = true;
  }
  // Detach from surviving parents, then free.
  for (GameObject* object : dying) {
    Transform* parent = object->transform().parent();
    if (parent && !parent->gameObject()._destroyed) object->transform().SetParent(nullptr, false);
  }
  std::erase(_destroyQueue, nullptr);
  std::erase_if(_destroyQueue, [&](GameObject* object) { return dyingSet.contains(object); });
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& object) { return dyingSet.contains(object.get()); });
  if (_passDepth == 0) FlushNewBehaviours();
}

}  // namespace Platform
