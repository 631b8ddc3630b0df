#pragma once

namespace Lumora::IdleArcade {

// Shows the progress of something timed, 0 … 1.
class IProgressUI {
 public:
  virtual ~IProgressUI() = default;
  virtual void SetProgress(float progress) = 0;
};

}  // namespace Lumora::IdleArcade
