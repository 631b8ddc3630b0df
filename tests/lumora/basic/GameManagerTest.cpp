/*
 * Checks what the back key does in a loaded scene with a game manager, three popups and a settings
 * panel. Key presses go in through the rig, and the tests read back which popups are shown and
 * whether the world was asked to quit. The key goes first to the newest popup on a shared stack,
 * then to an open panel that closes on back, and quits when neither takes it. A blocked popup on
 * top swallows the key.
 */
#include <gtest/gtest.h>

#include "lumora/basic/GameManager.h"
#include "lumora/ui/ScenePopUp.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "tests/lumora/LibraryRig.h"

using Lumora::UI::PopUpBase;
using Lumora::UI::ScenePopUp;
using Platform::Key;

namespace {

// A game manager and three popups; C stays off the back-key stack.
const char* const kScene = R"({ "objects": [
  { "id": "camera", "name": "Camera", "components": [ { "type": "Camera" } ] },
  { "id": "manager", "name": "GameManager", "components": [ { "type": "GameManager", "mainCamera": "camera", "targetFrameRate": 30 } ] },
  { "id": "a", "name": "PopUpA", "components": [ { "type": "Animator" }, { "type": "ScenePopUp" } ] },
  { "id": "b", "name": "PopUpB", "components": [ { "type": "ScenePopUp" } ] },
  { "id": "c", "name": "PopUpC", "components": [ { "type": "ScenePopUp", "hideOnAndroidBack": false } ] },
  { "id": "settings", "name": "Settings", "components": [ { "type": "Animator" },
      { "type": "ShowHideAnimation", "content": "settingsContent", "closeOnBack": true } ] },
  { "id": "settingsContent", "name": "SettingsContent", "parent": "settings" } ] })";

// Loads the scene afresh for each test, so no popup or quit request is carried over.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.Load(kScene); }
  ScenePopUp& PopUp(const std::string& name) { return rig.Get<ScenePopUp>(name); }

  LibraryRig rig;
};

}  // namespace

TEST_F(GameManagerTest, TheBackKeyClosesTheNewestPopupThenTheOlderThenQuits) {
  PopUp("PopUpA").Show();
  PopUp("PopUpB").Show();
  // Showing puts B above A, and the key presses below take them off in the opposite order.
  EXPECT_EQ(PopUpBase::GetLastOpenedPopUp(), &PopUp("PopUpB"));

  rig.Press(Key::Escape);
  EXPECT_FALSE(PopUp("PopUpB").IsShown());
  EXPECT_TRUE(PopUp("PopUpA").IsShown());
  EXPECT_FALSE(rig.world().QuitRequested());
  rig.Press(Key::Escape);
  EXPECT_FALSE(PopUp("PopUpA").IsShown());
  EXPECT_FALSE(rig.world().QuitRequested());
  // A step without a new press must do nothing. Otherwise a held key would close the last popup
  // and quit straight after.
  rig.Step();
  EXPECT_FALSE(rig.world().QuitRequested()) << "only a key that goes down counts";
  rig.Press(Key::Escape);
  EXPECT_TRUE(rig.world().QuitRequested());
}

// A game panel that is no library popup (the settings) is closed by the back
// key too: after the popups, before quitting.
TEST_F(GameManagerTest, TheBackKeyClosesAnOpenBackPanelAfterThePopupsAndQuitsOnlyWhenNoneIsOpen) {
  Platform::Animator& settings = *rig.Object("Settings").GetComponent<Platform::Animator>();
  // The panel is opened through its animator's "show" flag and not through Show, so it never joins
  // the popup stack.
  settings.SetBool("show", true);
  rig.Step();
  PopUp("PopUpA").Show();
  rig.Press(Key::Escape);
  EXPECT_FALSE(PopUp("PopUpA").IsShown());
  EXPECT_TRUE(settings.GetBool("show"));
  rig.Press(Key::Escape);
  EXPECT_FALSE(settings.GetBool("show"));
  EXPECT_FALSE(rig.world().QuitRequested());
  // The press clears the flag at once, but the content is checked only after a further step.
  rig.Step();
  EXPECT_FALSE(rig.Object("SettingsContent").activeSelf());
  rig.Press(Key::Escape);
  EXPECT_TRUE(rig.world().QuitRequested());
}

TEST_F(GameManagerTest, APopupOffTheStackOrGoneLeavesTheBackKeyToQuit) {
  PopUp("PopUpC").Show();
  // C is set up with hideOnAndroidBack false, so the key does not see it and quits although C is
  // open.
  rig.Press(Key::Escape);
  EXPECT_TRUE(PopUp("PopUpC").IsShown()) << "not a back-key popup";
  EXPECT_TRUE(rig.world().QuitRequested());
}

TEST_F(GameManagerTest, ADestroyedPopupOnTopMakesTheBackKeyQuit) {
  PopUp("PopUpA").Show();
  PopUp("PopUpB").Show();
  rig.world().Destroy(rig.Object("PopUpB"));
  rig.Step();
  // The lookup gives null and does not fall back to A, although A is still shown. The key
  // therefore finds no popup to close and quits.
  EXPECT_EQ(PopUpBase::GetLastOpenedPopUp(), nullptr);
  rig.Press(Key::Escape);
  EXPECT_TRUE(rig.world().QuitRequested());
  EXPECT_TRUE(PopUp("PopUpA").IsShown());
}

TEST_F(GameManagerTest, ABlockedPopupOnTopStaysAndNothingQuits) {
  PopUp("PopUpA").Show();
  PopUp("PopUpB").Show();
  PopUp("PopUpB").BlockBackButton(true);
  rig.Press(Key::Escape);
  // A second press shows that the block is lasting: it neither wears off nor passes the key on to
  // A.
  rig.Press(Key::Escape);
  EXPECT_TRUE(PopUp("PopUpB").IsShown());
  EXPECT_TRUE(PopUp("PopUpA").IsShown()) << "the popup below waits";
  EXPECT_FALSE(rig.world().QuitRequested());
  PopUp("PopUpB").Hide();
  EXPECT_TRUE(PopUp("PopUpB").IsShown()) << "a direct Hide is refused too";

  // Lifting the block is enough. B kept its place on top, so the next press closes it without
  // another Show.
  PopUp("PopUpB").BlockBackButton(false);
  rig.Press(Key::Escape);
  EXPECT_FALSE(PopUp("PopUpB").IsShown());
}

TEST_F(GameManagerTest, SetsTheFrameRateAndOffersTheMainCamera) {
  EXPECT_EQ(rig.world().targetFrameRate, 30);
  // The scene names the camera by its object id, and the manager hands out the Camera component
  // found on that object.
  EXPECT_EQ(rig.Get<Lumora::Basic::GameManager>("GameManager").GetMainCamera(),
            rig.Object("Camera").GetComponent<Platform::Camera>());
}
