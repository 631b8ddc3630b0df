/*
 * Counts customers entering the exit volume and reports the totals by object name in the state
 * dump.
 */
#include "game/clients/CustomerExit.h"

#include "game/clients/Customer.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerExit> registration("CustomerExit");

const Platform::StateReportRegistration report("customerExits", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json exits = nlohmann::json::array();
  for (const CustomerExit* exit : world.FindObjectsOfType<CustomerExit>()) {
    exits.push_back({{"name", exit->gameObject().name()}, {"customersOut", exit->CustomersOut()}});
  }
  state["customerExits"] = std::move(exits);
});
}  // namespace

void CustomerExit::OnTriggerEnter(Platform::Collider& other) {
  // The search goes up through the parents, so a collider on a child object of the customer counts
  // too. Entries are counted, not distinct customers: one that enters twice adds two.
  if (other.gameObject().GetComponentInParent<Customer>()) ++_customersOut;
}

}  // namespace GAME::Clients
