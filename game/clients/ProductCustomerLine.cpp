/*
 * Creates customers for one counter on a countdown that runs only while the line is active and has
 * room.
 */
#include "game/clients/ProductCustomerLine.h"

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<ProductCustomerLine, CustomerLineManager> registration("ProductCustomerLine");
}

void ProductCustomerLine::SpawnFunc() {
  // A full line pauses the countdown, which later resumes from where it stopped.
  if (!isActive || clientCounter >= static_cast<std::int32_t>(queuePoints.size())) return;
  if (tempTimerSpawn <= 0.0f) {
    SpawnClient();
    tempTimerSpawn = timerSpawn;
  } else {
    tempTimerSpawn -= GetWorld().GetTime().deltaTime();
  }
}

}  // namespace GAME::Clients
