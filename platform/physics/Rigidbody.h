#pragma once

#include "platform/core/Component.h"

namespace Platform {

template <class T>
class ComponentFields;

// Marks an object whose colliders (its own and those of descendants without
// a nearer body) move, so they report overlaps with static trigger volumes.
// Physics-lite simulates no forces: game code, animation or navigation move
// the transform, as for a kinematic body.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;  // kept for scene data; every body moves kinematically here

  static void Describe(ComponentFields<Rigidbody>& fields);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
