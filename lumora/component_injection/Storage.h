#pragma once

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Lumora::ComponentInjection {

// A lazy holder of the single active component of type T in the loaded
// scenes. The item is found on first use and found again once the kept one
// is destroyed (after a scene change) or belongs to a world that is no longer
// the current one.
template <class T>
class Storage {
 public:
  // The kept item, or the first active T of the current world; nullptr when
  // there is none (or no world).
  T* GetItem() {
    Platform::World* world = Platform::World::Current();
    T* item = _item.Get();
    if (!item || &item->GetWorld() != world) _item = world ? world->FindObjectOfType<T>() : nullptr;
    return _item.Get();
  }
  operator T*() { return GetItem(); }

 private:
  Platform::Ref<T> _item;
};

}  // namespace Lumora::ComponentInjection
