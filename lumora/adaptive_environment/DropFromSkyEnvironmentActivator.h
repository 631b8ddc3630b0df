#pragma once

#include <utility>
#include <vector>

#include "lumora/adaptive_environment/EnvironmentActivator.h"
#include "platform/math/Math.h"

namespace Lumora::AdaptiveEnvironment {

// Shows its objects by letting them fall one after another from height
// above their places: object i appears animationInterval × i seconds after
// the first and lands animationTime later, moving linearly. The callback runs
// when the last one lands.
//
// An activator runs its fall once: its table of falls is never cleared and
// its clock never reset, so showing an object of an earlier fall again is an
// error (std::logic_error, nothing changes), and new objects of a later show
// start at once.
class DropFromSkyEnvironmentActivator : public EnvironmentActivator {
 public:
  struct AnimationParameters {
    Platform::Vector3 StartPosition{0.0f};
    Platform::Vector3 EndPosition{0.0f};
    float StartTime = 0.0f;  // [s] on the activator's clock
    bool Visible = false;
    bool Completed = false;
  };

  float height = 10.0f;            // [units] of the fall
  float animationTime = 0.5f;      // [s] of one fall
  float animationInterval = 0.2f;  // [s] between two starts

  void Awake() override;
  void Update() override;

  bool running() const { return _animationStarted; }

  static void Describe(Platform::ComponentFields<DropFromSkyEnvironmentActivator>& fields);

 protected:
  bool StartShowEffect(const std::vector<Platform::Ref<Platform::GameObject>>& objects,
                       const ActivatorCallback& callback) override;

 private:
  bool InTable(const Platform::GameObject& object) const;
  void Finish();

  std::vector<std::pair<Platform::Ref<Platform::GameObject>, AnimationParameters>> _animationParameters;  // start order
  bool _animationStarted = false;
  float _t = 0.0f;  // [s] since the first fall began; never reset
  ActivatorCallback _callback;
};

}  // namespace Lumora::AdaptiveEnvironment
