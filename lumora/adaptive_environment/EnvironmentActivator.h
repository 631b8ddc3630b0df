#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Lumora::AdaptiveEnvironment {

using ActivatorCallback = std::function<void()>;

// Shows and hides a group of scene objects. Shown plainly the group appears
// at once; activators with a show effect (StartShowEffect) animate it.
class EnvironmentActivator : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> objectsToShow;  // in order

  // Not silent, the show effect takes over when there is one and calls back
  // at its end. Otherwise every object appears at once and callback (may be
  // empty) runs.
  void Show(bool silent, const ActivatorCallback& callback);
  // Bound from the scene: Show without a callback.
  void Show(bool silent) { Show(silent, {}); }
  // Every object disappears at once.
  void Hide();

  static void Describe(Platform::ComponentFields<EnvironmentActivator>& fields);

 protected:
  // Starts the effect over objects and returns true, or returns false when
  // there is none (the plain activator).
  virtual bool StartShowEffect(const std::vector<Platform::Ref<Platform::GameObject>>& objects,
                               const ActivatorCallback& callback);
};

}  // namespace Lumora::AdaptiveEnvironment
