#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

class GameTime;

// What happens in a run, one JSON line per event as it happens (--events
// FILE), stamped with the frame and the game time:
//
//   {"frame": 312, "time": 5.2, "event": "sound", "clip": "AddItem", "source": "sound0"}
//
// The game records tutorial steps and the tutorial's line as it changes,
// purchases, sounds, haptic pulses, items handed over and customers coming
// and going; while open, every log line is
// recorded too ("log", with its level and text). Closed, Record costs a test.
class EventLog {
 public:
  explicit EventLog(const GameTime& time) : _time(time) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  enum class Start { Fresh, Append };
  // Starts writing to file, replacing it or after what it holds; throws
  // std::runtime_error naming it when it cannot be opened. Every line is
  // flushed as it is written, so a killed run keeps what happened up to its end.
  void Open(const std::filesystem::path& file, Start start = Start::Fresh);
  bool recording() const { return _out.is_open(); }
  // fields (an object) follow "frame", "time" and "event" in the line.
  void Record(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

 private:
  const GameTime& _time;
  std::ofstream _out;
  std::optional<int> _logOutput;  // the log's output that records every line here
};

}  // namespace Platform
