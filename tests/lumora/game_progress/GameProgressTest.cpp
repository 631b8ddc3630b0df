/*
 * Runs a three-step checklist loaded from a JSON scene and checks which steps it accepts, what it
 * shows and what it stores. Requests go in through CompleteStep or AccomplishStep; the results are
 * read from the current index, the label, the bar, the markers and the preference "Tour_Step".
 * That preference links two runs: it holds the index of the step to go on with, and Restart makes
 * the handler read it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumora/game_progress/ChecklistProgressHandler.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "tests/lumora/LibraryRig.h"

using Lumora::GameProgress::ChecklistProgressHandler;

namespace {

// Three steps; each shows its own marker while current. The second only
// validates while the "Key" object is shown.
const char* const kScene = R"({ "objects": [
  { "id": "label", "name": "StepLabel", "components": [ { "type": "TextLabel" } ] },
  { "id": "bar", "name": "StepBar", "components": [ { "type": "Slider" } ] },
  { "id": "oven", "name": "Oven", "active": false },
  { "id": "m0", "name": "Marker0", "active": false }, { "id": "m1", "name": "Marker1", "active": false },
  { "id": "m2", "name": "Marker2", "active": false }, { "id": "key", "name": "Key", "active": false },
  { "id": "tour", "name": "Tour", "components": [ { "type": "ChecklistProgressHandler", "saveKey": "Tour_Step",
      "stepText": "label", "progressBar": "bar", "finishedText": "Tour complete",
      "stepsData": [ { "text": "Walk to the oven", "objectsToShow": ["m0"], "objectsWhenDone": ["oven"] },
                     { "text": "Find the key", "objectsToShow": ["m1"], "requiredActive": ["key"] },
                     { "text": "Open the door", "objectsToShow": ["m2"] } ] } ] } ] })";

class GameProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Load(kScene);
    rig.Step();  // the first step starts before the first frame
  }
  // The extra frame lets the handler start its current step, as in SetUp. Preferences survive the
  // restart, which is how the saved index reaches the next run.
  void Restart() {
    rig.Restart();
    rig.Step();
  }
  // Looks the handler up on each call, so no test holds a reference from before a restart.
  ChecklistProgressHandler& Tour() { return rig.Get<ChecklistProgressHandler>("Tour"); }
  std::string Label() { return rig.Get<Platform::TextLabel>("StepLabel").text; }
  bool Shown(const std::string& name) { return rig.Object(name).activeSelf(); }

  LibraryRig rig;
};

}  // namespace

TEST_F(GameProgressTest, StepsAreAccomplishedOnlyInOrderAndTheIndexIsSaved) {
  EXPECT_EQ(Tour().CurrentStep(), 0);
  EXPECT_TRUE(Shown("Marker0"));
  EXPECT_EQ(Label(), "Step 1 of 3: Walk to the oven");

  Tour().CompleteStep(2);
  Tour().CompleteStep(1);
  EXPECT_EQ(Tour().CurrentStep(), 0) << "future steps are ignored";
  // Ignored requests store nothing; the key first appears when a step is accomplished.
  EXPECT_FALSE(rig.prefs().HasKey("Tour_Step"));

  Tour().CompleteStep(0);
  EXPECT_EQ(Tour().CurrentStep(), 1);
  // The stored number is the step to do next: finishing step 0 stores 1.
  EXPECT_EQ(rig.prefs().GetInt("Tour_Step"), 1);
  EXPECT_FALSE(Shown("Marker0"));
  EXPECT_TRUE(Shown("Marker1"));
  EXPECT_EQ(Label(), "Step 2 of 3: Find the key");
  Tour().CompleteStep(0);
  EXPECT_EQ(Tour().CurrentStep(), 1) << "a past step is ignored too";
}

TEST_F(GameProgressTest, AStepThatDoesNotValidateWaitsUnlessForced) {
  Tour().CompleteStep(0);
  // "Key" is still hidden, so step 1 fails its requiredActive check and stays current.
  Tour().CompleteStep(1);
  EXPECT_EQ(Tour().CurrentStep(), 1);
  rig.Object("Key").SetActive(true);
  Tour().CompleteStep(1);
  EXPECT_EQ(Tour().CurrentStep(), 2);

  // A forced step skips the checks and still moves on by exactly one.
  rig.Object("Key").SetActive(false);
  // Forcing passes over both the order and the validation. Step 0 is named while step 2 is
  // current, and the index goes from 2 to 3, not from 0 to 1.
  Tour().AccomplishStep(0, true);
  EXPECT_EQ(Tour().CurrentStep(), 3);
  EXPECT_EQ(Label(), "Tour complete");
  EXPECT_TRUE(Shown("Marker2")) << "step 0 was the one accomplished; step 2 was only skipped";
}

TEST_F(GameProgressTest, TheNextRunGoesOnAtTheSavedStepWithWhatTheDoneStepsMade) {
  Tour().CompleteStep(0);
  EXPECT_FALSE(Shown("Oven")) << "whatever did the step shows what it made";
  // One of three steps is done, so the bar stands at 1/3; the same value must come back after the
  // restart.
  EXPECT_NEAR(rig.Get<Platform::Slider>("StepBar").value, 1.0f / 3.0f, 1e-6f);
  Restart();
  EXPECT_EQ(Tour().CurrentStep(), 1);
  EXPECT_TRUE(Shown("Marker1"));
  EXPECT_FALSE(Shown("Marker0"));
  // The objectsWhenDone of finished steps are shown on loading, although completing the step in
  // the earlier run left "Oven" hidden.
  EXPECT_TRUE(Shown("Oven"));
  EXPECT_NEAR(rig.Get<Platform::Slider>("StepBar").value, 1.0f / 3.0f, 1e-6f);
}

TEST_F(GameProgressTest, AFinishedTourStartsNothingAndIgnoresEveryRequest) {
  // An index of 3 equals the number of steps and means that all are done.
  rig.prefs().SetInt("Tour_Step", 3);
  Restart();
  EXPECT_EQ(Label(), "Tour complete");
  for (const char* marker : {"Marker0", "Marker1", "Marker2"}) EXPECT_FALSE(Shown(marker)) << marker;
  Tour().CompleteStep(2);
  Tour().AccomplishStep(2, true);
  // Step 3 is past the end of the list, and even a forced request must not move the index to 4.
  Tour().AccomplishStep(3, true);
  EXPECT_EQ(Tour().CurrentStep(), 3);
}

TEST_F(GameProgressTest, ADamagedIndexContinuesInsideTheList) {
  // Values outside 0 to 3 go to the nearest end: -4 becomes 0, and 99 becomes 3, the finished
  // state.
  for (const auto& [saved, expected] : {std::pair{-4, 0}, std::pair{99, 3}}) {
    rig.prefs().SetInt("Tour_Step", saved);
    // Created before the restart because the message is logged while the handler loads; a new
    // capture each round keeps the two cases apart.
    Platform::LogCapture log;
    Restart();
    EXPECT_EQ(Tour().CurrentStep(), expected) << saved;
    EXPECT_TRUE(log.Contains("saved step " + std::to_string(saved))) << saved;
  }
}

TEST(GameProgressSetupTest, AnEmptyListIsAnError) {
  LibraryRig rig;
  Platform::LogCapture log;
  rig.Load(R"({ "objects": [ { "id": "tour", "name": "Tour", "components": [ { "type": "ChecklistProgressHandler" } ] } ] })");
  rig.Step();
  // Without stepsData the handler logs the error and stays at index 0.
  EXPECT_TRUE(log.Contains("No step data found!"));
  EXPECT_EQ(rig.Get<ChecklistProgressHandler>("Tour").CurrentStep(), 0);
}
