#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/audio/AudioGroup.h"
#include "game/audio/MusicClip.h"
#include "game/audio/MusicGroup.h"
#include "game/audio/SoundClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GAME::Audio {

// The one way the game plays sounds, a service of the scene container
// (inject it as Ref<AudioManager>). A sound is asked for by name; one of its
// group's recordings plays on a pool of sources:
//   - a quick sound always takes source 0, cutting off what it played;
//   - a long sound takes the first idle source from 1 up, or source 0 when
//     all of them play.
// Without randomisation a sound plays at pitch 1 and at 0.9 of its group's
// volume. Music has its own source and changes tracks with a fade.
class AudioManager : public Platform::Component {
 public:
  enum class AudioSpace : std::int32_t { General = 0 };

  std::vector<AudioGroup> audioGroups;   // one per sound name at most
  std::vector<MusicGroup> musicGroups;   // one per music name at most
  std::vector<Platform::Ref<Platform::AudioSource>> generalSources;  // the pool of General, at least one
  Platform::Ref<Platform::AudioSource> musicSource;

  void PlayQuickSound(SoundClip clip, AudioSpace space = AudioSpace::General);
  void PlayLongSound(SoundClip clip, AudioSpace space = AudioSpace::General);
  // In General; pitch 0.9 … 1.25 and volume 0.8 … 1.0 of the group's when asked.
  void PlayQuickSound(SoundClip clip, bool randomizePitch, bool randomizeVolume);
  void PlayLongSound(SoundClip clip, bool randomizePitch, bool randomizeVolume);
  // Fades the music source over to a track of the group (0.5 s out, 0.5 s in).
  void PlayMusic(MusicClip clip);
  // Fades the playing music out over 0.5 s and stops it; instantly has no effect.
  void StopMusic(bool instantly);

  void Awake() override;

  static void Describe(Platform::ComponentFields<AudioManager>& fields);

 private:
  static constexpr float MUSIC_FADE_TIME = 0.5f;  // [s] each way
  static constexpr float PLAIN_VOLUME = 0.9f;     // share of the group volume without randomisation

  // sourceId >= 0 plays on that source; −1 on the first idle one from 1 up.
  void PlaySound(SoundClip clip, AudioSpace space, int sourceId, bool randomizePitch, bool randomizeVolume);
  Platform::AudioSource* GetAudioSource(AudioSpace space, int sourceId);
  // The pool of the space; none for a space without sources.
  const std::vector<Platform::Ref<Platform::AudioSource>>* GetSources(AudioSpace space) const;
  const AudioGroup* GetAudioGroup(SoundClip clip) const;
  const MusicGroup* GetMusicGroup(MusicClip clip) const;

  std::unordered_map<SoundClip, AudioGroup> _clipGroups;
  std::unordered_map<MusicClip, MusicGroup> _musicClipGroups;
  bool _emptyPoolReported = false;
};

}  // namespace GAME::Audio
