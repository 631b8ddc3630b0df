/*
 * Hands out the customer templates in a fixed rotation, keeping its place in a counter shared by
 * all callers.
 */
#include "game/clients/CustomerManager.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerManager> registration("CustomerManager");
}

void CustomerManager::Describe(Platform::ComponentFields<CustomerManager>& fields) {
  fields.Field("customerPrefabs", &CustomerManager::customerPrefabs);
}

Platform::TemplatePtr CustomerManager::GetRandomCustomer() {
  if (customerPrefabs.empty()) return nullptr;
  // Advances before reading: three templates come out as 1, 2, 0, 1, and a single one wraps to 0
  // each time.
  ++_counter;
  if (_counter >= static_cast<std::int32_t>(customerPrefabs.size())) _counter = 0;
  return customerPrefabs[static_cast<std::size_t>(_counter)];
}

}  // namespace GAME::Clients
