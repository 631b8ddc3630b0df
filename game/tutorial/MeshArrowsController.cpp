/*
 * Guides the player by laying floor strips along a route that is worked out afresh on each Update.
 * SetDestination and SetPlayerTransform just store the two ends; Update checks that everything
 * needed is there and passes the current positions to LayOut. LayOut sorts both ends by wall side
 * and parking area, then picks which strips show and where they bend, with GetDoorPosition
 * supplying the bend at the wall. Since positions are read again each time, a moving player or
 * target needs no further call.
 */
#include "game/tutorial/MeshArrowsController.h"

#include <algorithm>
#include <cmath>

#include "game/tutorial/MeshArrowGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Tutorial {

namespace {
const Platform::ComponentRegistration<MeshArrowsController> registration("MeshArrowsController");

// Every strip with its place, for --dump-state.
const Platform::StateReportRegistration report("arrows", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json arrows = nlohmann::json::array();
  for (const MeshArrowGenerator* arrow : world.FindObjectsOfType<MeshArrowGenerator>()) {
    const Platform::Transform& t = arrow->transform();
    const Platform::Vector3 from = t.position();
    // The strip is a unit quad along local +z scaled to its length, so local z = 1 is its far end.
    const Platform::Vector3 to = t.TransformPoint({0.0f, 0.0f, 1.0f});
    arrows.push_back({{"name", arrow->gameObject().name()},
                      {"visible", arrow->Visible()},
                      {"from", {from.x, from.y, from.z}},
                      {"to", {to.x, to.y, to.z}}});
  }
  state["arrows"] = std::move(arrows);
});

// Strips are optional: an unset one is skipped here and in Lay, and the others are still laid.
void Show(const Platform::Ref<MeshArrowGenerator>& arrow, bool on) {
  if (arrow) arrow->SetVisibility(on);
}

void Lay(const Platform::Ref<MeshArrowGenerator>& arrow, Platform::Vector3 from, Platform::Vector3 to) {
  if (arrow) arrow->SetPoints(from, to);
}

}  // namespace

void MeshArrowsController::Describe(Platform::ComponentFields<MeshArrowsController>& fields) {
  fields.Field("parkingArrow", &MeshArrowsController::parkingArrow)
      .Field("doorArrow", &MeshArrowsController::doorArrow)
      .Field("mainArrow", &MeshArrowsController::mainArrow)
      .Field("doorTransform", &MeshArrowsController::doorTransform)
      .Field("parkingPoint", &MeshArrowsController::parkingPoint)
      .Field("playerTransform", &MeshArrowsController::playerTransform)
      .Field("doorPointMaxFloat", &MeshArrowsController::doorPointMaxFloat)
      .Field("_destination", &MeshArrowsController::_destination);
}

// A destination set in the scene starts the guidance without a call to SetDestination.
void MeshArrowsController::Awake() { _setUp = static_cast<bool>(_destination); }

void MeshArrowsController::SetDestination(Platform::Transform* target) {
  // Passing null ends the guidance: the next Update finds no destination, hides the strips and
  // clears _setUp.
  _destination = target;
  _setUp = true;
}

void MeshArrowsController::SetPlayerTransform(Platform::Transform* newTransform, bool isVehicle) {
  playerTransform = newTransform;
  _isVehicle = isVehicle;
}

void MeshArrowsController::Update() {
  if (!_setUp) return;
  if (!_destination) {
    // Strips that point at nothing would mislead: the guidance ends with its destination.
    _setUp = false;
    Show(parkingArrow, false);
    Show(doorArrow, false);
    Show(mainArrow, false);
    return;
  }
  if (!doorTransform || !parkingPoint || !playerTransform) {
    // Update comes back here every frame while a part is unset, so the flag keeps the error to one
    // report.
    if (!_missingPartsReported) {
      _missingPartsReported = true;
      Platform::Log::ComponentError(*this, "No strips laid",
                                    "set doorTransform, parkingPoint and playerTransform in the scene");
    }
    return;
  }
  LayOut(playerTransform->position(), _destination->position());
}

void MeshArrowsController::LayOut(Platform::Vector3 start, Platform::Vector3 end) {
  const float wallX = doorTransform->position().x;
  const float parkingZ = parkingPoint->position().z;
  const Platform::Vector3 parking = parkingPoint->position();
  // Both tests are strict. A point exactly on the wall line is outside the parking area and counts
  // with the left side.
  const auto inParking = [&](Platform::Vector3 p) { return p.x < wallX && p.z > parkingZ; };
  const auto rightOfWall = [&](Platform::Vector3 p) { return p.x > wallX; };
  const bool inS = inParking(start);
  const bool inD = inParking(end);
  const bool sameSide = rightOfWall(start) == rightOfWall(end);

  // Exactly one end is parked. With the wall at x = 0 and the parking point at (-3, 5) in x and z,
  // a start at (-2, 8) is parked and an end at (4, 2) is not. They lie on different sides, so the
  // door strip joins the end to the door and the main strip joins the door to the parking point.
  if (inS != inD) {
    const Platform::Vector3 parked = inS ? start : end;
    const Platform::Vector3 other = inS ? end : start;
    Show(parkingArrow, true);
    Lay(parkingArrow, parked, parking);
    if (sameSide) {
      Show(doorArrow, false);
      Lay(mainArrow, other, parking);
    } else {
      Show(doorArrow, true);
      const Platform::Vector3 right = rightOfWall(start) ? start : end;
      const Platform::Vector3 door = GetDoorPosition(right, parking);
      Lay(doorArrow, right, door);
      Lay(mainArrow, door, parking);
    }
    Show(mainArrow, true);
    return;
  }

  Show(parkingArrow, false);
  if (sameSide) {
    Show(doorArrow, false);
    // One straight strip is enough here, and the vehicle flag picks which one. The other is
    // hidden, or it would stay where an earlier layout put it.
    if (_isVehicle) {
      Lay(parkingArrow, start, end);
      Show(mainArrow, false);
      Show(parkingArrow, true);
    } else {
      Lay(mainArrow, start, end);
      Show(mainArrow, true);
      Show(parkingArrow, false);
    }
    return;
  }
  Show(doorArrow, true);
  Show(mainArrow, true);
  const Platform::Vector3 door = GetDoorPosition(start, end);
  Lay(doorArrow, start, door);
  Lay(mainArrow, door, end);
}

Platform::Vector3 MeshArrowsController::GetDoorPosition(Platform::Vector3 a, Platform::Vector3 b) const {
  const Platform::Vector3 door = doorTransform->position();
  // A line along z has no slope over x, and the division below would be by zero.
  if (b.x - a.x == 0.0f) return door;
  // Interpolates z at the wall line. From (-4, 0) to (4, 8) in x and z with the door at (0, 0),
  // the crossing is 0 + 8 / 8 * 4 = 4, which a half width of 1 clamps to 1.
  const float crossing = a.z + (b.z - a.z) / (b.x - a.x) * (door.x - a.x);
  // std::clamp needs its lower bound not to exceed the upper one, so a negative setting is made
  // positive.
  const float halfWidth = std::fabs(doorPointMaxFloat);
  return {door.x, door.y, std::clamp(crossing, door.z - halfWidth, door.z + halfWidth)};
}

}  // namespace GAME::Tutorial
