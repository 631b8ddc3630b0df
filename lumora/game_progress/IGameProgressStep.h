#pragma once

namespace Lumora::GameProgress {

// One step of a linear progression.
class IGameProgressStep {
 public:
  virtual ~IGameProgressStep() = default;
  // The step becomes the current one.
  virtual void Start() = 0;
  // The step is done; the next one starts after it.
  virtual void Accomplish() = 0;
  // Whether the step may be accomplished now.
  virtual bool Validate() = 0;
};

}  // namespace Lumora::GameProgress
