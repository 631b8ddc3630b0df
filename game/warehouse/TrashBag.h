#pragma once

#include "platform/core/Component.h"

namespace GAME::Warehouse {

// Marks a trigger volume as the trash bin: a bag entering it throws its
// whole stack away.
class TrashBag : public Platform::Component {};

}  // namespace GAME::Warehouse
