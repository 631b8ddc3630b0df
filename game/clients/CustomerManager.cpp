/*
 * Hands out customer templates in a fixed rotation and checks, through its field description, that
 * each template's root carries the components a customer needs. The only state is the index of the
 * template given last.
 */
#include "game/clients/CustomerManager.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerManager> registration("CustomerManager");
}

void CustomerManager::Describe(Platform::ComponentFields<CustomerManager>& fields) {
  fields.Field("customerPrefabs", &CustomerManager::customerPrefabs)
      .Required("set it to a list of customer template files")
      .Check([](const CustomerManager& manager) -> std::optional<Platform::SceneProblem> {
        // Stops at the first template with a missing component, so one problem is reported at a
        // time; empty entries are passed over.
        for (const Platform::TemplatePtr& customer : manager.customerPrefabs) {
          if (!customer) continue;
          for (const char* needed : {"Customer", "NavMeshAgent"}) {
            if (customer->RootHasComponent(needed)) continue;
            return Platform::SceneProblem{"customerPrefabs", "names " + customer->file().string() + ", whose root has no " +
                                                                 needed + ": add one, or nobody is served"};
          }
        }
        return std::nullopt;
      });
}

Platform::TemplatePtr CustomerManager::GetRandomCustomer() {
  if (customerPrefabs.empty()) return nullptr;
  // Advances before reading: with 3 templates the calls return indices 1, 2, 0, 1.
  ++_counter;
  if (_counter >= static_cast<std::int32_t>(customerPrefabs.size())) _counter = 0;
  return customerPrefabs[static_cast<std::size_t>(_counter)];
}

}  // namespace GAME::Clients
