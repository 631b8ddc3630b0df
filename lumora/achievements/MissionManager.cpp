/*
 * Connects the missions on its object to their stored state and their list entries. Awake collects
 * them and InitMission restores, displays and checks each one. From then on Update compares them
 * with _missionProgress at intervals and writes only the differences, and OnDestroy makes a last
 * comparison. _missions and _missionProgress share one index and must grow together.
 */
#include "lumora/achievements/MissionManager.h"

#include <stdexcept>

#include "lumora/achievements/IMissionUI.h"
#include "lumora/achievements/MissionBase.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Achievements {

namespace {

const Platform::ComponentRegistration<MissionManager> registration("MissionManager");

// Reports the missions that still exist and whether the badge is switched on. The target is
// computed afresh by GetAmountNeeded, which is not const, hence the non-const mission pointer.
const Platform::StateReportRegistration report("missions", [](const Platform::World& world, nlohmann::json& state) {
  const MissionManager* manager = world.FindObjectOfType<MissionManager>();
  if (!manager) return;
  nlohmann::json missions = nlohmann::json::array();
  for (const auto& ref : manager->missions()) {
    MissionBase* mission = ref.Get();
    if (!mission) continue;
    missions.push_back({{"type", mission->typeName()},
                        {"saveId", mission->saveId},
                        {"level", mission->Level()},
                        {"progress", mission->GetProgress()},
                        {"target", mission->GetAmountNeeded()},
                        {"completed", mission->completed()}});
  }
  const Platform::GameObject* badge = manager->notifyWrapper.Get();
  state["missions"] = {{"list", missions}, {"badge", badge && badge->activeSelf()}};
});

}  // namespace

const int MissionManager::Show = Platform::Animator::StringToHash("show");

void MissionManager::Describe(Platform::ComponentFields<MissionManager>& fields) {
  fields.Field("popupAnimatorWrapper", &MissionManager::popupAnimatorWrapper)
      .Field("missionUIPrefab", &MissionManager::missionUIPrefab)
      .Field("notifyWrapper", &MissionManager::notifyWrapper)
      .Field("missionUIWrapper", &MissionManager::missionUIWrapper)
      .Method("ShowPopup", &MissionManager::ShowPopup)
      .Method("HidePopup", &MissionManager::HidePopup);
}

void MissionManager::Awake() {
  _missions.clear();
  _missionProgress.clear();
  for (MissionBase* mission : gameObject().GetComponents<MissionBase>()) {
    _missions.emplace_back(mission);
    // Both vectors must have their new element before InitMission, which writes to the last index.
    _missionProgress.emplace_back();
    InitMission(*mission);
  }
}

void MissionManager::InitMission(MissionBase& mission) {
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  mission.SetLevel(prefs.GetInt(LevelKey(mission.saveId)));
  mission.SetProgress(prefs.GetInt(ProgressKey(mission.saveId)));
  // Remembers the values as read, before Init can clamp the counter. If it does, the difference
  // makes the next SaveChanged write the corrected value.
  _missionProgress[_missions.size() - 1] = {mission.GetProgress(), mission.Level()};
  if (!missionUIPrefab) throw std::runtime_error("MissionManager on '" + gameObject().name() + "': missionUIPrefab is not set");
  Platform::GameObject& clone = GetWorld().Instantiate(*missionUIPrefab, missionUIWrapper.Get());
  IMissionUI* entry = clone.GetComponent<IMissionUI>();
  if (!entry) {
    throw std::runtime_error("MissionManager on '" + gameObject().name() + "': the template '" + clone.name() +
                             "' has no IMissionUI component");
  }
  // The entry has to be attached before Init, because Init sends the description, target and
  // progress to it.
  mission.SetUI(entry);
  mission.Init();
  // Lights the badge for a mission that was already complete when it was restored. Init must have
  // run, since Progress is 0 until the target is known.
  if (mission.Progress() >= 1.0f) NotifyStatus(true);
}

// The timer starts at 0, so the first update already checks. It is reset to the full interval and
// not advanced by it, so after a long frame one check runs and none are made up.
void MissionManager::Update() {
  _saveTimer -= GetWorld().GetTime().deltaTime();
  if (_saveTimer > 0.0f) return;
  _saveTimer = SaveInterval;
  SaveChanged();
}

void MissionManager::OnDestroy() { SaveChanged(); }

// With 0 and level 3 last written, a mission completed and claimed between two checks stands at 0
// and level 4: the counter matches, the level differs, and it is written. Missions that no longer
// exist are skipped.
void MissionManager::SaveChanged() {
  for (std::size_t i = 0; i < _missions.size(); ++i) {
    MissionBase* mission = _missions[i].Get();
    // A claim right after the target was reached leaves the counter where it
    // was last written; its level must still reach the store.
    if (!mission || (mission->GetProgress() == _missionProgress[i].progress && mission->Level() == _missionProgress[i].level)) {
      continue;
    }
    _missionProgress[i] = {mission->GetProgress(), mission->Level()};
    SaveMission(*mission);
  }
}

void MissionManager::SaveMission(MissionBase& mission) {
  Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  prefs.SetInt(LevelKey(mission.saveId), mission.Level());
  prefs.SetInt(ProgressKey(mission.saveId), mission.GetProgress());
}

void MissionManager::NotifyStatus(bool status) {
  if (Platform::GameObject* badge = notifyWrapper.Get()) badge->SetActive(status);
}

void MissionManager::ShowPopup() {
  if (Platform::Animator* animator = popupAnimatorWrapper.Get()) animator->SetBool(Show, true);
}

// Also puts out the badge, whether or not a completed mission is still waiting for its claim.
void MissionManager::HidePopup() {
  if (Platform::Animator* animator = popupAnimatorWrapper.Get()) animator->SetBool(Show, false);
  NotifyStatus(false);
}

}  // namespace Lumora::Achievements
