#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "app/autoplay/ProgressWatch.h"

namespace App::Autoplay {

// Tells a run in a player's words on standard output, one line per tutorial
// step:
//   "  3:12   step 5 of 28   "Bring the flour to the mixer"   coins 35"
// (steps counted from 1, up to the last one the tutorial reaches), and a
// summary at the end.
class StepNarrator {
 public:
  explicit StepNarrator(std::FILE* out) : _out(out) {}

  void Step(const Progress& progress, const std::string& text);
  void Summary(const Progress& progress);

 private:
  std::FILE* _out;
  std::optional<double> _finishedAt;  // [s] when the last step was reached
  std::string _text;                  // the last step's line
};

}  // namespace App::Autoplay
