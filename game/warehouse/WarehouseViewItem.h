#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldTablesFwd.h"

namespace Platform {
class Animator;
class TextLabel;
}  // namespace Platform

namespace GAME::Scripts::Warehouse {

// One input's indicator on a machine hub's panel: its icon, its "n/1" count
// and the check mark shown once the input is there. Each part may be absent.
struct WarehouseViewItem {
  Platform::Ref<Platform::Animator> iconAnimator;  // fires "pop" on each delivery
  Platform::Ref<Platform::TextLabel> valueText;
  Platform::Ref<Platform::GameObject> checkItem;

  static void Describe(Platform::RecordFields<WarehouseViewItem>& fields);
};

}  // namespace GAME::Scripts::Warehouse
