#pragma once

#include "platform/core/Component.h"
#include "platform/navigation/AvoidanceQuality.h"

namespace Platform {

template <class T>
class ComponentFields;

// What a scene chooses for its navigation, held by the world's
// NavigationWorld while this component is enabled; the world's own defaults
// hold otherwise. One per scene.
class NavigationSettings : public Component {
 public:
  AvoidanceQuality avoidanceQuality = AvoidanceQuality::High;  // for the crowds of every floor level

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ComponentFields<NavigationSettings>& fields);
};

}  // namespace Platform
