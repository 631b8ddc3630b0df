#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Template.h"

namespace GAME::Clients {

// Supplies the customer templates to the product lines, in turn rather than
// at random: the first call gives the second template.
class CustomerManager : public Platform::Component {
 public:
  std::vector<Platform::TemplatePtr> customerPrefabs;  // set in the scene

  // The next template in turn; nullptr when the list is empty.
  Platform::TemplatePtr GetRandomCustomer();

  static void Describe(Platform::ComponentFields<CustomerManager>& fields);

 private:
  std::int32_t _counter = 0;
};

}  // namespace GAME::Clients
