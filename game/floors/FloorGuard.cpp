/*
 * Puts a character back on the floor after it has been off every walkable box for a while. Start
 * remembers the starting position and collects the floor boxes; Update then tests the position
 * each frame and adds up the time spent off the floor. Once that time reaches kGrace,
 * ReturnToSpawn moves the character and starts the count afresh.
 */
#include "game/floors/FloorGuard.h"

#include <cmath>
#include <string>
#include <variant>

#include "game/floors/FloorSwitcherManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Floors {

namespace {
const Platform::ComponentRegistration<FloorGuard> registration("FloorGuard");

// Whether each guarded character stands on the floor, and how often one was put back, for --dump-state.
const Platform::StateReportRegistration report("floorGuards", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json guards = nlohmann::json::array();
  for (const FloorGuard* guard : world.FindObjectsOfType<FloorGuard>()) {
    guards.push_back({{"name", guard->gameObject().name()}, {"onFloor", guard->OnFloor()}, {"returns", guard->Returns()}});
  }
  state["floorGuards"] = std::move(guards);
});
}  // namespace

void FloorGuard::Describe(Platform::ComponentFields<FloorGuard>& fields) {
  fields.Inject("_floorSwitcherManager", &FloorGuard::_floorSwitcherManager);
}

void FloorGuard::Start() {
  _start = transform().position();
  // Floors do not move: their boxes are read once.
  for (const Platform::BoxCollider* collider : GetWorld().FindObjectsOfType<Platform::BoxCollider>()) {
    if (!collider->walkable || collider->isTrigger) continue;
    const Platform::Shape shape = collider->WorldShape();
    // Only box shapes are kept; a walkable collider of another shape does not count as floor.
    if (const auto* box = std::get_if<Platform::Box>(&shape)) _floors.push_back(*box);
  }
}

bool FloorGuard::Above(Platform::Vector3 point) const {
  for (const Platform::Box& floor : _floors) {
    const Platform::Vector3 d = point - floor.center;
    const float top = floor.center.y + floor.halfExtents.y;
    // Projecting onto the box's own axes 0 and 2 keeps the test right for a floor turned about the
    // vertical. Height is compared in world y, so the box is taken as level: center y 1 and half
    // extent 0.5 put the top at 1.5, and the point may lie from kBelow under that to kAbove over
    // it.
    if (std::abs(glm::dot(d, floor.axes[0])) <= floor.halfExtents.x &&
        std::abs(glm::dot(d, floor.axes[2])) <= floor.halfExtents.z && point.y >= top - kBelow &&
        point.y <= top + kAbove) {
      return true;
    }
  }
  return false;
}

void FloorGuard::Update() {
  // With no floor boxes every position would count as off the floor, so the guard stays idle.
  if (_floors.empty()) return;
  _onFloor = Above(transform().position());
  // A single frame on the floor clears the time, so only an unbroken absence adds up to kGrace.
  _offFor = _onFloor ? 0.0f : _offFor + GetWorld().GetTime().deltaTime();
  if (_offFor >= kGrace) ReturnToSpawn();
}

void FloorGuard::ReturnToSpawn() {
  Platform::Vector3 spawn = _start;
  if (FloorSwitcherManager* floors = _floorSwitcherManager.Get()) {
    const auto& containers = floors->floorContainers;
    const std::int32_t current = floors->current;
    // The starting position stays in use when the current index is outside the list or that floor
    // has no spawn point.
    if (current >= 0 && current < static_cast<std::int32_t>(containers.size()) &&
        containers[static_cast<std::size_t>(current)].spawnPoint) {
      spawn = containers[static_cast<std::size_t>(current)].spawnPoint->position();
    }
  }
  transform().SetPosition(spawn);
  // Without this reset, a spawn point that is itself off the floor would cause a return on every
  // frame.
  _offFor = 0.0f;
  _onFloor = true;
  ++_returns;
  Platform::Log::Warning("'" + gameObject().name() + "' was off the floor: back at the floor's spawn point");
}

}  // namespace GAME::Floors
