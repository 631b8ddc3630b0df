/*
 * Plays the short flights that show an item moving from where it was to where it now belongs. The
 * item itself must already stand at its destination, because the start of a flight is worked out
 * relative to its current transform. PrepareFlight checks the parts and converts the start
 * position, StartRotation does the same for the rotation, and the throw and shift methods pass the
 * result to the animation runner with their own length. The remaining methods set the item's kind,
 * give its carried scale and log hand-overs.
 */
#include "game/resources/ResourceItem.h"

#include <memory>

#include "lumora/scripted_animation/PickBoxScriptedAnimation.h"
#include "lumora/scripted_animation/PutBoxScriptedAnimation.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "lumora/scripted_animation/ShiftBoxScriptedAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"

namespace GAME::Resources {

namespace {
const Platform::ComponentRegistration<ResourceItem> registration("ResourceItem");

namespace Anim = Lumora::ScriptedAnimation;

constexpr float PICK_HEIGHT = 1.0f;     // [units] hop of a pick-up
constexpr float PICK_LENGTH = 0.25f;    // [s]
constexpr float PUT_LENGTH = 0.25f;     // [s]
constexpr float VEHICLE_LENGTH = 0.4f;  // [s]
constexpr float SHIFT_LENGTH = 0.4f;    // [s]
}  // namespace

void ResourceItem::Describe(Platform::ComponentFields<ResourceItem>& fields) {
  fields.Field("scriptedAnimationPlayer", &ResourceItem::scriptedAnimationPlayer)
      .Field("boxWrapper", &ResourceItem::boxWrapper)
      .Field("resourceType", &ResourceItem::resourceType)
      .Field("customRotation", &ResourceItem::customRotation)
      .Field("customScale", &ResourceItem::customScale);
}

// An id of 98 or less leaves resourceType as it was; 99 and above are cast without a check that
// the list has such an entry.
void ResourceItem::SetInnerObject(std::int32_t id) {
  if (id > 98) resourceType = static_cast<Basic::ResourceList>(id);
}

// Only x is tested, so a customScale of (0, 2, 2) also counts as unset and gives (1, 1, 1).
Platform::Vector3 ResourceItem::CarriedScale() const {
  return customScale.x == 0.0f ? Platform::Vector3{1.0f} : customScale;
}

void ResourceItem::RecordHandOver(const Platform::GameObject& from, const Platform::GameObject& to) const {
  GetWorld().GetEvents().Record("handOver",
                                {{"from", from.name()}, {"to", to.name()}, {"kind", Basic::NameOf(resourceType)}});
}

// Returns nullptr and leaves start untouched when a part is missing; the callers then skip the
// flight, and the item simply shows at its destination.
Anim::ScriptedAnimationPlayer* ResourceItem::PrepareFlight(Platform::Vector3 initialPosition,
                                                           Platform::Vector3& start) {
  if (!scriptedAnimationPlayer || !boxWrapper) {
    Platform::Log::ComponentError(*this, "No flight without an animation runner and a box",
                                  "set scriptedAnimationPlayer and boxWrapper in the template");
    return nullptr;
  }
  // The runner may have switched itself off after the previous flight.
  scriptedAnimationPlayer->SetEnabled(true);
  // For an unrotated, unscaled item at (2, 0, 0) that came from the origin, start is (-2, 0, 0).
  // Calling this before the item is moved would give the wrong offset.
  start = transform().InverseTransformPoint(initialPosition);
  return scriptedAnimationPlayer.Get();
}

// Expresses the old world rotation relative to the item's present one: an item now turned 90
// degrees about an axis, and 120 before, starts 30 degrees off about that axis.
Platform::Quaternion ResourceItem::StartRotation(Platform::Quaternion initialRotation) const {
  return glm::inverse(transform().rotation()) * initialRotation;
}

void ResourceItem::ThrowToPlayer(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation) {
  Platform::Vector3 start{0.0f};
  Anim::ScriptedAnimationPlayer* player = PrepareFlight(initialPosition, start);
  if (!player) return;
  // The false stands where the other flights pass destroyOnEnd: a picked-up item always outlives
  // its flight.
  player->Play(std::make_unique<Anim::PickBoxScriptedAnimation>(*boxWrapper, start, StartRotation(initialRotation),
                                                                 PICK_HEIGHT),
               PICK_LENGTH, true, false, nullptr);
}

void ResourceItem::ThrowToPlatform(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation,
                                   bool destroyOnEnd) {
  Platform::Vector3 start{0.0f};
  Anim::ScriptedAnimationPlayer* player = PrepareFlight(initialPosition, start);
  if (!player) return;
  player->Play(std::make_unique<Anim::PutBoxScriptedAnimation>(*boxWrapper, start, StartRotation(initialRotation)),
               PUT_LENGTH, true, destroyOnEnd, nullptr);
}

// Uses the same animation as ThrowToPlatform, stretched from 0.25 to 0.4 s.
void ResourceItem::ThrowToVehicle(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation,
                                  bool destroyOnEnd) {
  Platform::Vector3 start{0.0f};
  Anim::ScriptedAnimationPlayer* player = PrepareFlight(initialPosition, start);
  if (!player) return;
  player->Play(std::make_unique<Anim::PutBoxScriptedAnimation>(*boxWrapper, start, StartRotation(initialRotation)),
               VEHICLE_LENGTH, true, destroyOnEnd, nullptr);
}

// Takes no rotation, unlike the throws: only the start position is handed to the animation.
void ResourceItem::ShiftDown(Platform::Vector3 initialPosition, bool destroyOnEnd) {
  Platform::Vector3 start{0.0f};
  Anim::ScriptedAnimationPlayer* player = PrepareFlight(initialPosition, start);
  if (!player) return;
  player->Play(std::make_unique<Anim::ShiftBoxScriptedAnimation>(*boxWrapper, start), SHIFT_LENGTH, true,
               destroyOnEnd, nullptr);
}

}  // namespace GAME::Resources
