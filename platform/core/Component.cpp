#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace Platform {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

World& Component::GetWorld() const { return _gameObject->world(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_gameObject || !_gameObject->attached() || !_gameObject->activeInHierarchy() || _destroyed) return;
  if (enabled) {
    _gameObject->world().ActivateComponent(*this);
  } else {
    _gameObject->world().DeactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::StartSequence(Sequence sequence) {
  if (!_gameObject || !_gameObject->attached() || !_gameObject->activeInHierarchy()) {
    Log::Error("Sequence of '" + (_gameObject ? _gameObject->name() : std::string("?")) +
               "' not started: its object is inactive");
    return;
  }
  World& world = _gameObject->world();
  auto& promise = sequence.handle().promise();
  if (sequence.Done()) {
    if (promise.error) World::LogCallbackException(*this, "sequence", promise.error);
    return;
  }
  const double resumeAt = world.GetTime().time() + promise.waitSeconds;
  _sequences.push_back({std::move(sequence), resumeAt, world.GetTime().frameCount()});
}

void Component::StopAllSequences() {
  // A running sequence cannot be freed under its own feet; the resume loop drops them after.
  if (_resumingSequences) {
    _stoppedSequences = _sequences.size();
    return;
  }
  _sequences.clear();
}

std::string Component::typeName() const {
  if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeid(*this))) return info->name;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

}  // namespace Platform
