/*
 * Opens and closes popups by flipping one animator boolean, and keeps a process-wide stack of
 * those shown with hideOnAndroidBack set. Show and Hide run the derived class's hook first, then
 * set the boolean, then touch the stack. The boolean is the only record of being open, so IsShown
 * and the stack can disagree, for instance after ClearPopUpQueue.
 */
#include "lumora/ui/PopUpBase.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::UI {

namespace {
const Platform::ComponentRegistration<PopUpBase> registration("PopUpBase");

// The back-key stack, oldest first; only popups of this world are listed.
const Platform::StateReportRegistration report("popUps", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json open = nlohmann::json::array();
  for (const PopUpBase* popUp : PopUpBase::OpenPopUps()) {
    if (&popUp->GetWorld() == &world) open.push_back(popUp->gameObject().name());
  }
  // An empty stack is still reported when the world has a popup, which tells "none open" from "no
  // popups here".
  if (!open.empty() || world.FindObjectOfType<PopUpBase>()) state["popUps"] = {{"stack", std::move(open)}};
});
}  // namespace

const int PopUpBase::ShowValue = Platform::Animator::StringToHash("Show");

void PopUpBase::Describe(Platform::ComponentFields<PopUpBase>& fields) {
  fields.Field("hideOnAndroidBack", &PopUpBase::hideOnAndroidBack)
      .Method("Show", &PopUpBase::Show)
      .Method("Hide", &PopUpBase::Hide)
      .Method("BlockBackButton", &PopUpBase::BlockBackButton);
}

std::vector<Platform::Ref<PopUpBase>>& PopUpBase::PopUpBootstrap() {
  // Built on first use, so it doesn't depend on the order in which static objects of other source
  // files are built.
  static std::vector<Platform::Ref<PopUpBase>> stack;
  return stack;
}

// Fetches or adds the animator early, because IsShown is const and reads false until _animator is
// set.
void PopUpBase::Awake() { PopUpAnimator(); }

Platform::Animator& PopUpBase::PopUpAnimator() {
  if (!_animator) {
    Platform::Animator* own = GetComponent<Platform::Animator>();
    _animator = own ? own : &gameObject().AddComponent<Platform::Animator>();
  }
  return *_animator;
}

bool PopUpBase::IsShown() const { return _animator && _animator->GetBool(ShowValue); }

void PopUpBase::Show() {
  BeforeShow();
  PopUpAnimator().SetBool(ShowValue, true);
  if (hideOnAndroidBack) PopUpBootstrap().emplace_back(this);
}

void PopUpBase::Hide() {
  if (_blockedBackButton) return;
  BeforeHide();
  PopUpAnimator().SetBool(ShowValue, false);
  // The flag is read again here, so it must keep its value while the popup is open: cleared in
  // between, the entry would stay on the stack.
  if (!hideOnAndroidBack) return;
  auto& stack = PopUpBootstrap();
  const auto first = std::find_if(stack.begin(), stack.end(), [this](const auto& entry) { return entry.Get() == this; });
  if (first != stack.end()) stack.erase(first);
}

PopUpBase* PopUpBase::GetLastOpenedPopUp() {
  const auto& stack = PopUpBootstrap();
  return stack.empty() ? nullptr : stack.back().Get();
}

void PopUpBase::ClearPopUpQueue() { PopUpBootstrap().clear(); }

std::vector<PopUpBase*> PopUpBase::OpenPopUps() {
  std::vector<PopUpBase*> open;
  for (const auto& entry : PopUpBootstrap()) {
    if (PopUpBase* popUp = entry.Get()) open.push_back(popUp);
  }
  return open;
}

}  // namespace Lumora::UI
