#pragma once

#include "lumora/component_injection/ComponentContainerBase.h"

namespace Platform {
template <class T>
class ComponentFields;
}

namespace Lumora::ComponentInjection {

// Sits on the root of a template that is cloned at run time (execution order
// −1000): fills the injected fields of the clone's components from the scene
// container (and through it the persistent one) before their own Awake runs.
// It registers no services of its own.
class PrefabComponentContainer : public ComponentContainerBase {
 public:
  bool debug = false;  // writes "inj" to the log on every set-up

  void Awake() override;

  static void Describe(Platform::ComponentFields<PrefabComponentContainer>& fields);
};

}  // namespace Lumora::ComponentInjection
