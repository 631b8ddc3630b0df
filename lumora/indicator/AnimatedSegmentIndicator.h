#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "lumora/indicator/IntIndicatorBase.h"
#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

// Shows value / max as the first ceil(share × count) of its segments, each a
// scripted-animation runner: a segment that comes into view plays its enter
// animation (made once per segment by GetEnterAnimation); segments going away
// hide at once. It starts empty: every segment is hidden on creation.
//
// Concrete indicators name the curve and register their own fields after the
// ones of DescribeSegments.
template <class TScriptedAnimation>
class AnimatedSegmentIndicator : public IntIndicatorBase {
  static_assert(std::is_base_of_v<ScriptedAnimation::IScriptedAnimation, TScriptedAnimation>,
                "segments enter with a scripted animation");

 public:
  std::vector<Platform::Ref<ScriptedAnimation::ScriptedAnimationPlayer>> segments;  // in order
  float animationLength = 0.3f;  // [s] of one enter animation

  int CurrentValue() const { return _currentValue; }
  float ShownShare() const override {
    return _segmentCount > 0 ? static_cast<float>(_currentValue) / static_cast<float>(_segmentCount) : 0.0f;
  }

  void Awake() override {
    _segmentCount = static_cast<int>(segments.size());
    _enterAnimations.clear();
    for (int i = 0; i < _segmentCount; ++i) {
      ScriptedAnimation::ScriptedAnimationPlayer* runner = segments[static_cast<std::size_t>(i)].Get();
      _enterAnimations.push_back(runner ? GetEnterAnimation(runner->transform(), i) : nullptr);
      if (runner) runner->gameObject().SetActive(false);
    }
  }

  void SetValue(std::int32_t value, std::int32_t max) override {
    const int shown = ShownSegments(value, max, _segmentCount);
    if (shown == _currentValue) return;
    if (shown > _currentValue) {
      for (int i = _currentValue; i < shown; ++i) Enter(i);
    } else {
      for (int i = 0; i < _segmentCount; ++i) {
        if (auto* runner = segments[static_cast<std::size_t>(i)].Get()) runner->gameObject().SetActive(i < shown);
      }
    }
    _currentValue = shown;
  }

 protected:
  // The enter animation of segment segmentIndex, whose node is targetTransform.
  virtual std::shared_ptr<TScriptedAnimation> GetEnterAnimation(Platform::Transform& targetTransform,
                                                                int segmentIndex) = 0;

  template <class Derived>
  static void DescribeSegments(Platform::ComponentFields<Derived>& fields) {
    fields.Field("segments", static_cast<decltype(segments) Derived::*>(&AnimatedSegmentIndicator::segments))
        .Field("animationLength", static_cast<float Derived::*>(&AnimatedSegmentIndicator::animationLength));
  }

 private:
  void Enter(int index) {
    auto* runner = segments[static_cast<std::size_t>(index)].Get();
    if (!runner) return;
    runner->gameObject().SetActive(true);
    runner->SetEnabled(true);
    const std::shared_ptr<TScriptedAnimation>& animation = _enterAnimations[static_cast<std::size_t>(index)];
    if (animation) runner->Play(std::make_unique<Shared>(animation), animationLength, false, false);
  }

  // The runner owns what it plays; each segment replays its one animation.
  struct Shared final : ScriptedAnimation::IScriptedAnimation {
    explicit Shared(std::shared_ptr<TScriptedAnimation> curve) : animation(std::move(curve)) {}
    void AnimateFrame(float t) override { animation->AnimateFrame(t); }
    std::shared_ptr<TScriptedAnimation> animation;
  };

  int _currentValue = 0;  // segments shown
  int _segmentCount = 0;  // taken on creation
  std::vector<std::shared_ptr<TScriptedAnimation>> _enterAnimations;  // one per segment
};

}  // namespace Lumora::Indicator
