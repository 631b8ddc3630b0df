#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {

class Animator;

class GameObject;
class World;

// The show and hide of a popup, driven by a boolean of its Animator (the
// popup's code sets "show" true or false). While the boolean is false the
// popup's content object is switched off, so nothing of the popup is drawn,
// pressed or updated; this object stays on to follow the boolean. Objects
// inside the content keep their own on/off state across a hide and a show.
// A panel marked closeOnBack is closed by the back key.
class ShowHideAnimation : public Component {
 public:
  Ref<GameObject> content;         // what shows and hides; set in the scene (not this object)
  Ref<Animator> animator;          // the object's own Animator when not set
  std::string parameter = "show";  // read once, on Awake
  bool closeOnBack = false;        // the back key closes it while shown, newest panel first

  // Whether the content shows (as of the last frame's LateUpdate).
  bool shown() const { return _shown.value_or(false); }
  // [s of game time] when it showed last.
  double shownSince() const { return _shownSince; }
  // Sets the animator's boolean false: the content hides at the next LateUpdate.
  void Close();
  // The shown closeOnBack panel that showed last, or nullptr.
  static ShowHideAnimation* NewestBackPanel(const World& world);

  void Awake() override;
  void LateUpdate() override;

  static void Describe(ComponentFields<ShowHideAnimation>& fields);

 private:
  void Apply();
  int _parameterId = 0;  // parameter's id: followed every frame, so not looked up by name each time
  std::optional<bool> _shown;
  double _shownSince = 0.0;
};

}  // namespace Platform
