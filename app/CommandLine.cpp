#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App {

namespace {

// The longest run, however it is asked for (--frames, or --seconds × --fps).
constexpr std::int64_t kMaxFrames = 1'000'000'000;

std::string Value(const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& flag = arguments[i];
  if (i + 1 >= arguments.size()) throw UsageError(flag + " needs a value");
  return arguments[++i];
}

template <class Number>
Number ParseNumber(const std::string& flag, const std::string& text, Number min, Number max) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || !(value >= min && value <= max)) {
    throw UsageError(flag + ": bad value \"" + text + "\"");
  }
  return value;
}

std::filesystem::path ExistingFile(const std::string& flag, const std::string& text) {
  const std::filesystem::path path(text);
  if (!std::filesystem::is_regular_file(path)) throw UsageError(flag + ": no such file \"" + text + "\"");
  return path;
}

}  // namespace

std::string UsageText() {
  return "Usage: loafline [flags]\n"
         "Plays Loafline in a window; with --headless runs the same game loop without one.\n"
         "\n"
         "  --headless           run without a window (fixed frame time, as fast as possible)\n"
         "  --demo               the headless demo: a small scene, its progress printed line by line\n"
         "  --scene FILE         scene file to load (default: the playable slice)\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --frames N           stop after N frames\n"
         "  --fps N              frames per second of the headless run (default 60)\n"
         "  --seed N             seed of the random numbers (default 1)\n"
         "  --data-dir DIR       data folder (default $XDG_DATA_HOME/loafline or ~/.local/share/loafline)\n"
         "  --prefs FILE         JSON object of preference key -> integer, float or text, set before the scene loads\n"
         "  --input FILE         scripted input: {\"events\": [{\"time\": 0.5, \"joystick\": [0, 1]}, {\"time\": 2, \"key\": \"M\"}]}\n"
         "  --dump-state FILE    write the final state as JSON (frames, time, prefs and the game's live state)\n"
         "  --screenshot FILE    window mode: write a PNG after --frames N frames and exit\n"
         "  --size WxH           window size (default 1280x720)\n"
         "  --help               show this text\n";
}

Options ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--demo") {
      options.demo = true;
      options.headless = true;
    } else if (flag == "--scene") {
      options.scene = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--seconds") {
      options.seconds = ParseNumber<double>(flag, Value(arguments, i), 0.0, static_cast<double>(kMaxFrames));
    } else if (flag == "--frames") {
      options.frames = ParseNumber<std::int64_t>(flag, Value(arguments, i), 0, kMaxFrames);
    } else if (flag == "--fps") {
      options.fps = ParseNumber<int>(flag, Value(arguments, i), 1, 1000);
    } else if (flag == "--seed") {
      options.seed = ParseNumber<std::uint64_t>(flag, Value(arguments, i), 0, UINT64_MAX);
    } else if (flag == "--data-dir") {
      options.dataDir = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--prefs") {
      options.prefs = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--input") {
      options.input = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--dump-state") {
      options.dumpState = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--screenshot") {
      options.screenshot = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--size") {
      const std::string text = Value(arguments, i);
      const auto x = text.find('x');
      if (x == std::string::npos) throw UsageError(flag + ": bad value \"" + text + "\" (expected WxH)");
      options.width = ParseNumber<int>(flag, text.substr(0, x), 64, 16384);
      options.height = ParseNumber<int>(flag, text.substr(x + 1), 64, 16384);
    } else {
      throw UsageError("unknown flag \"" + flag + "\" (see --help)");
    }
  }
  if (options.seconds && options.frames) throw UsageError("give --seconds or --frames, not both");
  if (options.seconds && std::llround(*options.seconds * options.fps) > kMaxFrames) {
    throw UsageError("--seconds at " + std::to_string(options.fps) + " frames per second is more than " +
                     std::to_string(kMaxFrames) + " frames");
  }
  if (options.screenshot && options.headless) throw UsageError("--screenshot needs the window, not --headless");
  if (options.screenshot && !options.frames) throw UsageError("--screenshot needs --frames N");
  return options;
}

}  // namespace App
