#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace GAME::Clients {

class Customer;
class CustomerManager;

// A queue of customers standing on its queue points, head first: client i
// stands at queue point i. Product lines create their customers; the cashier
// queue only takes customers who hold their food.
class CustomerLineManager : public Platform::Component {
 public:
  std::vector<Platform::Ref<Customer>> clients;  // the queue in order, head first
  std::vector<Platform::Ref<Platform::Transform>> queuePoints;  // where client i stands; set in the scene
  std::int32_t clientCounter = 0;  // customers a product line has created and not yet released
  Platform::Ref<Platform::Transform> spawnPoint;  // where new customers appear; set in the scene
  Platform::Ref<Platform::Transform> endPoint;    // the exit this line's customers walk to; set in the scene
  float timerSpawn = 5.0f;      // [s] between two created customers
  float tempTimerSpawn = 0.0f;  // [s] countdown to the next created customer
  bool isActive = true;         // a product line creates customers only while true

  // What the line does when the cashier has served its head (the cashier
  // queue's table decision); nothing for a product line.
  virtual void ClientAction() = 0;
  // The per-frame creation of customers (product lines only).
  virtual void SpawnFunc() = 0;

  // The head, or nullptr when the line is empty.
  Customer* GetCurrentClient() const;
  // Removes the customer from the queue and counts it as released. The
  // others keep their places until the positions are next updated.
  void RemoveClientFromList(Customer& customer);
  bool Contains(const Customer& customer) const;
  // Customers this line has created since the scene loaded.
  std::int32_t CreatedClients() const { return _createdClients; }

  void Update() override;

  static void Describe(Platform::ComponentFields<CustomerLineManager>& fields);

 protected:
  // Clones the next customer template at the spawn point, sends it on its
  // way (its exit is endPoint), appends it and lines everyone up.
  void SpawnClient();
  void AddClientCounter() { ++clientCounter; }
  // Sends client i to queue point i (the last point for any beyond it).
  void UpdateClientPositionInQueue();

 private:
  Platform::Ref<CustomerManager> _customerManager;  // injected
  std::int32_t _createdClients = 0;
};

}  // namespace GAME::Clients
