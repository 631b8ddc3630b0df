#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayStyle.h"

namespace App {

// A command line that cannot be run; main prints the message and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Limits and defaults of the flags (--help prints them) -------------------
inline constexpr double kHeadlessSeconds = 10.0;  // [s] a headless run without --seconds or --frames
inline constexpr double kDemoSeconds = 40.0;      // [s] a demo walked by --input without --seconds or --frames
inline constexpr double kAutoplaySeconds = 1500.0;  // [s] a headless --autoplay run or demo without --seconds or --frames
inline constexpr double kMostSeconds = 1e7;
inline constexpr std::int64_t kMostFrames = 1'000'000'000;
inline constexpr int kMostFps = 1000;
// The smallest window side --size allows [window points]; the window keeps to it too.
inline constexpr int kMinimumWindowSide = 320;
inline constexpr int kLargestWindowSide = 16384;
// The samples a pixel --msaa and the stored anti-aliasing choice may give.
inline constexpr int kAntiAliasingChoices[] = {0, 2, 4};
bool IsAntiAliasingChoice(int samples);

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool demo = false;  // the headless demo that prints its progress
  std::optional<std::filesystem::path> scene;
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  int fps = 60;
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::filesystem::path> input;
  std::optional<std::filesystem::path> dumpState;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::string> record;  // recording name: the session's input goes to NAME__1.iep
  std::optional<std::string> replay;  // recording name: played back headless
  bool autoplay = false;              // the autoplay player steers instead of the window or a script
  Autoplay::AutoplayStyle autoplayStyle = Autoplay::AutoplayStyle::Steady;
  bool autoplayStyleGiven = false;  // --autoplay-style was on the command line
  std::optional<std::filesystem::path> report;  // the CSV of the run's progress
  bool newGame = false;  // keep the save aside and start the bakery fresh
  int width = 1280;
  int height = 720;
  std::optional<int> msaa;  // samples a pixel for the scene's edges; unset: the stored choice or the renderer's default
  // What reaches the terminal, and how a window run begins.
  bool verbose = false;                // every log line and the sound library's messages on the terminal too
  std::optional<double> fastForward;   // [s] window mode: played on the steady clock undrawn before the first picture
  // ---- The scene format: tools that print and exit, running no game ----------
  bool listComponents = false;                     // print every component type's fields as JSON
  std::optional<std::filesystem::path> checkScene;  // list what the scene's components lack
  // ---- What a run shows tools ------------------------------------------------
  std::optional<std::filesystem::path> events;  // one JSON line per event as it happens
};

// Parses the flags; files named must exist. Throws UsageError with one line.
Options ParseCommandLine(const std::vector<std::string>& arguments);
// The revision of the recordings --record writes and --replay reads.
inline constexpr int kRecordingRevision = 1;

// The text of --help.
std::string UsageText();

}  // namespace App
