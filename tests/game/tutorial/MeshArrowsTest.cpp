/*
 * Checks the guide strips laid on the ground, first one strip's transform, UVs and mesh, then the
 * controller that picks which of three strips to show for a route. The controller tests share one
 * fixture, which builds a door, a parking point and a player in an empty world. A test gives a
 * start and a destination, steps the world once so the controller lays its strips, then reads
 * which strips are visible and where they begin and end. Setting the destination alone proves
 * nothing, because the results are read after that step.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/tutorial/MeshArrowGenerator.h"
#include "game/tutorial/MeshArrowsController.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/ExpectNear.h"

using GAME::Tutorial::MeshArrowGenerator;
using GAME::Tutorial::MeshArrowsController;
using Platform::Vector3;

namespace {

// The object stays inactive while its components are added, so the renderer is already in place
// when the strip becomes active. With the order reversed, the strip would wake up before it was
// complete.
MeshArrowGenerator& AddStrip(Platform::World& world, const std::string& name) {
  Platform::GameObject& object = world.CreateGameObject(name);
  object.SetActive(false);
  object.AddComponent<Platform::MeshRenderer>();
  auto& strip = object.AddComponent<MeshArrowGenerator>();
  object.SetActive(true);
  return strip;
}

// Where a strip runs, in world space: its start and its end.
std::pair<Vector3, Vector3> Ends(const MeshArrowGenerator& strip) {
  const Platform::Transform& t = strip.transform();
  // A strip is one unit long in local z and its scale stretches it, so local (0, 0, 1) lands on
  // the far end. With scale 5 and forward (0.6, 0, 0.8) that is 3 along x and 4 along z from the
  // start.
  return {t.position(), t.TransformPoint({0.0f, 0.0f, 1.0f})};
}

}  // namespace

TEST(MeshArrowGeneratorTest, AStripRunsFlatFromSourceToDestinationWithItsPatternPerUnit) {
  Platform::World world;
  MeshArrowGenerator& strip = AddStrip(world, "Arrow");
  const auto* renderer = strip.GetComponent<Platform::MeshRenderer>();
  EXPECT_FALSE(renderer->enabled()) << "hidden at creation";

  // The destination is 2 units higher on purpose. Only x and z count towards the length, sqrt(3² +
  // 4²) = 5, and both ends lie at y = -0.3 whatever heights are passed in.
  strip.SetPoints({0.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 4.0f});
  const Platform::Transform& t = strip.transform();
  ExpectNear(t.position(), {0.0f, -0.3f, 0.0f});
  ExpectNear(t.localScale(), {0.7f, 1.0f, 5.0f}, "0.7 wide, 5 long");
  ExpectNear(t.forward(), {0.6f, 0.0f, 0.8f}, "faces the destination, level");
  ExpectNear(Ends(strip).second, {3.0f, -0.3f, 4.0f});
  ASSERT_EQ(strip.UV().size(), 4u);
  // The pattern coordinate ends at 1 and starts at 1 - length, here 1 - 5 = -4. It thus spans 5
  // repeats over 5 units, and a longer strip gets more repeats instead of stretched ones.
  EXPECT_FLOAT_EQ(strip.UV()[0].x, -4.0f);
  EXPECT_FLOAT_EQ(strip.UV()[1].x, -4.0f);
  EXPECT_FLOAT_EQ(strip.UV()[2].x, 1.0f);
  EXPECT_FLOAT_EQ(strip.UV()[3].x, 1.0f);
  EXPECT_EQ(strip.Triangles(), (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));

  // One chevron (two arm quads) per unit of the 5-unit strip, all facing up.
  const Platform::MeshData& mesh = renderer->customMesh();
  EXPECT_EQ(renderer->mesh, Platform::MeshRenderer::Mesh::Custom);
  EXPECT_EQ(mesh.indices.size(), 5u * 2u * 6u);
  // The y part of the cross product is positive when a triangle's corners run counter-clockwise
  // seen from above, so a swapped pair of indices in either arm of a chevron fails here.
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[i]];
    const Vector3 b = mesh.vertices[mesh.indices[i + 1]];
    const Vector3 c = mesh.vertices[mesh.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
  }

  strip.SetVisibility(true);
  EXPECT_TRUE(renderer->enabled());
}

TEST(MeshArrowGeneratorTest, APartRepeatAtTheSourceShowsNoChevron) {
  Platform::World world;
  MeshArrowGenerator& strip = AddStrip(world, "Arrow");
  // A length of 2.5 has room for two whole repeats, so the mesh holds 2 chevrons of 2 quads with 6
  // indices each, 24 in all, and the half repeat adds no indices.
  strip.SetPoints({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.5f});
  EXPECT_EQ(strip.GetComponent<Platform::MeshRenderer>()->customMesh().indices.size(), 2u * 2u * 6u);
}

namespace {

// The door at x = 10 (its opening ±2 around z = 0), the parking area beyond
// z = 5 left of the wall, and the three strips.
class MeshArrowsControllerTest : public ::testing::Test {
 protected:
  MeshArrowsControllerTest() {
    door = &world.CreateGameObject("Door");
    door->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parking = &world.CreateGameObject("Parking");
    parking->transform().SetPosition({5.0f, 0.0f, 5.0f});
    player = &world.CreateGameObject("Player");
    destination = &world.CreateGameObject("Destination");
    Platform::GameObject& object = world.CreateGameObject("Arrows");
    controller = &object.AddComponent<MeshArrowsController>();
    controller->parkingArrow = AddStrip(world, "ParkingArrow");
    controller->doorArrow = AddStrip(world, "DoorArrow");
    controller->mainArrow = AddStrip(world, "MainArrow");
    controller->doorTransform = door->transform();
    controller->parkingPoint = parking->transform();
    controller->playerTransform = player->transform();
    controller->doorPointMaxFloat = 2.0f;
  }
  // Both positions are set before the step, so the controller works from the new route and one
  // frame is enough to lay the strips.
  void Route(Vector3 from, Vector3 to) {
    player->transform().SetPosition(from);
    destination->transform().SetPosition(to);
    controller->SetDestination(&destination->transform());
    world.Step(1.0 / 60.0);
  }
  // Names come in a fixed order, each with a trailing space, so one string comparison also proves
  // that the other strips are hidden.
  std::string Shown() const {
    std::string shown;
    if (controller->parkingArrow->Visible()) shown += "parking ";
    if (controller->doorArrow->Visible()) shown += "door ";
    if (controller->mainArrow->Visible()) shown += "main ";
    return shown;
  }

  // The world owns the objects; the pointers below only refer to them, and the destination's
  // dangles once a test has destroyed it.
  Platform::World world;
  Platform::GameObject* door = nullptr;
  Platform::GameObject* parking = nullptr;
  Platform::GameObject* player = nullptr;
  Platform::GameObject* destination = nullptr;
  MeshArrowsController* controller = nullptr;
};

}  // namespace

TEST_F(MeshArrowsControllerTest, HiddenWithoutADestination) {
  world.Step(1.0 / 60.0);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(controller->Guiding());
}

TEST_F(MeshArrowsControllerTest, ARouteOnOneSideIsOneStrip) {
  // Both ends lie left of the door's x = 10 and the start is not in the parking area, so no bend
  // is needed.
  Route({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 4.0f});
  EXPECT_EQ(Shown(), "main ");
  ExpectNear(Ends(*controller->mainArrow).first, {0.0f, -0.3f, 0.0f});
  ExpectNear(Ends(*controller->mainArrow).second, {3.0f, -0.3f, 4.0f});

  controller->SetPlayerTransform(&player->transform(), true);  // a vehicle uses the parking strip
  world.Step(1.0 / 60.0);
  EXPECT_EQ(Shown(), "parking ");
}

TEST_F(MeshArrowsControllerTest, ARouteThroughTheWallBendsAtTheClampedDoorPoint) {
  // The straight line crosses x = 10 at z = 10, clamped to the opening's edge z = 2.
  Route({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f});
  // The two strips must meet: the door strip ends at (10, 2) and the main strip starts there,
  // which leaves no gap at the bend.
  EXPECT_EQ(Shown(), "door main ");
  ExpectNear(Ends(*controller->doorArrow).first, {0.0f, -0.3f, 0.0f});
  ExpectNear(Ends(*controller->doorArrow).second, {10.0f, -0.3f, 2.0f});
  ExpectNear(Ends(*controller->mainArrow).first, {10.0f, -0.3f, 2.0f});
  ExpectNear(Ends(*controller->mainArrow).second, {20.0f, -0.3f, 20.0f});
}

TEST_F(MeshArrowsControllerTest, ARouteOutOfTheParkingAreaGoesThroughTheParkingPoint) {
  // Start in the parking area, destination right of the wall: parking, door and main strips.
  Route({2.0f, 0.0f, 8.0f}, {14.0f, 0.0f, -1.0f});
  EXPECT_EQ(Shown(), "parking door main ");
  ExpectNear(Ends(*controller->parkingArrow).second, {5.0f, -0.3f, 5.0f});
  // On this route the door strip runs backwards, from the destination to the door, and the main
  // strip ends at the parking point. The crossing at z = 5/3 is inside the ±2 opening, so it is
  // used without clamping.
  ExpectNear(Ends(*controller->doorArrow).first, {14.0f, -0.3f, -1.0f});
  // From (14, −1) towards the parking point (5, 5) the line crosses x = 10 at z = 5/3.
  ExpectNear(Ends(*controller->doorArrow).second, {10.0f, -0.3f, 5.0f / 3.0f});
  ExpectNear(Ends(*controller->mainArrow).second, {5.0f, -0.3f, 5.0f});
}

TEST_F(MeshArrowsControllerTest, TheStripsGoWithTheDestination) {
  Route({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f});
  ASSERT_EQ(Shown(), "door main ");
  // The controller is not told that its destination is gone. It has to notice by itself within the
  // two steps and then hide both strips that were showing.
  world.Destroy(*destination);
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  EXPECT_FALSE(controller->Guiding());
  EXPECT_EQ(Shown(), "");
}
