#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace Platform {

// Input read from a file, for headless runs:
//
//   { "events": [
//       { "time": 0.5, "joystick": [0, 1] },     // direction from 0.5 s on
//       { "time": 3.0, "joystick": [0, 0] },
//       { "time": 4.0, "key": "M" },             // M goes down in the frame at 4 s
//       { "time": 5.0, "key": "S", "hold": 0.5 }, // and is held for 0.5 s
//       { "time": 6.0, "button": "BuyStyle" },    // presses the screen button on that object
//       { "time": 7.0, "slider": "Confirm", "share": 0.4 },   // drags that slider to 40 % of its track
//       { "time": 7.5, "slider": "Confirm", "release": true } // and lets go of it
//   ] }
//
// An event applies in the first frame whose game time is at or after its time.
class ScriptedInput : public InputSource {
 public:
  struct Event {
    double time = 0.0;
    bool setsJoystick = false;
    Vector2 joystick{0.0f};
    bool pressesKey = false;
    Key key = Key::A;
    double hold = 0.0;  // [s] the key stays held this long after going down
    std::string button;  // object name of a screen button to press; empty for none
    std::string slider{};  // object name of a screen slider to drag or let go of; empty for none
    std::optional<float> share{};  // where the slider is dragged, 0 … 1 of its track
    bool release = false;        // the slider is let go of
  };

  explicit ScriptedInput(std::vector<Event> events);
  // Throws LoadError naming the file and the JSON path of a bad event.
  static std::unique_ptr<ScriptedInput> LoadFile(const std::filesystem::path& file);

  void Poll(double time, Input& input) override;

 private:
  std::vector<Event> _events;  // by time
  std::size_t _next = 0;
  struct Held {
    Key key;
    double until;
  };
  std::vector<Held> _held;
};

}  // namespace Platform
