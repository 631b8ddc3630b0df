#include "lumora/component_injection/PrefabComponentContainer.h"

#include "lumora/component_injection/SceneComponentContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::ComponentInjection {

namespace {
const Platform::ComponentRegistration<PrefabComponentContainer> registration("PrefabComponentContainer", -1000);
}

void PrefabComponentContainer::Describe(Platform::ComponentFields<PrefabComponentContainer>& fields) {
  fields.Field("debug", &PrefabComponentContainer::debug);
}

void PrefabComponentContainer::Awake() {
  if (debug) Platform::Log::Info("inj");
  SetParentContainer(SceneComponentContainer::Container(GetWorld()));
  // The root's own components, then the whole clone (the root's again: the
  // second pass assigns the same values).
  InjectServices(gameObject().GetComponents<Platform::Component>());
  InjectServices(OwnAndDescendantComponents());
}

}  // namespace Lumora::ComponentInjection
