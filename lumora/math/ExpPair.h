#pragma once

namespace Lumora::Math {

// An exponential growth curve by level: base × rate ^ level, in 32-bit float.
class ExpPair {
 public:
  ExpPair(float expBase, float expRate) : _expBase(expBase), _expRate(expRate) {}

  // Level 0 gives the base; negative levels shrink it.
  float GetValue(int level) const;

 private:
  float _expBase;
  float _expRate;
};

}  // namespace Lumora::Math
