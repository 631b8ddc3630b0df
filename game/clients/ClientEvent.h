#pragma once

#include "platform/core/Event.h"

namespace GAME::Clients {

// A notification with no arguments and no result.
using ClientEvent = Platform::Event<>;

}  // namespace GAME::Clients
