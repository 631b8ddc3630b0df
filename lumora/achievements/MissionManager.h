#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"

namespace Platform {
class Animator;
class GameObject;
class Transform;
}  // namespace Platform

namespace Lumora::Achievements {

class MissionBase;

// The mission list: every mission component on this object, each with a list
// entry cloned from missionUIPrefab. Levels and counters persist under
// "Mission_<saveId>_Level" and "Mission_<saveId>_Progress"; a mission whose
// counter or level changed is written at the next save check (every 2 s of
// game time) and when the list goes away, so an orderly exit loses nothing.
class MissionManager : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> popupAnimatorWrapper;  // the popup; gets the boolean "show"
  Platform::TemplatePtr missionUIPrefab;                   // a list entry; carries an IMissionUI
  Platform::Ref<Platform::GameObject> notifyWrapper;       // the badge: a mission is ready to claim
  Platform::Ref<Platform::Transform> missionUIWrapper;     // parent of the list entries

  static const int Show;  // "show"
  static constexpr float SaveInterval = 2.0f;  // [s] of game time between save checks

  static std::string LevelKey(std::int32_t saveId) { return "Mission_" + std::to_string(saveId) + "_Level"; }
  static std::string ProgressKey(std::int32_t saveId) { return "Mission_" + std::to_string(saveId) + "_Progress"; }

  // Writes the mission's level and counter.
  void SaveMission(MissionBase& mission);
  void NotifyStatus(bool status);
  void ShowPopup();
  void HidePopup();
  const std::vector<Platform::Ref<MissionBase>>& missions() const { return _missions; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(Platform::ComponentFields<MissionManager>& fields);

 private:
  void InitMission(MissionBase& mission);
  // Writes every mission whose counter or level changed since it was last written.
  void SaveChanged();

  struct Written {
    std::int32_t progress = 0;
    std::int32_t level = 0;
  };
  std::vector<Written> _missionProgress;  // what was last written, by mission index
  std::vector<Platform::Ref<MissionBase>> _missions;
  float _saveTimer = 0.0f;
};

}  // namespace Lumora::Achievements
