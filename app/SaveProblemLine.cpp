#include "app/SaveProblemLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"

namespace App {

namespace {
// Whether progress reaches the disk: what the line tells, and the counts behind it.
const Platform::StateReportRegistration report("saving", [](const Platform::World& world, nlohmann::json& state) {
  const Platform::PreferenceStore& prefs = world.GetPrefs();
  state["saving"] = {{"problem", prefs.saveProblem()},
                     {"unsaved", prefs.unsavedCount()},
                     {"writes", prefs.writes()},
                     {"commits", prefs.commits()}};
});
}  // namespace

void SaveProblemLine::AddTo(Platform::World& world) {
  Platform::GameObject& object = world.CreateGameObject("SaveProblemLine");
  world.DontDestroyOnLoad(object);
  auto& label = object.AddComponent<Platform::TextLabel>();
  // Below the money and the tutorial's line, in a warning's colour.
  label.anchor = {0.5f, 0.22f};
  label.fontSize = 26.0f;
  label.color = {1.0f, 0.55f, 0.35f, 1.0f};
  object.AddComponent<SaveProblemLine>();
}

void SaveProblemLine::LateUpdate() {
  // The store commits after this, at the frame's end: the line follows the last commit.
  const std::string& problem = GetWorld().GetPrefs().saveProblem();
  auto* label = gameObject().GetComponent<Platform::TextLabel>();
  if (label && label->text != problem) label->SetText(problem);
}

}  // namespace App
