/*
 * Routes a log line one of two ways: a sink, when set, takes it alone; otherwise the added outputs
 * get it, then the terminal if its level is high enough. The component helpers only build a line
 * and log it as an error. LogCapture installs itself as the sink for its lifetime, so captured
 * lines reach neither outputs nor terminal.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"

namespace Platform {

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& TerminalLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
struct Output {
  int id;
  Log::Sink sink;
};
std::vector<Output>& Outputs() {
  static std::vector<Output> outputs;
  return outputs;
}
// An output that logs (a file that fails) must not feed itself.
bool& Writing() {
  static bool writing = false;
  return writing;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // A line logged from inside an output skips the loop but still goes on to the terminal.
  if (!Writing()) {
    Writing() = true;
    for (const Output& output : Outputs()) output.sink(level, line);
    Writing() = false;
  }
  if (level < TerminalLevel()) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null, so its length goes in as the precision, which must be an
  // int.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Log::ComponentError(const Component& component, std::string_view what, std::string_view fix) {
  std::string line(what);
  line += " on \"";
  line += component.gameObject().name();
  line += "\" (";
  line += component.typeName();
  line += "): ";
  line += fix;
  Error(line);
}

void Log::CallbackException(const Component& component, std::string_view callback, std::exception_ptr error) {
  std::string line = "Exception in '" + component.gameObject().name() + "' (" + component.typeName() + ".";
  line += callback;
  line += ")";
  // Rethrowing is the way to reach the exception's message; a thrown value outside std::exception
  // is logged without one.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    Error(line + ": " + exception.what());
  } catch (...) {
    Error(line);
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetTerminalLevel(LogLevel level) { TerminalLevel() = level; }

int Log::AddOutput(Sink output) {
  // Ids start at 1 and are not reused: after output 2 is removed, the next is 3.
  static int next = 0;
  Outputs().push_back({++next, std::move(output)});
  return next;
}

void Log::RemoveOutput(int id) {
  std::erase_if(Outputs(), [id](const Output& output) { return output.id == id; });
}

// The sink holds this, and nested captures must end in reverse order, each restoring the one
// before.
LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == line; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace Platform
