#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;

enum class LogLevel { Info, Warning, Error };

// The diagnostic log of the process, the one place every line passes: each
// goes to every output added (a LogFile in the data folder, …) and to
// standard error when its level reaches the terminal's. A sink installed with
// SetSink takes every line instead of all of them (tests capture them with
// LogCapture).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);
  // A component that cannot do its work, as one error line naming the
  // object, the component's type and the fix:
  //   Warehouse not found on "Flour shelf" (WarehouseWrapper): set warehousePlaces in the scene
  static void ComponentError(const Component& component, std::string_view what, std::string_view fix);
  // An exception that escaped one of a component's callbacks (a frame
  // callback, a sequence, a scene-bound method), as one error line:
  //   Exception in 'Oven' (OvenMachine.Update): cell 2 has no point
  static void CallbackException(const Component& component, std::string_view callback, std::exception_ptr error);

  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // Lines below level stay off standard error (Info at start: all reach it).
  static void SetTerminalLevel(LogLevel level);
  // Adds an output for every line; returns its id for RemoveOutput.
  static int AddOutput(Sink output);
  static void RemoveOutput(int id);
};

// Collects every log line while it lives; restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  // Number of lines whose text is exactly line.
  int Count(std::string_view line) const;
  // Whether some line contains fragment.
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  Log::Sink _previous;
};

}  // namespace Platform
