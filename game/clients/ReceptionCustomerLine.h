#pragma once

#include "game/clients/ClientEvent.h"
#include "game/clients/CustomerLineManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace GAME::Tables {
class TablesManager;
}

namespace GAME::Clients {

// The one queue at the cashier. Customers who hold all their food join it;
// it creates nobody. When the cashier has served its head, the table
// decision sends the head out or seats it, or keeps it waiting at the front
// while it wants a table and none is free.
class ReceptionCustomerLine : public CustomerLineManager {
 public:
  // Raised whenever the head has left the line; shared by all cashier queues.
  static inline ClientEvent OnClientGoToTable;

  static constexpr std::size_t CAPACITY = 9;  // customers the line holds; it needs as many queue points

  Platform::Ref<Platform::GameObject> tableNotReadyLabel;  // shown while the head wants a table and none is free

  // Holds more than 8 customers: it takes no more, and the counters stop serving.
  bool isBusy() const { return clients.size() >= CAPACITY; }
  // Appends a customer and lines everyone up.
  void AddClient(Customer& customer);

  // The table decision (see the .cpp); runs when the cashier has served the
  // head, when a meal ends and when a bag has cleared a table.
  void ClientAction() override;
  void SpawnFunc() override {}

  void Start() override;

  static void Describe(Platform::ComponentFields<ReceptionCustomerLine>& fields);

 private:
  static constexpr int LEAVE_ABOVE = 50;  // draws of 0 … 99 above this leave without a table

  Platform::Ref<Tables::TablesManager> _tablesManager;  // injected
  bool _isLabelIsActive = false;  // the sign was last shown
};

}  // namespace GAME::Clients
