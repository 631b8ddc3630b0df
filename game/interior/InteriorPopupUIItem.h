#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/FieldTablesFwd.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Interior {

// One slot of the style popup: a variant's icon and its price.
struct InteriorPopupUIItem {
  Platform::Ref<Platform::Image> variantIcon;
  Platform::Ref<Platform::TextLabel> priceText;

  static void Describe(Platform::RecordFields<InteriorPopupUIItem>& fields);
};

}  // namespace GAME::Interior
