#pragma once

#include "lumora/component_injection/ComponentContainerBase.h"
#include "lumora/component_injection/Storage.h"

namespace Lumora::ComponentInjection {

// The container of the current scene (execution order −1001): registers the
// services under its object and fills the injected fields of every active
// component, falling back to the persistent container. A scene holds one;
// with two, each throws "There are more than one ComponentContainer in
// scene!" from Awake and none wires anything. An object inactive at load is
// left alone; one whose components want services and that no prefab
// container will wire when it is switched on gets one warning at load.
class SceneComponentContainer : public ComponentContainerBase {
 public:
  static Storage<SceneComponentContainer> Instance;
  // The live scene container of world, or nullptr.
  static SceneComponentContainer* Container(Platform::World& world) { return Instance.GetItem(world); }
  template <class T>
  static T* Service(Platform::World& world) {
    SceneComponentContainer* container = Container(world);
    return container ? container->GetService<T>() : nullptr;
  }

  void Awake() override;

 private:
  void WarnInactiveObjectsWithoutServices() const;
};

}  // namespace Lumora::ComponentInjection
