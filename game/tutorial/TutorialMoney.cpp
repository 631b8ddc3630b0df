/*
 * Makes each tutorial coin a one-time pickup by keeping a stored key per id. PickUp writes the key
 * and Start looks for it on a later load; both end in Remove, which takes the coin out of play at
 * once and destroys its object.
 */
#include "game/tutorial/TutorialMoney.h"

#include "game/basic/SaveKeyStrings.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Tutorial {

namespace {
const Platform::ComponentRegistration<TutorialMoney> registration("TutorialMoney");

// The tutorial coins still lying in the world, for --dump-state.
const Platform::StateReportRegistration report("tutorialCoins", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json coins = nlohmann::json::array();
  for (const TutorialMoney* coin : world.FindObjectsOfType<TutorialMoney>()) {
    if (coin->Picked()) continue;
    const Platform::Vector3 at = coin->transform().position();
    coins.push_back({{"id", coin->id}, {"reward", coin->rewardValue}, {"position", {at.x, at.y, at.z}}});
  }
  state["tutorialCoins"] = std::move(coins);
});
}  // namespace

void TutorialMoney::Describe(Platform::ComponentFields<TutorialMoney>& fields) {
  fields.Field("id", &TutorialMoney::id).Field("rewardValue", &TutorialMoney::rewardValue);
}

std::string TutorialMoney::SaveKey() const { return Basic::SaveKeyStrings::TUTORIAL_MONEY + std::to_string(id); }

void TutorialMoney::Start() {
  // The presence of the key decides, not its value. Coins sharing an id share the key, so
  // collecting one also removes the others at their next Start.
  if (GetWorld().GetPrefs().HasKey(SaveKey())) Remove();
}

bool TutorialMoney::PickUp() {
  if (_picked) return false;
  GetWorld().GetPrefs().SetInt(SaveKey(), 1);
  Remove();
  return true;
}

void TutorialMoney::Remove() {
  // Set before the object is gone, so a PickUp later in the same frame returns false and pays
  // nothing.
  _picked = true;
  // The object goes at the end of the frame; no further contacts until then.
  for (Platform::Collider* collider : gameObject().GetComponents<Platform::Collider>()) collider->SetEnabled(false);
  GetWorld().Destroy(gameObject());
}

}  // namespace GAME::Tutorial
