/*
 * Loads the player's level in Start, counts it up in memory and stores it again on each AddLevel.
 * The "level" report reads the count in memory and adds no key when the world has no PlayerData.
 */
#include "game/basic/PlayerData.h"

#include "game/basic/SaveKeyStrings.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Basic {

namespace {

const Platform::ComponentRegistration<PlayerData> registration("PlayerData");

const Platform::StateReportRegistration report("level", [](const Platform::World& world, nlohmann::json& state) {
  if (const PlayerData* playerData = world.FindObjectOfType<PlayerData>()) state["level"] = playerData->GetLevel();
});

}  // namespace

void PlayerData::Awake() { GetWorld().targetFrameRate = -1; }

void PlayerData::Start() { _playerLevel = GetWorld().GetPrefs().GetInt(SaveKeyStrings::PLAYER_LEVEL); }

// Counts on from the level in memory, so Start must have loaded it first; otherwise the stored
// level would be overwritten with 1.
void PlayerData::AddLevel() {
  ++_playerLevel;
  GetWorld().GetPrefs().SetInt(SaveKeyStrings::PLAYER_LEVEL, _playerLevel);
}

}  // namespace GAME::Basic
