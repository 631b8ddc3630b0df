/*
 * Turns contact with an object tagged "Player" into a claim on the achievement manager. SetData
 * has to supply the manager and the treasure before the first contact; without a live manager the
 * pickup is still destroyed, but nothing is claimed.
 */
#include "lumora/achievements/TreasureObject.h"

#include "lumora/achievements/AchievementManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<TreasureObject> registration("TreasureObject");
}

void TreasureObject::SetData(AchievementManager& achievementManager, const Treasure& treasure) {
  _achievementManager = Platform::Ref<AchievementManager>(achievementManager);
  // A copy, so the pickup does not rely on the caller's treasure staying alive.
  _treasure = treasure;
}

void TreasureObject::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // Gone at the end of the frame even when the claim's save fails.
  GetWorld().Destroy(gameObject());
  if (AchievementManager* manager = _achievementManager.Get()) manager->ClaimTreasure(_treasure);
}

}  // namespace Lumora::Achievements
