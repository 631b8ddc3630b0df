/*
 * Holds the customers waiting at the cashier and decides what becomes of the head. ClientAction
 * acts only once the head is marked ready; the head then leaves without a table, takes a free one,
 * or stays in front under the sign until a later call. When it goes, the others move up before the
 * event is raised, so subscribers find the queue in its new order.
 */
#include "game/clients/ReceptionCustomerLine.h"

#include <string>

#include "game/clients/Customer.h"
#include "game/tables/Table.h"
#include "game/tables/TablesManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<ReceptionCustomerLine, CustomerLineManager> registration("ReceptionCustomerLine");
}

void ReceptionCustomerLine::Describe(Platform::ComponentFields<ReceptionCustomerLine>& fields) {
  fields.Inject("_tablesManager", &ReceptionCustomerLine::_tablesManager)
      .Field("tableNotReadyLabel", &ReceptionCustomerLine::tableNotReadyLabel);
}

void ReceptionCustomerLine::Start() {
  if (queuePoints.size() < CAPACITY) {
    Platform::Log::ComponentError(*this,
                                  std::to_string(queuePoints.size()) + " queue points for " + std::to_string(CAPACITY) +
                                      " customers, the last ones share the last point",
                                  "set " + std::to_string(CAPACITY) + " queuePoints in the scene");
  }
}

void ReceptionCustomerLine::AddClient(Customer& customer) {
  clients.emplace_back(customer);
  UpdateClientPositionInQueue();
}

void ReceptionCustomerLine::ClientAction() {
  Customer* head = GetCurrentClient();
  if (!head || !head->isClientReady) return;

  Tables::Table* table = _tablesManager ? _tablesManager->GetAvailableTable() : nullptr;
  const int draw = GetWorld().GetRandom().Range(0, 100);
  if (_isLabelIsActive && tableNotReadyLabel) tableNotReadyLabel->SetActive(false);

  // A draw of 50 still asks for a table, 51 leaves. A baguette customer leaves on any draw,
  // because SetTable would ignore it.
  if (draw > LEAVE_ABOVE || head->ResourceKind() == Basic::ResourceList::Baguette) {
    head->WithoutTable();
  } else {
    // Each later call draws again, so a waiting head keeps its 49 chances in
    // 100 of leaving without a table.
    const bool free = table && table->IsAvailable();
    _isLabelIsActive = !free;
    if (tableNotReadyLabel) tableNotReadyLabel->SetActive(_isLabelIsActive);
    if (!free) return;
    head->SetTable(*table);
  }

  // Not done through RemoveClientFromList: AddClient never raises clientCounter, so lowering it
  // here would take it below zero.
  std::erase_if(clients, [head](const Platform::Ref<Customer>& client) { return client == head; });
  UpdateClientPositionInQueue();
  if (OnClientGoToTable.HasSubscribers()) OnClientGoToTable.Invoke();
}

}  // namespace GAME::Clients
