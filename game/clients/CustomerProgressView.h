#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
}

namespace GAME::Clients {

// A fill image over a seated customer: the share of the current item still
// to eat.
class CustomerProgressView : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> progressImage;  // set in the template

  // Fill amount = value (0 … 1).
  void UpdateView(float value);

  static void Describe(Platform::ComponentFields<CustomerProgressView>& fields);
};

}  // namespace GAME::Clients
