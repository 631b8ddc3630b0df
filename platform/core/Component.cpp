/*
 * Carries out a component's enabling, its timed sequences and the lookup of its type name. Changes
 * the world must act on go to it through WorldInternals, which then has the matching callbacks or
 * bookkeeping done. Sequences are stored here, and the world is told only when the list goes from
 * empty to filled or is cleared.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldInternals.h"
#include "platform/scene/ComponentRegistry.h"

namespace Platform {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

World& Component::DetachedWorld() const {
  if (_gameObject) _gameObject->world();  // throws, naming the object
  throw std::logic_error("Component of type " + typeName() + " is on no object");
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is stored even when the world is not told, so isActiveAndEnabled reflects it once the
  // object is active.
  if (!_world || !_gameObject->activeInHierarchy() || _destroyed) return;
  if (enabled) {
    WorldInternals::ComponentEnabled(*_world, *this);
  } else {
    WorldInternals::ComponentDisabled(*_world, *this);
  }
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::StartSequence(Sequence sequence) {
  if (!_world || !_gameObject->activeInHierarchy()) {
    Log::Error("Sequence of '" + (_gameObject ? _gameObject->name() : std::string("?")) +
               "' not started: its object is inactive");
    return;
  }
  auto& promise = sequence.handle().promise();
  // A sequence that finished without waiting is never stored; only its error, if any, is logged.
  if (sequence.Done()) {
    if (promise.error) Log::CallbackException(*this, "sequence", promise.error);
    return;
  }
  const GameTime& time = _world->GetTime();
  const bool first = _sequences.empty();
  // The promise lives in the coroutine's frame, not in the Sequence object, so it can still be
  // read after the move.
  _sequences.push_back({std::move(sequence), time.time() + promise.waitSeconds, time.frameCount()});
  if (first) WorldInternals::SequencesStarted(*_world, *this);
}

void Component::StopAllSequences() {
  // A running sequence cannot be freed under its own feet; the resume loop drops them after.
  if (_resumingSequences) {
    // Remembers a count, not a flag: with three sequences stopped and a fourth started in the same
    // resume pass, only the first three are marked.
    _stoppedSequences = _sequences.size();
    return;
  }
  if (_sequences.empty()) return;
  _sequences.clear();
  if (_world) WorldInternals::SequencesEnded(*_world, *this);
}

std::string Component::typeName() const {
  if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeid(*this))) return info->name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

}  // namespace Platform
