#include "lumora/component_injection/SceneComponentContainer.h"

#include <stdexcept>
#include <string>

#include "lumora/component_injection/PersistentComponentContainer.h"
#include "lumora/component_injection/PrefabComponentContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/ComponentRegistry.h"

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
  if (existing >= 2) throw std::runtime_error("There are more than one ComponentContainer in scene!");
  SetParentContainer(PersistentComponentContainer::Container(GetWorld()));
  RegisterServices();
  InjectServices(ActiveComponentsInScene());
  WarnInactiveObjectsWithoutServices();
}

void SceneComponentContainer::WarnInactiveObjectsWithoutServices() const {
  for (Platform::GameObject* object : GetWorld().Objects()) {
    // A prefab container wires its own object's components when it wakes, before they do.
    if (object->activeInHierarchy() || object->GetComponent<PrefabComponentContainer>()) continue;
    std::string wanting;
    for (Platform::Component* component : object->GetComponents<Platform::Component>()) {
      for (const auto* info = Platform::ComponentRegistry::Instance().Find(typeid(*component)); info; info = info->base()) {
        for (const Platform::FieldInfo& field : info->fields) {
          if (field.injected) wanting += (wanting.empty() ? "" : ", ") + component->typeName() + "." + field.name;
        }
      }
    }
    if (wanting.empty()) continue;
    Platform::Log::Warning("\"" + object->name() + "\" is inactive at load, so " + wanting +
                           " stay empty when it is switched on: put a PrefabComponentContainer on it, first, to fill them then");
  }
}

}  // namespace Lumora::ComponentInjection
