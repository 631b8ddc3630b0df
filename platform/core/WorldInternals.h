#pragma once
// What the runtime's own pieces tell a world or ask of it: game objects and
// components report their changes, the physics world delivers trigger
// events, and whoever builds objects detached (a loader, a test) attaches
// them. Game code and the studio library never include this header.

#include <memory>
#include <vector>

#include "platform/core/World.h"

namespace Platform {

class WorldInternals {
 public:
  WorldInternals() = delete;

  // Attaches objects built detached, in their order, and runs the activation
  // of their components in execution order, as a scene load does. Returns the first.
  static GameObject& Attach(World& world, std::vector<std::unique_ptr<GameObject>> objects) {
    return world.Attach(std::move(objects));
  }
  // A component was added to an object of the world: it is registered, and
  // woken and enabled when its object is active.
  static void ComponentAdded(World& world, Component& component) { world.ComponentAdded(component); }
  static void ObjectActivated(World& world, GameObject& object) { world.ActivateObject(object); }
  static void ObjectDeactivated(World& world, GameObject& object) { world.DeactivateObject(object); }
  static void ComponentEnabled(World& world, Component& component) { world.ActivateComponent(component); }
  static void ComponentDisabled(World& world, Component& component) { world.DeactivateComponent(component); }
  // The component's first sequence started; it is resumed every frame until its last one ends.
  static void SequencesStarted(World& world, Component& component) { world.SequencesStarted(component); }
  static void SequencesEnded(World& world, Component& component) { world.SequencesEnded(component); }
  // Delivers a trigger event to the components of the receiver's object.
  static void SendTrigger(World& world, Collider& receiver, Collider& other, bool entered) {
    world.SendTrigger(receiver, other, entered);
  }
};

}  // namespace Platform
