#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace GAME::UI {

// Marks a floor zone (an object with a trigger volume) with the popup it
// belongs to. It opens nothing by itself.
class PopupShow : public Platform::Component {
 public:
  std::int32_t popupId = 0;

  static void Describe(Platform::ComponentFields<PopupShow>& fields);
};

}  // namespace GAME::UI
