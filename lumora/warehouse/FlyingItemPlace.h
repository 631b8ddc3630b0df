#pragma once

#include <cstdint>

#include "lumora/warehouse/FlyingWarehouseItem.h"
#include "lumora/warehouse/WarehousePlaceBase.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"

namespace Lumora::Indicator {
class IntIndicatorBase;
}

namespace Lumora::Warehouse {

// A storage place of flying items. It can start with a few items cloned from
// a template, and shows its count on an indicator out of a capacity. It keeps
// nothing across runs.
class FlyingItemPlace : public WarehousePlaceBase<FlyingWarehouseItem> {
 public:
  Platform::TemplatePtr itemPrefab;                          // what startItems are cloned from; may be absent
  std::int32_t startItems = 0;                               // placed at start, without flights
  Platform::Ref<Indicator::IntIndicatorBase> countIndicator;  // may be absent
  std::int32_t capacity = 10;                                // the indicator's maximum

  void Start() override;
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<FlyingItemPlace>& fields);

 private:
  void ShowCount();

  std::int32_t _shownCount = -1;  // on the indicator
};

}  // namespace Lumora::Warehouse
