#pragma once

namespace Lumora::Indicator {

// Shows a value out of a maximum.
template <class T>
class IIndicator {
 public:
  virtual ~IIndicator() = default;
  virtual void SetValue(T value, T max) = 0;
  // Whether the indicator animates towards a new value rather than jumping.
  virtual bool UseDelayedUpdate() = 0;
};

}  // namespace Lumora::Indicator
