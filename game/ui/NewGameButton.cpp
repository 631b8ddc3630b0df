/*
 * Guards starting a new game with a question that has to be confirmed by a second press.
 * _secondsLeft is the whole state: above 0 the question is up, and Ask sets it together with the
 * caption so the two agree. Press raises or confirms the question, and Update withdraws it.
 */
#include "game/ui/NewGameButton.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<NewGameButton> registration("NewGameButton");

// Whether the question is up, the save a new game kept and the notice that says so, for --dump-state.
const Platform::StateReportRegistration report("newGame", [](const Platform::World& world, nlohmann::json& state) {
  const NewGameButton* button = world.FindObjectOfType<NewGameButton>();
  if (!button) return;
  state["newGame"] = {{"confirming", button->confirming()},
                      {"caption", button->caption ? button->caption->text : std::string()},
                      {"previousSave", world.PreviousSave().string()},
                      {"notice", button->noticeText ? button->noticeText->text : std::string()}};
});
}  // namespace

void NewGameButton::Describe(Platform::ComponentFields<NewGameButton>& fields) {
  fields.Field("caption", &NewGameButton::caption)
      .Field("notice", &NewGameButton::notice)
      .Field("noticeText", &NewGameButton::noticeText)
      .Method("Press", &NewGameButton::Press);
}

// Sets the idle caption, then shows the notice only if the world names a previous save.
void NewGameButton::Start() {
  Ask(false);
  const auto& previous = GetWorld().PreviousSave();
  if (previous.empty()) return;
  if (noticeText) noticeText->SetText("A fresh bakery! Your old one is kept as\n" + previous.string());
  if (notice) notice->SetTrigger("in");
}

void NewGameButton::Press() {
  if (confirming()) {
    // The question is taken back before the request, so a further press asks again instead of
    // requesting a second new game.
    Ask(false);
    GetWorld().RequestNewGame();
  } else {
    Ask(true);
  }
}

void NewGameButton::Update() {
  if (!confirming()) return;
  _secondsLeft -= GetWorld().GetTime().deltaTime();
  // A question that cannot be seen must not stay armed, so a missing or hidden caption withdraws
  // it at the next Update, whatever time is left.
  if (_secondsLeft <= 0.0f || !caption || !caption->gameObject().activeInHierarchy()) Ask(false);
}

void NewGameButton::Ask(bool asking) {
  // Writing exactly 0 also clears the small negative rest the countdown may leave.
  _secondsLeft = asking ? CONFIRM_SECONDS : 0.0f;
  if (caption) caption->SetText(asking ? QUESTION : CAPTION);
}

}  // namespace GAME::UI
