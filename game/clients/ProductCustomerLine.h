#pragma once

#include "game/clients/CustomerLineManager.h"

namespace GAME::Clients {

// The queue of one serving counter. While active and not full (one customer
// per queue point) it creates a customer every timerSpawn seconds; the first
// one at once when tempTimerSpawn starts at 0.
class ProductCustomerLine : public CustomerLineManager {
 public:
  void ClientAction() override {}
  void SpawnFunc() override;
};

}  // namespace GAME::Clients
