#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Lumora::ComponentInjection {

// A lazy holder of the single active component of type T in a world's
// loaded scenes. The item is found on first use and found again once the
// kept one is destroyed (after a scene change) or lives in another world.
// While there is none, the world is searched at most once per frame and
// scene load: asking again in the same frame answers nullptr at once.
template <class T>
class Storage {
 public:
  // The kept item, or the first active T of world; nullptr when there is none.
  T* GetItem(Platform::World& world) {
    T* item = _item.Get();
    if (item && &item->GetWorld() == &world) return item;
    const Miss now{world.sceneSerial(), world.GetTime().frameCount()};
    if (!item && _missed && _miss == now) return nullptr;
    _item = world.FindObjectOfType<T>();
    _missed = !_item;
    _miss = now;
    return _item.Get();
  }

 private:
  // When the last search found nothing. Scene serials are unique across
  // worlds, so a new world at an old address is searched afresh.
  struct Miss {
    std::uint64_t sceneSerial = 0;
    std::int64_t frame = 0;
    bool operator==(const Miss&) const = default;
  };

  Platform::Ref<T> _item;
  bool _missed = false;
  Miss _miss;
};

}  // namespace Lumora::ComponentInjection
