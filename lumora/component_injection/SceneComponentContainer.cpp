/*
 * Links the scene's container to the persistent one, registers its own services and then injects,
 * in that order because injection reads both the parent link and the registered map.
 */
#include "lumora/component_injection/SceneComponentContainer.h"

#include <stdexcept>

#include "lumora/component_injection/PersistentComponentContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::ComponentInjection {

namespace {
const Platform::ComponentRegistration<SceneComponentContainer> registration("SceneComponentContainer", -1001);
}

Storage<SceneComponentContainer> SceneComponentContainer::Instance;

void SceneComponentContainer::Awake() {
  int existing = 0;
  for (Platform::GameObject* object : GetWorld().Objects()) {
    existing += static_cast<int>(object->GetComponents<SceneComponentContainer>().size());
  }
  // Thrown before the parent is set or anything is registered; the count includes this container
  // itself.
  if (existing >= 2) throw std::runtime_error("There are more than one ComponentContainer in scene!");
  // Without a persistent container this is null and lookups end here.
  SetParentContainer(PersistentComponentContainer::Container(GetWorld()));
  RegisterServices();
  InjectServices(ActiveComponentsInScene());
}

}  // namespace Lumora::ComponentInjection
