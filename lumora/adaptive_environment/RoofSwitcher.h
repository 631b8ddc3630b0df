#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::AdaptiveEnvironment {

// Hides the roof of a building while a player is inside its trigger volume,
// so the player stays in view, and shows it again when a player leaves.
// Objects to disable do the opposite (an inside-only sign, a cut-away wall).
// The player is any object whose collider carries a TPlayer. Switched off,
// it hides the roof and ignores players until switched on again.
//
// Needs a trigger volume on its object. Concrete switchers name TPlayer and
// register the fields of DescribeRoofSwitcher.
template <class TPlayer>
class RoofSwitcher : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> roofObjects;
  std::vector<Platform::Ref<Platform::GameObject>> objectsToDisable;

  void OnTriggerEnter(Platform::Collider& other) override {
    if (_active && IsPlayer(other)) SetRoofStatus(false);
  }
  void OnTriggerExit(Platform::Collider& other) override {
    if (_active && IsPlayer(other)) SetRoofStatus(true);
  }

  // Switching off also hides the roof.
  void SetActive(bool value) {
    _active = value;
    if (!value) SetRoofStatus(false);
  }
  bool active() const { return _active; }

  // The roof shown (value true) or hidden, the objects to disable the other way.
  void SetRoofStatus(bool value) {
    for (const auto& roof : roofObjects) {
      if (Platform::GameObject* live = roof.Get()) live->SetActive(value);
    }
    for (const auto& object : objectsToDisable) {
      if (Platform::GameObject* live = object.Get()) live->SetActive(!value);
    }
  }

 protected:
  template <class Derived>
  static void DescribeRoofSwitcher(Platform::ComponentFields<Derived>& fields) {
    using Objects = std::vector<Platform::Ref<Platform::GameObject>>;
    fields.Field("roofObjects", static_cast<Objects Derived::*>(&RoofSwitcher::roofObjects))
        .Field("objectsToDisable", static_cast<Objects Derived::*>(&RoofSwitcher::objectsToDisable))
        .Method("SetActive", static_cast<void (Derived::*)(bool)>(&RoofSwitcher::SetActive));
  }

 private:
  static bool IsPlayer(const Platform::Collider& other) {
    return other.gameObject().template GetComponent<TPlayer>() != nullptr;
  }

  bool _active = true;
};

}  // namespace Lumora::AdaptiveEnvironment
