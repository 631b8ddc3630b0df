#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Platform {

// The show and hide of a screen panel: its content is active exactly while
// the Animator on the same object has the boolean `parameter` on. Code opens
// and closes panels through the animator; the content (background image,
// labels, controls) appears after the frame's updates, and hidden controls
// take no presses.
class PanelAnimation : public Component {
 public:
  Ref<GameObject> content;           // shown while the boolean is on
  std::string parameter = "show";    // the animator's boolean

  bool Shown() const;

  void Awake() override;
  void LateUpdate() override;

  static void Describe(ComponentFields<PanelAnimation>& fields);

 private:
  void Apply();

  int _parameterId = -1;
};

}  // namespace Platform
