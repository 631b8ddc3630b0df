/*
 * Looks at the progress once per frame and hands that same change to the CSV report and the
 * narrator, either of which may be absent.
 */
#include "app/autoplay/PlayLog.h"

namespace App::Autoplay {

PlayLog::PlayLog(const Platform::World& world, const std::optional<std::filesystem::path>& report,
                 std::FILE* narration)
    : _watch(world) {
  if (report) _report = std::make_unique<PlayReport>(*report, _watch.progress());
  if (narration) _narrator.emplace(narration);
  // The step the run starts at is the first line.
  if (_narrator) _narrator->Step(_watch.progress(), _watch.StepText());
}

void PlayLog::AfterFrame() {
  const ProgressWatch::Change change = _watch.Look();
  const std::string text = change.step ? _watch.StepText() : std::string();
  if (_report) _report->Record(_watch.progress(), change, text);
  if (_narrator && change.step) _narrator->Step(_watch.progress(), text);
}

void PlayLog::Finish() {
  if (_finished) return;
  // Set before the writes, so a report that throws here is not ended a second time. Both closing
  // outputs show the state of the last look.
  _finished = true;
  if (_report) _report->End(_watch.progress());
  if (_narrator) _narrator->Summary(_watch.progress());
}

}  // namespace App::Autoplay
