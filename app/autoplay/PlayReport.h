#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/autoplay/ProgressWatch.h"

namespace App::Autoplay {

// The balancing report of --report: a CSV file with one row per event as it
// happens, written through at once so a killed run keeps every row:
//   time,coins,level,step,earned,event,detail
// time [s] of game time; coins held; player level; the tutorial's step (empty
// before the first); coins earned since the start; event is "start", "step"
// (detail: the tutorial's line), "purchase" (detail: what was bought, like
// "table 2"), "sample" (every kSampleInterval) or "end".
class PlayReport {
 public:
  static constexpr double kSampleInterval = 10.0;  // [s] of game time

  // Throws std::runtime_error naming the file when it cannot be written.
  PlayReport(const std::filesystem::path& file, const Progress& start);

  void Record(const Progress& progress, const ProgressWatch::Change& change, const std::string& stepText);
  void End(const Progress& progress);

 private:
  void Row(const Progress& progress, const char* event, const std::string& detail);

  std::filesystem::path _file;
  std::ofstream _out;
  double _nextSample = kSampleInterval;
};

}  // namespace App::Autoplay
