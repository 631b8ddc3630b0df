#pragma once

#include <cstdint>

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {
class ScriptedAnimationPlayer;
}

namespace GAME::Resources {

// The root component of every item in the world (a sack, a tray, a product,
// trash). Whoever receives an item re-parents its root and sets its final
// local pose first, then calls one of the flights with the world pose the
// item had before: the inner visual (boxWrapper) starts at that old pose,
// seen from the new place, and flies to rest. No logic waits for a flight.
class ResourceItem : public Platform::Component {
 public:
  Platform::Ref<Lumora::ScriptedAnimation::ScriptedAnimationPlayer> scriptedAnimationPlayer;  // set on the template
  Platform::Ref<Platform::Transform> boxWrapper;  // the inner visual, a direct child of the root; set on the template
  Basic::ResourceList resourceType = Basic::ResourceList::FlourSack;
  Platform::Vector3 customRotation{0.0f};  // [deg] local Euler angles when carried on a back or held
  Platform::Vector3 customScale{0.0f};     // local scale on a back; x = 0 means (1, 1, 1)

  // Takes id as the item's kind when id > 98 (trays, products, trash); raw
  // goods and dough keep their template's kind.
  void SetInnerObject(std::int32_t id);

  // Each flight replaces one still running. Positions and rotations are the
  // item's former world pose.
  // A hop onto a back or into a cell: height 1, 0.25 s.
  void ThrowToPlayer(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation);
  // A put-down into a place, an input or the bin: 0.25 s.
  void ThrowToPlatform(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation, bool destroyOnEnd);
  // A take-out by a machine or a counter: 0.4 s.
  void ThrowToVehicle(Platform::Vector3 initialPosition, Platform::Quaternion initialRotation, bool destroyOnEnd);
  // Settling after the item below was taken (no rotation): 0.4 s.
  void ShiftDown(Platform::Vector3 initialPosition, bool destroyOnEnd);

  // customScale, with the x = 0 convention resolved.
  Platform::Vector3 CarriedScale() const;
  // Tells the run's event log that the item went from one holder to another.
  void RecordHandOver(const Platform::GameObject& from, const Platform::GameObject& to) const;

  static void Describe(Platform::ComponentFields<ResourceItem>& fields);

 private:
  // The old position in the root's frame, with the runner switched on;
  // nullptr when the template lacks its runner or visual.
  Lumora::ScriptedAnimation::ScriptedAnimationPlayer* PrepareFlight(Platform::Vector3 initialPosition,
                                                                     Platform::Vector3& start);
  Platform::Quaternion StartRotation(Platform::Quaternion initialRotation) const;
};

}  // namespace GAME::Resources
