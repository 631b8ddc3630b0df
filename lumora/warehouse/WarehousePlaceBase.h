#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "lumora/warehouse/IWarehouseItem.h"
#include "lumora/warehouse/WarehouseException.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Warehouse {

// A generic storage place: a stack of items laid out in a box grid from a
// corner point: slots along x make a row, rows along z a layer (maxWidth
// rows of maxLength slots), layers go up. Items added fly to their slot; the
// last item added is the first taken.
//
// Concrete places name the item class (a component implementing
// IWarehouseItem) and register the fields of DescribePlace.
template <class TWarehouseItem>
class WarehousePlaceBase : public Platform::Component {
  static_assert(std::is_base_of_v<IWarehouseItem, TWarehouseItem>, "items implement IWarehouseItem");

 public:
  Platform::Ref<Platform::Transform> startPoint;  // the first slot; the own transform when not set
  std::int32_t maxWidth = 0;                      // rows per layer
  std::int32_t maxLength = 0;                     // slots per row
  Platform::Vector3 step{0.8f, 0.25f, 0.5f};      // [units] between slots (x), layers (y) and rows (z)
  Platform::Quaternion itemRotation = Platform::Math::Euler(0.0f, -90.0f, 0.0f);  // items thrown in land so

  std::int32_t ItemsCount() const { return static_cast<std::int32_t>(_resourceItems.size()); }

  // The world position of slot index: layer index / (maxWidth × maxLength),
  // then row, then column. A grid size of 0 counts as no division, so an
  // unset grid lays every item in one row along x.
  Platform::Vector3 GetItemPosition(std::int32_t index) const {
    const std::int32_t perLayer = maxWidth * maxLength;
    const std::int32_t layer = perLayer != 0 ? index / perLayer : 0;
    const std::int32_t inLayer = index - layer * perLayer;
    const std::int32_t row = maxLength != 0 ? inLayer / maxLength : 0;
    const std::int32_t column = inLayer - row * maxLength;
    return Origin().position() + Platform::Vector3{step.x * static_cast<float>(column),
                                                   step.y * static_cast<float>(layer),
                                                   step.z * static_cast<float>(row)};
  }

  // Stores item on top; it flies to its slot under this place.
  void AddWarehouseItem(TWarehouseItem& item) {
    _resourceItems.emplace_back(&item);
    item.ThrowToWarehouse(transform(), GetItemPosition(ItemsCount() - 1), itemRotation);
  }
  // Stores item on top and puts it in its slot at once, turned −90° about the
  // vertical (whatever itemRotation says), leaving its parent as it is.
  void AddWarehouseItemSilently(TWarehouseItem& item) {
    _resourceItems.emplace_back(&item);
    Platform::Transform& itemTransform = item.GetTransform();
    itemTransform.SetPositionAndRotation(GetItemPosition(ItemsCount() - 1), Platform::Math::Euler(0.0f, -90.0f, 0.0f));
  }
  // Takes the last item out; nullptr when that item was destroyed meanwhile.
  // Throws WarehouseException on an empty place.
  TWarehouseItem* DetachLastWarehouseItem() {
    if (_resourceItems.empty()) throw WarehouseException("Trying to get item from empty warehouse");
    TWarehouseItem* item = _resourceItems.back().Get();
    _resourceItems.pop_back();
    return item;
  }

 protected:
  template <class Derived>
  static void DescribePlace(Platform::ComponentFields<Derived>& fields) {
    fields.Field("startPoint", static_cast<Platform::Ref<Platform::Transform> Derived::*>(&WarehousePlaceBase::startPoint))
        .Field("maxWidth", static_cast<std::int32_t Derived::*>(&WarehousePlaceBase::maxWidth))
        .Field("maxLength", static_cast<std::int32_t Derived::*>(&WarehousePlaceBase::maxLength))
        .Field("step", static_cast<Platform::Vector3 Derived::*>(&WarehousePlaceBase::step))
        .Field("itemRotation", static_cast<Platform::Quaternion Derived::*>(&WarehousePlaceBase::itemRotation));
  }

 private:
  const Platform::Transform& Origin() const { return startPoint ? *startPoint : transform(); }

  std::vector<Platform::Ref<TWarehouseItem>> _resourceItems;  // in storing order
};

}  // namespace Lumora::Warehouse
