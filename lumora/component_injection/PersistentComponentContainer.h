#pragma once

#include "lumora/component_injection/ComponentContainerBase.h"
#include "lumora/component_injection/Storage.h"

namespace Lumora::ComponentInjection {

// The container that lives for the whole run, across scene loads (execution
// order −1002). On creation it registers the services under its object and
// fills the injected fields of every active component. A second one, from a
// reloaded scene, removes its whole object at once and the first stays.
class PersistentComponentContainer : public ComponentContainerBase {
 public:
  static Storage<PersistentComponentContainer> Instance;
  // The live persistent container of world, or nullptr.
  static PersistentComponentContainer* Container(Platform::World& world) { return Instance.GetItem(world); }
  template <class T>
  static T* Service(Platform::World& world) {
    PersistentComponentContainer* container = Container(world);
    return container ? container->GetService<T>() : nullptr;
  }

  void Awake() override;
};

}  // namespace Lumora::ComponentInjection
