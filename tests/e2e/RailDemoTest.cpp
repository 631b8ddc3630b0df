/*
 * Runs the rail demo scene for ten minutes of game time and checks that its vehicles stay on their
 * rails while traffic keeps moving. State comes either from the dump of a headless run or from a
 * World stepped in this process. It is compared with a second World that loads the same scene and
 * is never stepped, so its rails serve as a fixed reference. The last test runs an edited copy of
 * the scene and asks that it reaches the full time with trips still being made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "lumora/rail_system/Rail.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string Scene = SourcePath("assets/scenes/rail-demo.json");
// Seconds of game time; std::to_string passes it to the program as "600.000000".
constexpr double TenMinutes = 600.0;

// Both halves matter: nlohmann writes NaN and infinity as null, so a dump read from a file fails
// is_number, while a state built in this process still holds the bad double and fails isfinite.
bool Finite(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// Every vehicle of a state dump stands on a rail of the world at the place
// its progress names, with finite numbers and a known state.
void ExpectEveryVehicleOnItsRail(const nlohmann::json& state, const Platform::World& rails, const std::string& when) {
  // A failed ASSERT leaves this helper but not the test that called it, so a caller that loops has
  // to ask HasFatalFailure itself.
  ASSERT_TRUE(state["railVehicles"].is_array()) << when;
  ASSERT_EQ(state["railVehicles"].size(), 10u) << when;
  for (const auto& vehicle : state["railVehicles"]) {
    const std::string name = vehicle["name"];
    const auto& position = vehicle["position"];
    ASSERT_TRUE(Finite(position[0]) && Finite(position[1]) && Finite(position[2])) << name << " " << when;
    ASSERT_TRUE(Finite(vehicle["t"]) && Finite(vehicle["speed"]) && Finite(vehicle["distance"])) << name << " " << when;
    ASSERT_TRUE(vehicle["rail"].is_string()) << name << " has no rail " << when;
    const Platform::GameObject* object = rails.FindObject(vehicle["rail"]);
    ASSERT_NE(object, nullptr) << name << " on an unknown rail " << when;
    const auto* rail = object->GetComponent<Lumora::RailSystem::Rail>();
    ASSERT_NE(rail, nullptr);
    const float t = vehicle["t"];
    ASSERT_GE(t, 0.0f);
    ASSERT_LE(t, 1.0f);
    const Platform::Vector3 onRail = rail->GetPosition(t);
    const Platform::Vector3 at{position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
    ASSERT_LT(glm::distance(at, onRail), 1e-3f) << name << " left " << vehicle["rail"] << " " << when;
    // Progress t is a fraction of the curve's length: t = 0.25 on a rail 8 long must report a
    // distance of 2.
    EXPECT_NEAR(vehicle["distance"].get<float>(), t * rail->CurveLength(), 1e-3f) << name;
    EXPECT_GE(vehicle["speed"].get<float>(), 0.0f) << name;
    EXPECT_LE(vehicle["speed"].get<float>(), 3.6f + 1e-4f) << name << " faster than its cruising speed";
    const std::set<std::string> states{"driving", "jam", "arrived"};
    EXPECT_TRUE(states.contains(vehicle["state"].get<std::string>())) << name << ": " << vehicle["state"];
  }
}

}  // namespace

TEST(RailDemoTest, TenMinutesHeadlessKeepEveryVehicleOnItsRails) {
  TempFolder folder;
  ASSERT_EQ(RunLoafline({"--headless", "--scene", Scene, "--seconds", std::to_string(TenMinutes), "--data-dir",
                         (folder / "data").string(), "--dump-state", (folder / "state.json").string()},
                        folder / "run.log"),
            0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  EXPECT_NEAR(state["time"].get<double>(), TenMinutes, 1e-6);

  // The rails as the scene builds them, to check the dump against.
  Platform::World rails;
  rails.LoadScene(Scene);
  ExpectEveryVehicleOnItsRail(state, rails, "after ten minutes");

  EXPECT_GT(state["railDemo"]["trips"].get<int>(), 50) << "traffic keeps flowing";
  EXPECT_GT(state["railDemo"]["stuckReports"].get<int>(), 0) << "and meets jams";
  ASSERT_EQ(state["railGrids"].size(), 1u);
  EXPECT_EQ(state["railGrids"][0]["junctions"], 16);
  EXPECT_EQ(state["railArrows"][0]["running"], true);
  for (const auto& body : state["railBodies"]) {
    EXPECT_TRUE(Finite(body["pitch"]) && Finite(body["roll"]) && Finite(body["lift"])) << body["name"];
  }
}

TEST(RailDemoTest, EverySecondOfTheRunEveryVehicleIsOnItsRail) {
  // The same run in this process, its state read every second.
  Platform::World world;
  world.LoadScene(Scene);
  Platform::World rails;
  rails.LoadScene(Scene);
  bool banked = false;
  for (int second = 1; second <= static_cast<int>(TenMinutes); ++second) {
    // 60 steps of 1/60 s make one second, so the whole run takes 36000 steps.
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0 / 60);
    const nlohmann::json state = Platform::StateReport::Build(world);
    ExpectEveryVehicleOnItsRail(state, rails, "at " + std::to_string(second) + " s");
    // Without this, one lost vehicle would be reported again for each remaining second, up to 600
    // times.
    if (HasFatalFailure()) return;
    // Gathered over the whole run, because at a given second the bodies may all be on straight
    // track.
    for (const auto& body : state["railBodies"]) banked = banked || std::abs(body["roll"].get<float>()) > 0.02f;
  }
  EXPECT_TRUE(banked) << "bodies bank in the curves";
}

// A junction moved so far that two trips end at the junction they start from:
// their arrivals come at once, and the next trip waits for the next frame
// instead of starting inside the arrival, again and again.
TEST(RailDemoTest, AMovedJunctionStillRunsTenMinutes) {
  TempFolder folder;
  nlohmann::json scene = nlohmann::json::parse(ReadTextFile(Scene), nullptr, true, true);
  bool moved = false;
  for (auto& object : scene["objects"]) {
    // If the scene no longer has this id, moved stays false and the test stops, instead of passing
    // on an unchanged scene.
    if (object["id"] != "rail33-23-p0") continue;
    object["transform"]["position"][0] = 36.0;
    moved = true;
  }
  ASSERT_TRUE(moved);
  const auto file = folder / "moved-junction.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program opens it.
  std::ofstream(file) << scene.dump();
  ASSERT_EQ(RunLoafline({"--headless", "--scene", file.string(), "--seconds", std::to_string(TenMinutes), "--data-dir",
                         (folder / "data").string(), "--dump-state", (folder / "state.json").string()},
                        folder / "run.log"),
            0)
      << ReadTextFile(folder / "run.log");
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  EXPECT_NEAR(state["time"].get<double>(), TenMinutes, 1e-6);
  EXPECT_GT(state["railDemo"]["trips"].get<int>(), 50);
}
