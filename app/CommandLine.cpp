/*
 * Turns the argument list into an Options value and builds the help text from many of the same
 * limits and defaults. ParseCommandLine walks the arguments once; small helpers fetch, convert and
 * check the values, and the first bad one ends parsing with a UsageError. Rules that tie flags
 * together run after the loop, so they hold in whatever order the flags were given. A repeated
 * flag overwrites its earlier value.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "lumora/creative_tracker/CreativeTracker.h"

namespace App {

namespace {

// Moves i onto the value it returns, so the caller's own ++i then steps past it. The next argument
// is taken whatever it looks like: in "--report --demo" the report file is named --demo, and the
// demo isn't switched on.
std::string Value(const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& flag = arguments[i];
  if (i + 1 >= arguments.size()) throw UsageError(flag + " needs a value");
  return arguments[++i];
}

// Writes a limit or default the way a user would type it. For floating types %.10g drops needless
// zeros, so 1500.0 becomes 1500 and 1e7 becomes 10000000, where std::to_string would add six
// decimals.
template <class Number>
std::string Text(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
  } else {
    return std::to_string(value);
  }
}

// A number of the flag's type within min … max; the message names what is allowed.
template <class Number>
Number ParseNumber(const std::string& flag, const std::string& text, Number min, Number max) {
  // Built before parsing because both messages below end with it.
  const std::string allowed = "give " + Text(min) + " to " + Text(max);
  Number value{};
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and skips neither leading spaces nor a plus sign. It stops at
  // the first character that doesn't fit, so "60fps" leaves ptr short of end and is refused.
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // A well-formed number too big for the type is let through here, so that the next test can call
  // it out of range rather than not a number.
  if (text.empty() || ptr != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
    const char* kind = std::is_floating_point_v<Number> ? "a number" : "a whole number";
    throw UsageError(flag + ": \"" + text + "\" is not " + kind + "; " + allowed);
  }
  // On overflow value is still 0, which may lie within the limits, so the error code has to be
  // tested as well. The negated form also refuses "nan", which from_chars accepts for a double:
  // both comparisons are false for it, and value < min || value > max would let it pass.
  if (error == std::errc::result_out_of_range || !(value >= min && value <= max)) {
    throw UsageError(flag + ": " + text + " is out of range; " + allowed);
  }
  return value;
}

// A file to read: it must exist and be a file, not a folder.
std::filesystem::path ExistingFile(const std::string& flag, const std::string& text) {
  const std::filesystem::path path(text);
  // Tested first to give a folder its own message; the regular-file test below would claim that it
  // doesn't exist.
  if (std::filesystem::is_directory(path)) {
    throw UsageError(flag + ": \"" + text + "\" is a folder; give a file (a .json file)");
  }
  // Links are followed, so a link to a file passes, while a device or a pipe is refused.
  if (!std::filesystem::is_regular_file(path)) throw UsageError(flag + ": no such file \"" + text + "\"");
  return path;
}

// WxH in window points, each side from the window's minimum to kLargestWindowSide.
void ParseSize(const std::string& flag, const std::string& text, Options& options) {
  const std::string allowed = "give WxH like 1280x720, each side " + std::to_string(kMinimumWindowSide) + " to " +
                              std::to_string(kLargestWindowSide);
  // The first x splits the text: 1280x720 gives 1280 and 720. A second x stays in the height part,
  // so 1280x720x2 leaves "720x2", which is no whole number.
  const auto x = text.find('x');
  // Gives a number only when the digits fill the whole part. An empty part, as in "x720", and a
  // number too big for an int both give nothing, so they are reported as not a size. A negative
  // side does parse and is left to the range test.
  const auto whole = [](const std::string& part) {
    int value = 0;
    const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return !part.empty() && error == std::errc() && ptr == part.data() + part.size() ? std::optional<int>(value)
                                                                                      : std::nullopt;
  };
  const std::optional<int> width = x == std::string::npos ? std::nullopt : whole(text.substr(0, x));
  const std::optional<int> height = x == std::string::npos ? std::nullopt : whole(text.substr(x + 1));
  if (!width || !height) throw UsageError(flag + ": \"" + text + "\" is not a size; " + allowed);
  // Testing the smaller side against the minimum and the larger against the maximum covers both
  // sides: 1280x200 fails because 200 is below 320.
  if (std::min(*width, *height) < kMinimumWindowSide || std::max(*width, *height) > kLargestWindowSide) {
    throw UsageError(flag + ": " + text + " is out of range; " + allowed);
  }
  // Both sides are written only after every check, so a refused size leaves options as it was.
  options.width = *width;
  options.height = *height;
}

// A recording name the recorder accepts (no path separator, no "..").
std::string RecordingName(const std::string& flag, const std::string& text) {
  try {
    // Called only for its check, and the file name it returns is dropped. The
    // std::invalid_argument it throws for a bad name becomes a UsageError with the flag in front.
    Lumora::CreativeTracker::CreativeTracker::FileNameFor(text, kRecordingRevision);
  } catch (const std::invalid_argument& error) {
    throw UsageError(flag + ": " + error.what());
  }
  return text;
}

}  // namespace

// Needed besides a range check because the choices have gaps: 1 and 3 lie between 0 and 4 but are
// not in the list.
bool IsAntiAliasingChoice(int samples) {
  return std::find(std::begin(kAntiAliasingChoices), std::end(kAntiAliasingChoices), samples) !=
         std::end(kAntiAliasingChoices);
}

std::string UsageText() {
  // A default-built Options supplies the frame rate, seed and window size shown below, so the help
  // follows the struct when a default changes.
  const Options defaults;
  const std::string side = std::to_string(kMinimumWindowSide) + " to " + std::to_string(kLargestWindowSide);
  // Limits come in through Text and side, but the --msaa choices are plain text here and in the
  // parser's message, so a change to kAntiAliasingChoices has to be repeated in both.
  return "Usage: loafline [flags]\n"
         "Plays Loafline in a window. Without a display, or with --demo, the autoplay player plays the\n"
         "tutorial headless in a data folder of its own; with --headless it runs the game loop without a window.\n"
         "\n"
         "  --headless           run without a window: fixed frame time, as fast as the machine allows\n"
         "  --demo               the headless demo: the autoplay plays until the tutorial is done, a line per\n"
         "                       step (with --input the script walks instead, a line per change)\n"
         "  --scene FILE         scene file to load (default: the bakery, scenes/bakery.json of the game's\n"
         "                       assets: <prefix>/share/loafline beside the binary, else the source tree's)\n"
         "  --seconds S          stop after S seconds of game time, 0 to " + Text(kMostSeconds) +
         " (headless default: " + Text(kHeadlessSeconds) +
         ",\n                       --autoplay and the demo: at most " + Text(kAutoplaySeconds) + ", a demo walked by --input: " +
         Text(kDemoSeconds) + ")\n"
         "  --frames N           stop after N frames, 0 to " + Text(kMostFrames) + "\n"
         "  --fps N              frames per second of the headless clock, 1 to " + Text(kMostFps) +
         " (default: " + Text(defaults.fps) + ")\n"
         "  --seed N             seed of the random numbers (default: " + Text(defaults.seed) + ")\n"
         "  --data-dir DIR       data folder (default: $XDG_DATA_HOME/loafline, else ~/.local/share/loafline;\n"
         "                       the demo: a temporary folder, removed at the end)\n"
         "  --prefs FILE         JSON object of preference key -> integer, float or text, set before the scene loads\n"
         "  --input FILE         scripted input: {\"events\": [{\"time\": 0.5, \"joystick\": [0, 1]}, {\"time\": 2, \"key\": \"M\"}]}\n"
         "  --dump-state FILE    write the final state as JSON: frames, time, prefs, the game's live state,\n"
         "                       and in a window the overlay's layout\n"
         "  --screenshot FILE    window mode: write a PNG after --frames N frames and exit\n"
         "  --record NAME        record the joystick and keys of every frame into the data folder's\n"
         "                       Saves/CreativeTrackerFiles/NAME__1.iep (written every 10 s and at the end)\n"
         "  --replay NAME        play the recording NAME back headless, as many frames as it holds\n"
         "  --autoplay           a player that plays through the joystick and the screen's buttons alone and\n"
         "                       prints a line per tutorial step (headless default: " + Text(kAutoplaySeconds) + " s)\n"
         "  --autoplay-style S   how the autoplay plays: steady (the shortest way, the default) or newcomer\n"
         "                       (grabs what lies about, wanders, takes the wrong floor; whims drawn by --seed)\n"
         "  --report FILE        write a CSV of game time, coins, level, tutorial step and every purchase\n"
         "                       as it happens\n"
         "  --size WxH           window size in points, each side " + side + " (default: " +
         Text(defaults.width) + "x" + Text(defaults.height) + ")\n"
         "  --msaa 0|2|4         samples a pixel that smooth the scene's edges, for this run (default: the\n"
         "                       stored \"Smooth edges\" choice, else 4 on a graphics card, 0 on software rendering)\n"
         "  --verbose            print every log line (and the sound library's messages) on the terminal too;\n"
         "                       they always go to loafline.log in the data folder\n"
         "  --fast-forward S     window mode: play the first S seconds on the steady 1/fps clock without\n"
         "                       drawing them; --frames N then counts the frames drawn after them\n"
         "  --new-game           start the bakery over: the save is kept in the data folder as\n"
         "                       prefs.sqlite3.backup-<date>-<time> (the last three are kept)\n"
         "  --version            print the game's version and exit\n"
         "  --list-components    print every component type scene files may use, with each field's name,\n"
         "                       type, default, allowed values, reference target or injected service, as JSON\n"
         "  --check-scene FILE   list what the scene's components lack to work (required fields left unset,\n"
         "                       values out of range), one line each with the fix; exit 1 if any, 0 if none\n"
         "  --events FILE        write one JSON line per event as it happens, with the frame and game time:\n"
         "                       tutorial steps and lines, purchases, sounds, haptic pulses, items\n"
         "                       handed over, customers coming and going, log lines\n"
         "  --help               show this text\n"
         "\n"
         "In the window: WASD, the arrow keys, a drag or a gamepad walks; M adds 50 coins; Escape is the\n"
         "back key; F11 toggles full screen; Ctrl+Q or closing the window quits (progress is kept).\n";
}

Options ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // A reference to the element, not to the position: it still names the flag after Value has
    // moved i, which the error messages rely on.
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on, so an unknown flag or a bad value elsewhere on the line still throws when
      // help was asked for. The same holds for --version.
      options.help = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--demo") {
      options.demo = true;
      // Makes the window-only checks at the end refuse --demo too.
      options.headless = true;
    } else if (flag == "--scene") {
      options.scene = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--seconds") {
      const std::string text = Value(arguments, i);
      const double seconds = ParseNumber<double>(flag, text, 0.0, kMostSeconds);
      options.seconds = seconds;
    } else if (flag == "--frames") {
      // The type is spelled out because the literal 0 is an int and kMostFrames is 64 bits wide,
      // so the compiler could not deduce one type from the two limits.
      options.frames = ParseNumber<std::int64_t>(flag, Value(arguments, i), 0, kMostFrames);
    } else if (flag == "--fps") {
      options.fps = ParseNumber<int>(flag, Value(arguments, i), 1, kMostFps);
    } else if (flag == "--seed") {
      options.seed = ParseNumber<std::uint64_t>(flag, Value(arguments, i), 0, UINT64_MAX);
    } else if (flag == "--data-dir") {
      // Kept as typed, without the ExistingFile check: this folder and the files to be written
      // need not exist yet.
      options.dataDir = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--prefs") {
      options.prefs = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--input") {
      options.input = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--dump-state") {
      options.dumpState = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--screenshot") {
      options.screenshot = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--record") {
      options.record = RecordingName(flag, Value(arguments, i));
    } else if (flag == "--replay") {
      options.replay = RecordingName(flag, Value(arguments, i));
      // A replay has no window, so it falls under the same final checks as --headless.
      options.headless = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--autoplay-style") {
      const std::string text = Value(arguments, i);
      // No result means an unknown style, which is refused here instead of falling back to the
      // default.
      const auto style = Autoplay::ParseAutoplayStyle(text);
      if (!style) throw UsageError("--autoplay-style: \"" + text + "\" is no style; give steady or newcomer");
      options.autoplayStyle = *style;
      // An explicit "steady" equals the default value, so only this flag can tell the later check
      // that a style was given.
      options.autoplayStyleGiven = true;
    } else if (flag == "--report") {
      options.report = std::filesystem::path(Value(arguments, i));
    } else if (flag == "--new-game") {
      options.newGame = true;
    } else if (flag == "--size") {
      ParseSize(flag, Value(arguments, i), options);
    } else if (flag == "--msaa") {
      const std::string text = Value(arguments, i);
      const int samples = ParseNumber<int>(flag, text, 0, 4);
      // The range test above lets 1 and 3 through; this one refuses them.
      if (!IsAntiAliasingChoice(samples)) throw UsageError(flag + ": " + text + " is not a choice; give 0, 2 or 4");
      options.msaa = samples;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag == "--fast-forward") {
      options.fastForward = ParseNumber<double>(flag, Value(arguments, i), 0.0, kMostSeconds);
    } else if (flag == "--list-components") {
      options.listComponents = true;
    } else if (flag == "--check-scene") {
      options.checkScene = ExistingFile(flag, Value(arguments, i));
    } else if (flag == "--events") {
      options.events = std::filesystem::path(Value(arguments, i));
    } else {
      throw UsageError("unknown flag \"" + flag + "\" (see --help)");
    }
  }
  // The optionals are tested for presence, not for their number, so "--seconds 0 --frames 5" is
  // refused as well.
  if (options.seconds && options.frames) throw UsageError("give --seconds or --frames, not both");
  // One cap on the length of a run, however it is asked for.
  if (options.seconds && std::llround(*options.seconds * options.fps) > kMostFrames) {
    throw UsageError("--seconds: " + Text(*options.seconds) + " at " + Text(options.fps) +
                     " frames per second is more than " + Text(kMostFrames) + " frames; give fewer seconds or a lower --fps");
  }
  // The next checks refuse two sources that would both steer the player, or recording a replay.
  // Pairs not listed pass, such as --record with --autoplay or --replay with --input.
  if (options.record && options.replay) throw UsageError("give --record or --replay, not both");
  if (options.autoplay && options.input) throw UsageError("give --autoplay or --input, not both");
  if (options.autoplay && options.replay) throw UsageError("give --autoplay or --replay, not both");
  // The demo counts because it uses the autoplay without the --autoplay flag.
  if (options.autoplayStyleGiven && !options.autoplay && !options.demo) {
    throw UsageError("--autoplay-style needs --autoplay or --demo");
  }
  // headless may come from --demo or --replay here, even though the message names only --headless.
  if (options.screenshot && options.headless) throw UsageError("--screenshot needs the window; leave out --headless");
  // The frame count says when the picture is taken, so there is no default to fall back on;
  // --seconds doesn't replace it.
  if (options.screenshot && !options.frames) throw UsageError("--screenshot needs --frames N");
  // Tests presence too, so even "--fast-forward 0" is refused in a headless run.
  if (options.fastForward && options.headless) throw UsageError("--fast-forward is for the window; leave out --headless");
  return options;
}

}  // namespace App
