#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Platform {

// A sound source: the clip it plays, whether it plays, for how long, at
// which pitch and volume. Playing follows game time: a clip that is not
// looped stops once its length (divided by the pitch) has passed, so headless
// runs know what sounds without any device. The window backend plays the
// sources it finds through the scene's AudioMixer.
//
// Like a player expects of a muted speaker, a disabled source is silent: it
// stops when disabled, and Play on it does nothing.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool playOnAwake = false;  // plays whenever the source becomes enabled and active
  bool loop = false;
  float volume = 1.0f;  // [0 … 1]
  float pitch = 1.0f;   // [0.01 … 3] speed factor; 2 plays an octave higher, twice as fast

  // Plays clip from its start, restarting it when it plays already.
  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  // [s] position in the clip.
  float time() const { return _time; }
  // Number of Play calls that started the clip (the backend restarts on a change).
  std::int64_t playCount() const { return _playCount; }
  void SetVolume(float value);
  void SetPitch(float value);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(ComponentFields<AudioSource>& fields);

 private:
  bool _playing = false;
  float _time = 0.0f;
  std::int64_t _playCount = 0;
  std::int64_t _playFrame = -1;  // the frame of the last Play: time starts counting after it
};

}  // namespace Platform
