#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Lumora::ComponentInjection {

// A registry of services (components under exactly one runtime type each)
// and the filler of injected fields. The fields a component wants filled are
// the injected fields of its registered type and of that type's registered
// bases (ComponentFields::Inject); a field is matched against the exact
// runtime type of the services, never through a base type. Unresolved
// lookups go on to the parent container.
class ComponentContainerBase : public Platform::Component {
 public:
  ~ComponentContainerBase() override = 0;

  void SetParentContainer(ComponentContainerBase* container) { _parentContainer = container; }
  ComponentContainerBase* parentContainer() const { return _parentContainer.Get(); }

  // Registers every component on this object and its active descendants,
  // this container included, under its exact runtime type. Throws
  // std::logic_error at the second component of one type; the ones before
  // it stay registered.
  void RegisterServices();
  // InjectRecursively for each component, in list order, with its runtime type.
  void InjectServices(const std::vector<Platform::Component*>& monoList);
  // Fills the injected fields of behaviour declared on type and on its
  // registered bases with GetService of each field's type; a field whose
  // service is missing keeps its value.
  void InjectRecursively(Platform::Component& behaviour, std::type_index type);

  // The live service registered here under exactly type, else the parent's
  // answer; nullptr when nobody up the chain has one.
  Platform::Component* GetService(std::type_index type) const;
  // The live service registered here under exactly T; no parent fallback.
  template <class T>
  T* GetService() const {
    return dynamic_cast<T*>(OwnService(typeid(T)));
  }

 protected:
  ComponentContainerBase() = default;
  // Every component on an object that is active in the hierarchy, in object
  // creation order.
  std::vector<Platform::Component*> ActiveComponentsInScene() const;
  // The components on this object and its active descendants, depth first.
  std::vector<Platform::Component*> OwnAndDescendantComponents() const;

 private:
  Platform::Component* OwnService(std::type_index type) const;

  Platform::Ref<ComponentContainerBase> _parentContainer;  // none for the persistent container
  std::unordered_map<std::type_index, Platform::Ref<Platform::Component>> _services;
};

}  // namespace Lumora::ComponentInjection
