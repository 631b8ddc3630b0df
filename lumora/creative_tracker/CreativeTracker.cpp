#include "lumora/creative_tracker/CreativeTracker.h"

#include <stdexcept>

#include "lumora/basic/FileSystemIO.h"
#include "lumora/creative_tracker/CreativeInput.h"
#include "lumora/creative_tracker/CreativeJoystickAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::CreativeTracker {

namespace {
const Platform::ComponentRegistration<CreativeTracker> registration("CreativeTracker");
constexpr auto Folder = Basic::FileSystemIO::SaveFolder::CreativeTracker;
constexpr double TimeSlack = 1e-6;  // [s] a save due at 10 s happens in the frame at 10 s
}  // namespace

void CreativeTracker::Describe(Platform::ComponentFields<CreativeTracker>& fields) {
  fields.Field("joystick", &CreativeTracker::joystick)
      .Field("filename", &CreativeTracker::filename)
      .Field("revision", &CreativeTracker::revision)
      .Field("play", &CreativeTracker::play)
      .Field("write", &CreativeTracker::write);
}

std::string CreativeTracker::FileNameFor(const std::string& filename, std::int32_t revision) {
  if (filename.empty()) throw std::invalid_argument("a recording needs a name");
  if (filename.size() > MaxNameLength) {
    throw std::invalid_argument("the recording name of " + std::to_string(filename.size()) +
                                " characters is refused: give at most " + std::to_string(MaxNameLength));
  }
  if (filename.find('/') != std::string::npos || filename.find('\\') != std::string::npos ||
      filename.find("..") != std::string::npos || filename.find('\0') != std::string::npos) {
    throw std::invalid_argument("the recording name \"" + filename +
                                "\" is refused: it must not hold a path separator or \"..\"");
  }
  return filename + "__" + std::to_string(revision) + ".iep";
}

std::optional<InputEventPoints> CreativeTracker::ReadRecording(const std::string& fileName) {
  const auto records = Basic::FileSystemIO::Load<InputEventPoint>(Folder, fileName);
  if (!records) return std::nullopt;
  InputEventPoints points;
  for (const InputEventPoint& point : *records) {
    // emplace keeps the first record and reports false when the frame is already a key, which is
    // how a duplicate is noticed.
    if (!points.emplace(point.frame, point).second) {
      throw std::runtime_error(Basic::FileSystemIO::GetBasePath(Folder) + "/" + fileName + ": frame " +
                               std::to_string(point.frame) + " is recorded twice");
    }
  }
  return points;
}

void CreativeTracker::Start() {
  try {
    _filename = FileNameFor(filename, revision);
  } catch (const std::invalid_argument& error) {
    // With both flags off, Update and OnDestroy neither record nor write, and _filename stays
    // empty.
    play = false;
    write = false;
    Platform::Log::Error("CreativeTracker on '" + gameObject().name() + "': " + error.what() + "; nothing is recorded or played");
    return;
  }
  if (play) {
    // Playback wins when both flags are set, so the file being played is not overwritten.
    // Recording stays off even if the file then cannot be loaded.
    write = false;
    PlayerSetup();
  } else if (write && !joystick) {
    Platform::Log::Warning("CreativeTracker on '" + gameObject().name() + "' records without a joystick adapter: directions are zero");
  }
}

void CreativeTracker::PlayerSetup() {
  if (!play) return;
  std::optional<InputEventPoints> points = ReadRecording(_filename);
  if (!points) {
    Platform::Log::Warning("CreativeTracker on '" + gameObject().name() + "': no readable recording \"" + _filename +
                           "\"; playback stays off");
    return;
  }
  // Both readers share this one immutable map. _playing is set only after they have it, so
  // OnDestroy clears them only if this tracker installed a recording.
  _points = std::make_shared<const InputEventPoints>(std::move(*points));
  CreativeInput::SetData(_points);
  CreativeJoystickAdapter::SetData(_points);
  _playing = true;
}

void CreativeTracker::Update() {
  if (!write) return;
  const Platform::Input& input = GetWorld().GetInput();
  for (int index = 0; index < Platform::kKeyCount; ++index) {
    const auto key = static_cast<Platform::Key>(index);
    if (input.GetKeyDown(key)) _keyCodes.push_back(Platform::KeyCode(key));
  }
  const auto frame = static_cast<std::int32_t>(GetWorld().GetTime().frameCount());
  // RealDirection bypasses any installed recording, so what gets recorded is the live stick and
  // not a replayed direction.
  const Platform::Vector2 direction = joystick ? joystick->RealDirection() : Platform::Vector2{0.0f};
  InputEventPoint point(frame, direction);
  if (!_keyCodes.empty()) {
    point.keyCodes = std::move(_keyCodes);
    // A moved-from vector has unspecified contents; clearing it makes sure the next frame starts
    // without old keys.
    _keyCodes.clear();
  }
  _eventPoints.Append(point);
  if (GetWorld().GetTime().time() + TimeSlack >= _nextSaveTime) {
    // The due time moves on from the previous due time, not from now: a write at 10.02 s makes the
    // next one due at 20 s, so lateness does not add up.
    _nextSaveTime += SaveInterval;
    SaveRecording();
  }
}

void CreativeTracker::SaveRecording() {
  try {
    Basic::FileSystemIO::Save(_eventPoints, Folder, _filename);
  } catch (const std::exception& error) {
    // The recording stays in memory; the next write tries again.
    Platform::Log::Error("CreativeTracker on '" + gameObject().name() + "': cannot write the recording: " + error.what());
  }
}

void CreativeTracker::OnDestroy() {
  // The name is still empty if Start has not run, and then there is nothing to write to.
  if (write && !_filename.empty()) SaveRecording();
  if (_playing) {
    CreativeInput::Clear();
    CreativeJoystickAdapter::Clear();
    _playing = false;
  }
}

}  // namespace Lumora::CreativeTracker
