/*
 * Writes each event as one JSON line and, once opened, passes the log's own lines through the same
 * Record.
 */
#include "platform/services/EventLog.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

EventLog::~EventLog() {
  // The output's lambda captures this, so it has to go before the object does.
  if (_logOutput) Log::RemoveOutput(*_logOutput);
}

void EventLog::Open(const std::filesystem::path& file, Start start) {
  _out.open(file, start == Start::Append ? std::ios::app : std::ios::trunc);
  // Thrown before the log output is added, so a failed first Open registers nothing.
  if (!_out) throw std::runtime_error(file.string() + ": cannot write the event log");
  if (_logOutput) return;
  _logOutput = Log::AddOutput([this](LogLevel level, std::string_view line) {
    Record("log", {{"level", LevelName(level)}, {"text", std::string(line)}});
  });
}

void EventLog::Record(std::string_view event, const nlohmann::json& fields) {
  if (!recording()) return;
  // Every line starts with its frame, time and kind; the fields follow, sorted.
  _out << "{\"frame\":" << _time.frameCount() << ",\"time\":" << nlohmann::json(_time.time()).dump()
       << ",\"event\":" << nlohmann::json(event).dump();
  const std::string rest = fields.dump();
  // Strips the braces: {"clip":"a"} adds ,"clip":"a" to the line, while an empty object dumps as
  // {} and adds nothing.
  if (rest.size() > 2) _out << ',' << std::string_view(rest).substr(1, rest.size() - 2);
  _out << "}\n" << std::flush;
}

}  // namespace Platform
