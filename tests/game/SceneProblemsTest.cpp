// What a scene that loads still lacks for the game's components to work: one
// line per object and problem, naming the object, the component, the field
// and the fix.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds small scene files in a temporary folder and checks the problem lines that loading them
// yields. The table rows feed one parameterised test, which wraps each row's JSON in a scene,
// collects the lines from SceneBuilder::BuildFile and compares the single line with the row's
// text. Two plain tests complete it: a scene with nothing missing must yield no line, and
// World::LoadScene must report a problem through the log.
struct Case {
  const char* what;
  const char* object;  // the object's JSON
  const char* line;    // what the one line says after the file's name
};

// Each scene holds one object that lacks one thing.
const Case kCases[] = {
    {"a counter that serves no line", R"({"id": "counter", "name": "Counter", "components": [{"type": "ServiceObject"}]})",
     R"(object "counter" (Counter): ServiceObject.customerLineManager is not set; set it to the id of the object holding the CustomerLineManager)"},
    {"a negative pace", R"({"id": "line", "components": [{"type": "ProductCustomerLine"}]},
        {"id": "counter", "components": [{"type": "ServiceObject", "customerLineManager": "line", "timerPerFood": -1}]})",
     R"(object "counter" (counter): ServiceObject.timerPerFood is negative: set 0 or more seconds)"},
    {"a storage place without slots", R"({"id": "shelf", "components": [{"type": "WarehousePlace"}]})",
     R"(object "shelf" (shelf): WarehousePlace.resourceWarehousePoints is not set; set it to the id of the object)"},
    {"a coin pile with the wrong tag", R"({"id": "pile", "tag": "coin", "components": [{"type": "CoinReward"}]})",
     R"(object "pile" (pile): CoinReward.tag is the object's "coin": set the object's tag to "coins")"},
    {"customers that cannot walk", R"({"id": "customers", "components": [{"type": "CustomerManager", "customerPrefabs": ["walkless.json"]}]})",
     R"(whose root has no NavMeshAgent: add one, or nobody is served)"},
};

// Adds no state of its own; it only carries the row to TEST_P. The plain TESTs below share the
// name but do not use this class.
class SceneProblemsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SceneProblemsTest, OneLineNamesTheObjectTheFieldAndTheFix) {
  TempFolder folder;
  // Written for every row, though only the customer row names it. Its root has a Customer and no
  // NavMeshAgent.
  folder.Write("walkless.json", R"({"objects": [{"id": "c", "components": [{"type": "Customer"}]}]})");
  // The row's text is spliced into the array as it stands, so a row may hold several objects
  // separated by commas, as the negative pace does to give its counter a valid line.
  const auto file = folder.Write("scene.json", std::string(R"({"objects": [)") + GetParam().object + "]}");
  Platform::SceneBuilder::ProblemLines problems;
  Platform::SceneBuilder::BuildFile(file, problems);
  // Must stop the test on failure, since the checks below index problems[0].
  ASSERT_EQ(problems.size(), 1u) << GetParam().what << ": " << (problems.empty() ? "" : problems[0]);
  // rfind from position 0 can match only at the start, so the line has to begin with the scene's
  // path.
  EXPECT_EQ(problems[0].rfind(file.string() + ": ", 0), 0u) << problems[0];
  // A substring is enough: the customer row gives only the end of its line.
  EXPECT_NE(problems[0].find(GetParam().line), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(Lacking, SceneProblemsTest, ::testing::ValuesIn(kCases));

TEST(SceneProblemsTest, TheShippedTemplatesAndAFullSceneLackNothing) {
  TempFolder folder;
  // The values sit on the accepted side of the rows above: a pace of exactly 0 is allowed, and the
  // shelf may name itself as the holder of its points.
  const auto file = folder.Write("scene.json", R"({"objects": [
    {"id": "line", "components": [{"type": "ProductCustomerLine"}]},
    {"id": "counter", "components": [{"type": "ServiceObject", "customerLineManager": "line", "timerPerFood": 0}]},
    {"id": "shelf", "components": [{"type": "WarehousePlace", "resourceWarehousePoints": "shelf"}]},
    {"id": "pile", "tag": "coins", "components": [{"type": "CoinReward"}]},
    {"id": "customers", "components": [{"type": "CustomerManager",
      "customerPrefabs": [")" LOAFLINE_SOURCE_DIR R"(/assets/templates/customer-a.json"]}]}]})");
  Platform::SceneBuilder::ProblemLines problems;
  Platform::SceneBuilder::BuildFile(file, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(SceneProblemsTest, ALoadedSceneLogsEachProblemOnceAndPlays) {
  TempFolder folder;
  const auto file = folder.Write("scene.json", R"({"objects": [{"id": "shelf", "components": [{"type": "WarehousePlace"}]}]})");
  // Created before the scene loads so that it catches the lines logged during loading.
  Platform::LogCapture log;
  Platform::World world;
  world.LoadScene(file);
  world.Step(1.0 / 60.0);
  // Counts every captured line, so a repeat during the frame stepped above would make it 2.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("WarehousePlace.resourceWarehousePoints is not set"));
  EXPECT_EQ(log.Lines().front().level, Platform::LogLevel::Warning);
}

}  // namespace
