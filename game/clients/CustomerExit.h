#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace GAME::Clients {

// The shop's door: counts the customers walking out through its volume.
// The volume's tag "deleteClient" is what removes them (the customer does
// that itself on entering).
class CustomerExit : public Platform::Component {
 public:
  std::int32_t CustomersOut() const { return _customersOut; }

  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  std::int32_t _customersOut = 0;
};

}  // namespace GAME::Clients
