/*
 * Runs popups and a slide-to-confirm control from a JSON scene and reads their effects from a call
 * log. Input goes in as queued drags and releases, which take effect at the next rig.Step. A drag
 * on the slider passes to the popup that names it, whose confirmation hook writes a note and which
 * then closes. Open popups share one static stack in PopUpBase, so its content spans all popups of
 * the scene. The last test covers the back key event, which needs no scene.
 */
#include <gtest/gtest.h>

#include "lumora/ui/ConfirmationSliderUI.h"
#include "lumora/ui/GlobalEvents.h"
#include "lumora/ui/ScenePopUp.h"
#include "platform/animation/Animator.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Slider.h"
#include "tests/lumora/CallLog.h"
#include "tests/lumora/LibraryRig.h"

using Lumora::UI::ConfirmationSliderUI;
using Lumora::UI::PopUpBase;
using Lumora::UI::ScenePopUp;

namespace {

// A plain popup whose hooks write a label, and a slide-to-confirm popup
// whose confirmation writes another.
const char* const kScene = R"({ "objects": [
  { "id": "log", "name": "Log", "components": [ { "type": "TestCallLog" } ] },
  { "id": "info", "name": "Info", "components": [ { "type": "Animator" }, { "type": "ScenePopUp",
      "onBeforeShow": [ { "target": "log", "method": "Note", "argument": "showing" } ],
      "onBeforeHide": [ { "target": "log", "method": "Note", "argument": "hiding" } ] } ] },
  { "id": "trade", "name": "Trade", "components": [ { "type": "ScenePopUp", "confirmationSlider": "confirm",
      "onConfirmed": [ { "target": "log", "method": "Note", "argument": "confirmed" } ] } ] },
  { "id": "confirm", "name": "Confirm", "parent": "trade", "components": [
      { "type": "Slider", "interactable": true }, { "type": "ConfirmationSliderUI", "handle": "confirm", "threshold": 0.8 } ] } ] })";

class PopUpTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.Load(kScene); }
  std::vector<std::string>& Log() { return rig.Get<CallLog>("Log").notes; }
  using Notes = std::vector<std::string>;

  LibraryRig rig;
};

}  // namespace

TEST_F(PopUpTest, ShowAndHideRunTheHooksAndDriveTheShowBoolean) {
  ScenePopUp& info = rig.Get<ScenePopUp>("Info");
  const Platform::Animator& animator = rig.Get<Platform::Animator>("Info");
  info.Show();
  EXPECT_EQ(Log(), Notes{"showing"});
  EXPECT_TRUE(animator.GetBool("Show"));
  info.Hide();
  EXPECT_EQ(Log(), (Notes{"showing", "hiding"}));
  EXPECT_FALSE(animator.GetBool("Show"));
  // Trade lists no Animator in the scene and is not shown in this test, so the component is
  // already there without any call to Show.
  EXPECT_NE(rig.Object("Trade").GetComponent<Platform::Animator>(), nullptr) << "added where missing";
}

TEST_F(PopUpTest, ShowingAnOpenPopupStacksItTwiceAndHideTakesTheFirstEntry) {
  ScenePopUp& info = rig.Get<ScenePopUp>("Info");
  ScenePopUp& trade = rig.Get<ScenePopUp>("Trade");
  info.Show();
  trade.Show();
  info.Show();
  EXPECT_EQ(PopUpBase::OpenPopUps(), (std::vector<PopUpBase*>{&info, &trade, &info}));
  // Hide removes a single entry, the one nearest the bottom: {info, trade, info} becomes {trade,
  // info}, so a popup shown twice is still listed after one Hide.
  info.Hide();
  EXPECT_EQ(PopUpBase::OpenPopUps(), (std::vector<PopUpBase*>{&trade, &info}));
  PopUpBase::ClearPopUpQueue();
  EXPECT_EQ(PopUpBase::GetLastOpenedPopUp(), nullptr);
  EXPECT_TRUE(trade.IsShown()) << "clearing the stack closes nothing";
}

// The player presses the knob, drags it past the threshold and on; the
// confirmation comes once, at the first move beyond it, and the popup closes.
TEST_F(PopUpTest, ASlideBeyondTheThresholdConfirmsOnceAndTheKnobSlidesBack) {
  ScenePopUp& trade = rig.Get<ScenePopUp>("Trade");
  ConfirmationSliderUI& confirm = rig.Get<ConfirmationSliderUI>("Confirm");
  const Platform::Slider& knob = rig.Get<Platform::Slider>("Confirm");
  trade.Show();
  // The first drag counts as the press, the next two as moves. The comparison with the threshold
  // of 0.8 is strict, so a knob resting exactly on it confirms nothing.
  for (float share : {0.1f, 0.5f, 0.8f}) {
    rig.input().drags.emplace_back("Confirm", share);
    rig.Step();
  }
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(confirm.dragging());
  EXPECT_FLOAT_EQ(knob.value, 0.8f) << "at the threshold, not beyond";
  EXPECT_EQ(rig.world().GetHaptics().lightPulses(), 1) << "the press";

  rig.input().drags.emplace_back("Confirm", 0.85f);
  rig.Step();
  EXPECT_EQ(Log(), Notes{"confirmed"});
  EXPECT_FALSE(trade.IsShown());
  // Still the same drag: no release was sent, so a second move past the threshold must not write
  // another note.
  rig.input().drags.emplace_back("Confirm", 0.95f);
  rig.Step();
  EXPECT_EQ(Log(), Notes{"confirmed"}) << "once per drag";

  // Back at 3 track widths per second, under the held pointer too.
  const float before = confirm.currentValue();
  rig.Step();
  EXPECT_NEAR(confirm.currentValue(), before - 3.0f * static_cast<float>(LibraryRig::FRAME), 1e-4f);
  rig.input().releases.emplace_back("Confirm");
  // At 3 track widths per second, 0.3 s covers 0.9 of the track; the knob has to stop at 0 and not
  // run below it.
  rig.Run(0.3);
  EXPECT_FLOAT_EQ(confirm.currentValue(), 0.0f);
  EXPECT_FLOAT_EQ(knob.value, 0.0f);
}

TEST_F(PopUpTest, LettingGoBeforeTheThresholdConfirmsNothing) {
  ConfirmationSliderUI& confirm = rig.Get<ConfirmationSliderUI>("Confirm");
  rig.Get<ScenePopUp>("Trade").Show();
  rig.input().drags.emplace_back("Confirm", 0.6f);
  rig.Step();
  rig.input().drags.emplace_back("Confirm", 0.7f);
  rig.Step();
  rig.input().releases.emplace_back("Confirm");
  rig.Step();
  // The release ends the drag at 0.7, and the next drag entry therefore counts as a new press.
  EXPECT_FALSE(confirm.dragging());
  // A new press that starts beyond the threshold confirms at its first move.
  rig.input().drags.emplace_back("Confirm", 0.9f);
  rig.Step();
  EXPECT_TRUE(Log().empty());
  // The share is the same 0.9 as at the press, so a move confirms by lying past the threshold,
  // even if the knob has not shifted.
  rig.input().drags.emplace_back("Confirm", 0.9f);
  rig.Step();
  EXPECT_EQ(Log(), Notes{"confirmed"});
}

TEST(GlobalEventsTest, TheBackKeyEventReachesItsSubscribersWhileTheyListen) {
  int heard = 0;
  Lumora::UI::GlobalEvents::RaiseBackKeyPopUpEvent();  // nobody listens: nothing happens
  Platform::Subscription subscription = Lumora::UI::GlobalEvents::SubscribeBackKeyPopUpEvent([&heard] { ++heard; });
  Lumora::UI::GlobalEvents::RaiseBackKeyPopUpEvent();
  // The callback captures the local heard by reference and the event is static, so the
  // subscription must end before this test returns.
  Lumora::UI::GlobalEvents::UnsubscribeBackKeyPopUpEvent(subscription);
  Lumora::UI::GlobalEvents::RaiseBackKeyPopUpEvent();
  // Three raises, but only the middle one falls between subscribing and unsubscribing.
  EXPECT_EQ(heard, 1);
}
