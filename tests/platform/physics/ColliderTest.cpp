/*
 * Checks how colliders turn their local fields into world shapes and how scene files fill those
 * fields. The first test needs no World: it puts three colliders on one scaled and turned child
 * object and compares each WorldShape with values worked out by hand. The second loads JSON, reads
 * the fields back from the components, and then expects an invalid value to raise a LoadError that
 * names the file and the place in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Compares by the distance between the two points, so the tolerance covers the whole vector and
// not each component.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f) << what << ": (" << actual.x << ", " << actual.y << ", "
                                                          << actual.z << ")";
}

}  // namespace

TEST(ColliderTest, WorldShapesTakePositionRotationAndLossyScale) {
  GameObject parent("parent");
  parent.transform().SetLocalScale(Vector3(2.0f));
  parent.transform().SetPosition(Vector3(10, 0, 0));
  GameObject object("object");
  // With false the child keeps its local values and the parent's scale and position apply on top
  // of them, which the numbers below rely on.
  object.transform().SetParent(&parent.transform(), false);
  object.transform().SetLocalEulerAngles(Vector3(0, 90, 0));  // local x turns to world −z
  object.transform().SetLocalScale(Vector3(1, 0.5f, -3));     // lossy (2, 1, −6)

  SphereCollider& sphere = object.AddComponent<SphereCollider>();
  sphere.center = Vector3(1, 0, 0);
  // The offset (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 0, −2) and moved by (10, 0,
  // 0). The radius is the default 0.5 × 6: the sign of the −6 is dropped.
  const auto s = std::get<Sphere>(sphere.WorldShape());
  ExpectNear(s.center, Vector3(10, 0, -2), "sphere centre: offset scaled, turned, moved");
  EXPECT_FLOAT_EQ(s.radius, 3.0f) << "radius × the largest scale component";

  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.size = Vector3(1, 2, 1);
  const auto b = std::get<Box>(box.WorldShape());
  ExpectNear(b.center, Vector3(10, 0, 0), "box centre");
  ExpectNear(b.axes[0], Vector3(0, 0, -1), "box x axis");
  // Half of size × scale without its sign: (1 × 2, 2 × 1, 1 × 6) / 2 = (1, 1, 3).
  ExpectNear(b.halfExtents, Vector3(1, 1, 3), "box half extents");

  CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
  capsule.direction = CapsuleCollider::Direction::X;
  // The radius takes the larger scale of the two axes across the capsule, the height the scale
  // along it.
  capsule.radius = 0.25f;  // × max(1, 6)
  capsule.height = 4.0f;   // × 2
  const auto c = std::get<Capsule>(capsule.WorldShape());
  EXPECT_FLOAT_EQ(c.radius, 1.5f);
  ExpectNear(c.b - c.a, Vector3(0, 0, -5), "segment along world −z, 8 − 2 × 1.5 long");

  // The height is now 1 × 2 = 2, less than the width of 3. The segment's length stops at zero
  // instead of becoming 2 − 3 = −1, which would swap its ends.
  capsule.height = 1.0f;
  const auto ball = std::get<Capsule>(capsule.WorldShape());
  ExpectNear(ball.a, ball.b, "shorter than its width: a sphere");
}

TEST(ColliderTest, SceneFilesSetEveryFieldByItsName) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("scene.json", R"({ "objects": [
    { "id": "ball", "components": [ { "type": "SphereCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 2 } ] },
    { "id": "crate", "components": [ { "type": "BoxCollider", "size": [1, 2, 3] } ] },
    { "id": "post", "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": 2 },
                                    { "type": "Rigidbody", "isKinematic": false } ] },
    { "id": "baker", "components": [ { "type": "CharacterController", "radius": 0.4, "height": 1.8,
        "center": [0, 0.9, 0], "detectCollisions": false, "enableOverlapRecovery": false } ] }
  ] })"));

  // The objects have no "name" in the file, so they are looked up by their id.
  const auto& ball = *world.FindObject("ball")->GetComponent<SphereCollider>();
  EXPECT_TRUE(ball.isTrigger);
  EXPECT_EQ(ball.center, Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(ball.radius, 2.0f);
  EXPECT_EQ(world.FindObject("crate")->GetComponent<BoxCollider>()->size, Vector3(1, 2, 3));
  const auto& post = *world.FindObject("post")->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(post.radius, 0.3f);
  EXPECT_FLOAT_EQ(post.height, 3.0f);
  EXPECT_EQ(post.direction, CapsuleCollider::Direction::Z);
  EXPECT_FALSE(world.FindObject("post")->GetComponent<Rigidbody>()->isKinematic);
  const auto& baker = *world.FindObject("baker")->GetComponent<CharacterController>();
  EXPECT_FLOAT_EQ(baker.radius, 0.4f);
  EXPECT_FLOAT_EQ(baker.height, 1.8f);
  EXPECT_EQ(baker.center, Vector3(0, 0.9f, 0));
  EXPECT_FALSE(baker.detectCollisions);
  EXPECT_FALSE(baker.enableOverlapRecovery);
  // One each for ball, crate, post and baker: a controller counts as a collider even with
  // detectCollisions off, and the Rigidbody doesn't count.
  EXPECT_EQ(world.GetPhysics().colliderCount(), 4u);

  const auto broken = folder.Write("broken.json", R"({ "objects": [
    { "id": "post", "components": [ { "type": "CapsuleCollider", "direction": 3 } ] } ] })");
  // Caught by hand because the error's contents are checked, not just its type. FAIL() reports a
  // load that wrongly succeeds.
  try {
    world.LoadScene(broken);
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.file(), broken.string());
    // A JSON pointer with indexes from 0: the first object, its first component, the field at
    // fault.
    EXPECT_EQ(error.jsonPath(), "/objects/0/components/0/direction");
  }
}
