/*
 * Prints one flushed line per tutorial step and a closing summary. Step leaves behind the step's
 * text and the time the last step was first reached, and Summary words its first line from these.
 * So Step has to run before Summary, and a tutorial counts as finished only if Step was called for
 * its last step.
 */
#include "app/autoplay/StepNarrator.h"

#include "game/tutorial/TutorialStepName.h"

namespace App::Autoplay {

namespace {

// The last step the tutorial moves to; it stays there for good.
constexpr int kLastStep = static_cast<int>(GAME::Tutorial::TutorialStepName::BuyRMCake);
// Steps count from 0, so the number shown after "of" is the last index plus one.
constexpr int kSteps = kLastStep + 1;

}  // namespace

void StepNarrator::Step(const Progress& progress, const std::string& text) {
  if (!progress.step) return;
  _text = text;
  std::string line = ClockText(progress.time);
  // Right-aligns the time in six columns: "3:12" gets two spaces. The size test keeps the unsigned
  // subtraction from wrapping on longer times.
  line.insert(0, line.size() < 6 ? 6 - line.size() : 0, ' ');
  line += "   step " + std::to_string(*progress.step + 1) + " of " + std::to_string(kSteps);
  if (!text.empty()) line += "   \"" + text + "\"";
  line += "   coins " + std::to_string(progress.coins);
  std::fprintf(_out, "%s\n", line.c_str());
  std::fflush(_out);
  // Only the first arrival counts; later calls at the last step leave the time alone.
  if (*progress.step >= kLastStep && !_finishedAt) _finishedAt = progress.time;
}

void StepNarrator::Summary(const Progress& progress) {
  if (_finishedAt) {
    std::fprintf(_out, "Tutorial finished at %s (step %d of %d).\n", ClockText(*_finishedAt).c_str(), kSteps, kSteps);
  } else if (progress.step) {
    std::fprintf(_out, "Tutorial at step %d of %d%s%s%s after %s of play.\n", *progress.step + 1, kSteps,
                 _text.empty() ? "" : " (\"", _text.c_str(), _text.empty() ? "" : "\")",
                 ClockText(progress.time).c_str());
  }
  const double minutes = progress.time / 60.0;
  std::fprintf(_out, "Played %s: coins %lld, level %d, %d purchase%s, %lld coins earned", ClockText(progress.time).c_str(),
               static_cast<long long>(progress.coins), progress.level, progress.purchases,
               progress.purchases == 1 ? "" : "s", static_cast<long long>(progress.earned));
  // The rate waits for a full minute, which also rules out dividing by zero: 300 coins in 90 s
  // print as 200 a minute.
  if (minutes >= 1.0) std::fprintf(_out, " (%.0f a minute)", static_cast<double>(progress.earned) / minutes);
  std::fprintf(_out, ".\n");
  std::fflush(_out);
}

}  // namespace App::Autoplay
