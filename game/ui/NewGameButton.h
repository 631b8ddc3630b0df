#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class TextLabel;
}  // namespace Platform

namespace GAME::UI {

// "New game" on the settings panel, behind a second tap. The first tap turns
// the caption into the question; a second within CONFIRM_SECONDS asks the
// application to start over (World::RequestNewGame: the save is kept aside
// and the bakery begins again at the tutorial's first step). The time
// running out, or the caption's object going out of sight (the panel
// closing), takes the question back. In the new game the notice says where
// the old save was kept. Put it on an object that stays active (the panel's
// own, beside SettingsUI), so the notice shows while the panel is closed, and
// bind the button's onClick to Press.
class NewGameButton : public Platform::Component {
 public:
  static inline const std::string CAPTION = "New game";
  static inline const std::string QUESTION = "Sure? Tap again to start over";
  static constexpr float CONFIRM_SECONDS = 4.0f;  // [s of game time] the question waits for the second tap

  Platform::Ref<Platform::TextLabel> caption;     // the button's caption
  Platform::Ref<Platform::Animator> notice;       // its trigger "in" shows the notice (a TriggerShowAnimation)
  Platform::Ref<Platform::TextLabel> noticeText;  // the notice's words

  void Press();
  bool confirming() const { return _secondsLeft > 0.0f; }

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<NewGameButton>& fields);

 private:
  void Ask(bool asking);

  float _secondsLeft = 0.0f;  // [s] while the question waits; 0 otherwise
};

}  // namespace GAME::UI
