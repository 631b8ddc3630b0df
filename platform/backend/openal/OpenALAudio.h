#pragma once
// The sound backend's one public header: no OpenAL types.

#include <memory>

namespace Platform {

class World;

// Plays a world's audio sources through OpenAL Soft. The platform's
// AudioSource state decides what plays (clip, start, loop, pitch, volume);
// this mirrors it once per frame onto OpenAL sources and sets the listener
// gain from the scene's AudioMixer. Clips are synthesised the first time a
// source plays them and kept for the life of the device.
//
// Without a sound device it writes one warning and stays silent; the game
// plays on. One per process.
class OpenALAudio {
 public:
  OpenALAudio();
  ~OpenALAudio();
  OpenALAudio(const OpenALAudio&) = delete;
  OpenALAudio& operator=(const OpenALAudio&) = delete;

  // Call after every world step; the world must outlive this call only.
  void Update(const World& world);
  // Whether a device is open.
  bool open() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
