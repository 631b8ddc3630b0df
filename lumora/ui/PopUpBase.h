#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
}

namespace Lumora::UI {

// Base of the library's popups. A popup opens and closes through the boolean
// "Show" of the Animator on its object (one is added when missing), and while
// open it sits on the back-key stack shared by every popup: the back key
// (GameManager) closes the most recently opened one.
//
// The stack lives for the whole run. A popup destroyed while open stays on it
// and reads as absent, so the back key then quits rather than closing it.
class PopUpBase : public Platform::Component {
 public:
  bool hideOnAndroidBack = true;  // joins the back-key stack while open

  static const int ShowValue;  // the Animator parameter "Show"

  void Awake() override;

  // BeforeShow, "Show" true, and (hideOnAndroidBack) onto the stack; showing
  // an open popup puts it on the stack once more.
  virtual void Show();
  // Nothing at all while the back button is blocked. Otherwise BeforeHide,
  // "Show" false, and (hideOnAndroidBack) its first entry leaves the stack.
  virtual void Hide();
  // A blocked popup refuses to hide, by the back key and by a direct Hide().
  void BlockBackButton(bool value) { _blockedBackButton = value; }
  bool backButtonBlocked() const { return _blockedBackButton; }
  // The animator's "Show".
  bool IsShown() const;

  // The last entry of the stack, or nullptr when the stack is empty or that
  // popup has been destroyed.
  static PopUpBase* GetLastOpenedPopUp();
  // Empties the stack without closing anything.
  static void ClearPopUpQueue();
  // The live popups of the stack, oldest first.
  static std::vector<PopUpBase*> OpenPopUps();

  static void Describe(Platform::ComponentFields<PopUpBase>& fields);

 protected:
  virtual void BeforeShow() = 0;
  virtual void BeforeHide() = 0;

 private:
  Platform::Animator& PopUpAnimator();
  static std::vector<Platform::Ref<PopUpBase>>& PopUpBootstrap();

  Platform::Ref<Platform::Animator> _animator;
  bool _blockedBackButton = false;
};

}  // namespace Lumora::UI
