#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Platform {

// A particle effect's state: playing or not, for how long. The window draws
// the pieces ParticleBurst computes from it; headless runs keep only the state.
class ParticleEffect : public Component {
 public:
  float duration = 1.0f;   // [s] one burst, or while looping the life of each piece
  bool loop = false;       // plays until stopped
  bool playOnAwake = false;
  Color color{1.0f, 0.85f, 0.2f, 1.0f};
  int count = 20;          // pieces of one burst, or alive at once while looping [limit: 0 … 256]
  float size = 0.18f;      // edge of a piece [units]
  float spread = 1.5f;     // [units] how far the pieces fly out and rise

  void Play();
  void Stop() { _playing = false; }
  bool isPlaying() const { return _playing; }
  // Seconds since the last Play.
  float time() const { return _time; }
  int playCount() const { return _playCount; }

  void Awake() override;
  void Update() override;

  static void Describe(ComponentFields<ParticleEffect>& fields);

 private:
  bool _playing = false;
  float _time = 0.0f;
  int _playCount = 0;
};

}  // namespace Platform
