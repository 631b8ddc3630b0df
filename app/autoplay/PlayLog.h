#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/autoplay/PlayReport.h"
#include "app/autoplay/ProgressWatch.h"
#include "app/autoplay/StepNarrator.h"

namespace Platform {
class World;
}

namespace App::Autoplay {

// Follows a run after every frame: writes the --report CSV and, when
// narrating, tells each tutorial step and a summary at the end.
class PlayLog {
 public:
  // Throws std::runtime_error when the report cannot be written.
  PlayLog(const Platform::World& world, const std::optional<std::filesystem::path>& report, std::FILE* narration);

  void AfterFrame();
  // The closing row and summary; once.
  void Finish();

 private:
  ProgressWatch _watch;
  std::unique_ptr<PlayReport> _report;
  std::optional<StepNarrator> _narrator;
  bool _finished = false;
};

}  // namespace App::Autoplay
