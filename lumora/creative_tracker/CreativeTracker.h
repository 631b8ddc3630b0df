#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumora/basic/RecordSerializer.h"
#include "lumora/creative_tracker/InputEventPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Lumora::CreativeTracker {

class CreativeJoystickAdapter;

// Records the joystick and the key presses frame by frame into a file of the
// CreativeTracker folder, or plays such a file back through CreativeInput and
// the joystick adapters. The mode is fixed before the first frame: playback
// (play), recording (write without play) or idle.
//
// A recording holds one record per frame: the frame number, the joystick's
// live direction and the keys that went down in that frame. It is written
// atomically every 10 s of game time and when the tracker goes away, so a
// crash loses at most the last 10 s; an older recording of the same name is
// replaced by the first write, not before.
class CreativeTracker : public Platform::Component {
 public:
  Platform::Ref<CreativeJoystickAdapter> joystick;  // source of the live direction
  std::string filename;                            // base name of the recording
  std::int32_t revision = 0;
  bool play = false;
  bool write = false;

  static constexpr float SaveInterval = 10.0f;  // [s] of game time between writes of a recording

  // The longest base name of a recording: longer ones would make file names
  // that no file system takes, and every save would fail.
  static constexpr std::size_t MaxNameLength = 100;

  // filename + "__" + revision + ".iep". Throws std::invalid_argument for a
  // base name that is empty, longer than MaxNameLength or holds a path
  // separator or "..", so a recording never lands outside its folder.
  static std::string FileNameFor(const std::string& filename, std::int32_t revision);
  // Reads a recording: nothing when it is missing or unreadable (a damaged
  // file is reported). Throws std::runtime_error for a frame recorded twice.
  static std::optional<InputEventPoints> ReadRecording(const std::string& fileName);

  // Whether playback runs from this tracker's recording.
  bool playing() const { return _playing; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(Platform::ComponentFields<CreativeTracker>& fields);

 private:
  void PlayerSetup();
  void SaveRecording();

  std::vector<std::int32_t> _keyCodes;          // keys collected for the record of this frame
  Basic::RecordArrayBuilder<InputEventPoint> _eventPoints;  // the recording in progress, encoded as it grows
  std::shared_ptr<const InputEventPoints> _points;  // the loaded recording
  std::string _filename;
  double _nextSaveTime = SaveInterval;
  bool _playing = false;
};

}  // namespace Lumora::CreativeTracker
