/*
 * Keeps a line of customers in order and sends each one to its place. Each frame Update hands over
 * to the derived line's SpawnFunc; a derived line can call SpawnClient, which takes a template
 * from the CustomerManager, clones it, prepares the customer and appends it. The order of the
 * clients vector is the order of the queue, so whoever is at the front is the head and every
 * position is worked out from the index.
 */
#include "game/clients/CustomerLineManager.h"

#include <algorithm>
#include <string>

#include "game/clients/Customer.h"
#include "game/clients/CustomerManager.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerLineManager> registration("CustomerLineManager");

// Every queue with its members in order, for --dump-state.
const Platform::StateReportRegistration report("queues", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json queues = nlohmann::json::array();
  for (const CustomerLineManager* line : world.FindObjectsOfType<CustomerLineManager>()) {
    nlohmann::json members = nlohmann::json::array();
    for (const auto& client : line->clients) {
      // Empty references are skipped, so the list can hold fewer names than the line has entries.
      if (client) members.push_back(client->gameObject().name());
    }
    queues.push_back({{"name", line->gameObject().name()}, {"members", std::move(members)},
                      {"created", line->CreatedClients()}});
  }
  state["queues"] = std::move(queues);
});
}  // namespace

void CustomerLineManager::Describe(Platform::ComponentFields<CustomerLineManager>& fields) {
  fields.Inject("_customerManager", &CustomerLineManager::_customerManager)
      .Field("queuePoints", &CustomerLineManager::queuePoints)
      .Field("spawnPoint", &CustomerLineManager::spawnPoint)
      .Field("endPoint", &CustomerLineManager::endPoint)
      .Field("timerSpawn", &CustomerLineManager::timerSpawn)
      .Field("tempTimerSpawn", &CustomerLineManager::tempTimerSpawn)
      .Field("isActive", &CustomerLineManager::isActive);
}

void CustomerLineManager::Update() { SpawnFunc(); }

Customer* CustomerLineManager::GetCurrentClient() const { return clients.empty() ? nullptr : clients.front().Get(); }

bool CustomerLineManager::Contains(const Customer& customer) const {
  return std::any_of(clients.begin(), clients.end(), [&customer](const auto& client) { return client == &customer; });
}

void CustomerLineManager::RemoveClientFromList(Customer& customer) {
  // Erasing keeps the order of the others, so when the head goes, the customer behind it becomes
  // the front entry.
  std::erase_if(clients, [&customer](const Platform::Ref<Customer>& client) { return client == &customer; });
  --clientCounter;
}

void CustomerLineManager::SpawnClient() {
  if (!_customerManager) {
    Platform::Log::ComponentError(*this, "No customer created", "add a CustomerManager to the scene");
    return;
  }
  const Platform::TemplatePtr prefab = _customerManager->GetRandomCustomer();
  if (!prefab) {
    Platform::Log::ComponentError(*this, "No customer created", "give the CustomerManager its customer templates");
    return;
  }
  // Without a spawn point the customer appears at the line's own position.
  const Platform::Vector3 at = spawnPoint ? spawnPoint->position() : transform().position();
  Platform::GameObject& clone = GetWorld().Instantiate(*prefab, at, Platform::Math::Identity);
  auto* customer = clone.GetComponent<Customer>();
  if (!customer) {
    Platform::Log::ComponentError(*this, "Template \"" + prefab->file().string() + "\" has no Customer on its root",
                                  "add a Customer to its root object");
    // The clone already stands in the world by now, so it is destroyed before returning; the queue
    // and both counters are still untouched.
    GetWorld().Destroy(clone);
    return;
  }
  // Unique names let the state dump list who stands where.
  clone.SetName(clone.name() + " " + gameObject().name() + "-" + std::to_string(++_createdClients));
  GetWorld().GetEvents().Record("customerSpawned", {{"customer", clone.name()}, {"line", gameObject().name()}});
  // Init comes before the customer is lined up because it finds the agent the customer walks with.
  customer->Init(endPoint.Get());
  clients.emplace_back(customer);
  UpdateClientPositionInQueue();
  AddClientCounter();
}

void CustomerLineManager::UpdateClientPositionInQueue() {
  if (queuePoints.empty()) return;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // With 3 queue points and 5 clients the indices are 0, 1, 2, 2, 2: the surplus shares the last
    // point. The early return above matters here, since size() - 1 would wrap around on an empty
    // list.
    const Platform::Ref<Platform::Transform>& point = queuePoints[std::min(i, queuePoints.size() - 1)];
    if (clients[i] && point) clients[i]->SetTarget(point->position());
  }
}

}  // namespace GAME::Clients
