/*
 * Makes sure a single container survives scene loads, then registers its services and injects
 * them, with an execution order ahead of the scene and prefab containers that look services up
 * through it.
 */
#include "lumora/component_injection/PersistentComponentContainer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::ComponentInjection {

namespace {
const Platform::ComponentRegistration<PersistentComponentContainer> registration("PersistentComponentContainer", -1002);
}

Storage<PersistentComponentContainer> PersistentComponentContainer::Instance;

void PersistentComponentContainer::Awake() {
  int existing = 0;
  for (Platform::GameObject* object : GetWorld().Objects()) {
    existing += static_cast<int>(object->GetComponents<PersistentComponentContainer>().size());
  }
  // The count includes this container, so 2 means another exists; returning here keeps the
  // duplicate from injecting its own services.
  if (existing >= 2) {
    GetWorld().Destroy(gameObject());
    return;
  }
  GetWorld().DontDestroyOnLoad(gameObject());
  RegisterServices();
  InjectServices(ActiveComponentsInScene());
}

}  // namespace Lumora::ComponentInjection
