#pragma once

#include "platform/math/Math.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Warehouse {

// Cell pitch and item scale of a storage place's grid. A pitch of 0 stands
// for the default, filled in by the place at start-up.
struct WarehouseProperties {
  static constexpr float DEFAULT_WIDTH = 0.5f;
  static constexpr float DEFAULT_HEIGHT = 0.36f;
  static constexpr float DEFAULT_LENGTH = 0.7f;

  float widthValue = 0.0f;   // [units] along local x
  float heightValue = 0.0f;  // [units] along local y (one layer)
  float lengthValue = 0.0f;  // [units] along local z
  Platform::Vector3 scale{1.0f};  // local scale of the stored items

  // Replaces every pitch of 0 by its default.
  void ApplyDefaults();

  static void Describe(Platform::RecordFields<WarehouseProperties>& fields);
};

}  // namespace GAME::Warehouse
