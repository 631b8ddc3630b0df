/*
 * Turns requests for a named sound or piece of music into playback on the scene's audio sources.
 * Awake builds lookup maps from the configured groups, and the public sound methods all end in
 * PlaySound, which finds a source and a group, picks a recording and starts it. Music takes a
 * separate path: PlayMusic and StopMusic replace whatever fade is running with a new sequence from
 * AudioFades. A request that finds no group, recording or source is dropped without interrupting
 * what already plays.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "game/audio/AudioFades.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Audio {

namespace {
const Platform::ComponentRegistration<AudioManager> registration("AudioManager");

constexpr float MIN_RANDOM_PITCH = 0.9f;
constexpr float MAX_RANDOM_PITCH = 1.25f;
constexpr float MIN_RANDOM_VOLUME = 0.8f;
constexpr float MAX_RANDOM_VOLUME = 1.0f;

template <class Enum, class Group>
void Index(const std::vector<Group>& groups, std::unordered_map<Enum, Group>& index, const Platform::Component& owner) {
  index.clear();
  for (const Group& group : groups) {
    // emplace leaves an existing entry untouched, which is why the first group wins. The map holds
    // copies, so later changes to the scene lists have no effect until the index is rebuilt.
    if (!index.emplace(group.clipType, group).second) {
      Platform::Log::ComponentError(owner, std::string(Platform::EnumName(group.clipType)) +
                                               " has more than one group, the first one plays",
                                    "keep one group per clip in the scene");
    }
  }
}

// A recording of the group: the only one, or one at random.
Platform::AudioClipPtr PickClip(const std::vector<Platform::AudioClipPtr>& clips, Platform::Random& random) {
  if (clips.empty()) return nullptr;
  if (clips.size() == 1) return clips.front();
  // Passing the size as the upper bound relies on Range excluding it.
  return clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void AudioManager::Describe(Platform::ComponentFields<AudioManager>& fields) {
  fields.Field("audioGroups", &AudioManager::audioGroups)
      .Field("musicGroups", &AudioManager::musicGroups)
      .Field("generalSources", &AudioManager::generalSources)
      .Field("musicSource", &AudioManager::musicSource);
}

// Until this has run both maps are empty, and requests for sounds or music do nothing.
void AudioManager::Awake() {
  Index(audioGroups, _clipGroups, *this);
  Index(musicGroups, _musicClipGroups, *this);
}

void AudioManager::PlayQuickSound(SoundClip clip, AudioSpace space) { PlaySound(clip, space, 0, false, false); }

void AudioManager::PlayLongSound(SoundClip clip, AudioSpace space) { PlaySound(clip, space, -1, false, false); }

void AudioManager::PlayQuickSound(SoundClip clip, bool randomizePitch, bool randomizeVolume) {
  PlaySound(clip, AudioSpace::General, 0, randomizePitch, randomizeVolume);
}

void AudioManager::PlayLongSound(SoundClip clip, bool randomizePitch, bool randomizeVolume) {
  PlaySound(clip, AudioSpace::General, -1, randomizePitch, randomizeVolume);
}

void AudioManager::PlaySound(SoundClip clip, AudioSpace space, int sourceId, bool randomizePitch,
                             bool randomizeVolume) {
  Platform::AudioSource* source = GetAudioSource(space, sourceId);
  const AudioGroup* group = GetAudioGroup(clip);
  // Also covers an unknown sound, so nothing on the source changes unless there is something to
  // play.
  if (!source || !group) return;
  Platform::Random& random = GetWorld().GetRandom();
  const Platform::AudioClipPtr recording = PickClip(group->clips, random);
  if (!recording) return;
  const float pitch = randomizePitch ? random.Range(MIN_RANDOM_PITCH, MAX_RANDOM_PITCH) : 1.0f;
  // With a group volume of 0.5, a plain sound plays at 0.45 and a randomised one between 0.4 and
  // 0.5.
  const float share = randomizeVolume ? random.Range(MIN_RANDOM_VOLUME, MAX_RANDOM_VOLUME) : PLAIN_VOLUME;
  source->clip = recording;
  // Pitch and volume are set on every play because sources are reused and would otherwise keep the
  // previous sound's values.
  source->SetPitch(pitch);
  source->SetVolume(group->volume * share);
  source->Play();
}

Platform::AudioSource* AudioManager::GetAudioSource(AudioSpace space, int sourceId) {
  const auto* sources = GetSources(space);
  if (!sources) return nullptr;
  if (sources->empty()) {
    // Reported once only, or every sound request would repeat the error.
    if (!_emptyPoolReported) {
      _emptyPoolReported = true;
      Platform::Log::ComponentError(*this, "Sounds are silent", "set generalSources in the scene");
    }
    return nullptr;
  }
  if (sourceId >= 0) {
    // An id past the end of the pool yields no source rather than falling back to another one.
    return static_cast<std::size_t>(sourceId) < sources->size() ? (*sources)[static_cast<std::size_t>(sourceId)].Get()
                                                                 : nullptr;
  }
  // Skips source 0, which quick sounds use, and passes over empty references. With a pool of one
  // the loop never runs and long sounds share source 0.
  for (std::size_t i = 1; i < sources->size(); ++i) {
    Platform::AudioSource* candidate = (*sources)[i].Get();
    if (candidate && !candidate->isPlaying()) return candidate;
  }
  return sources->front().Get();
}

const std::vector<Platform::Ref<Platform::AudioSource>>* AudioManager::GetSources(AudioSpace space) const {
  return space == AudioSpace::General ? &generalSources : nullptr;
}

// The pointer leads into the map, so it is good only until Awake rebuilds the index.
const AudioGroup* AudioManager::GetAudioGroup(SoundClip clip) const {
  const auto found = _clipGroups.find(clip);
  return found == _clipGroups.end() ? nullptr : &found->second;
}

const MusicGroup* AudioManager::GetMusicGroup(MusicClip clip) const {
  const auto found = _musicClipGroups.find(clip);
  return found == _musicClipGroups.end() ? nullptr : &found->second;
}

void AudioManager::PlayMusic(MusicClip clip) {
  const MusicGroup* group = GetMusicGroup(clip);
  // Returns before any fade is stopped, so asking for missing music leaves the current track
  // alone.
  if (!group || group->clips.empty()) return;
  const int track = group->clips.size() == 1
                        ? 0
                        : GetWorld().GetRandom().Range(0, static_cast<int>(group->clips.size()));
  // The fades are this component's only sequences: at most one runs.
  StopAllSequences();
  // If a fade was cut short, the new one starts from the volume reached at that moment.
  StartSequence(AudioFades::MusicFadeIn(musicSource, *group, MUSIC_FADE_TIME, track));
}

void AudioManager::StopMusic(bool /*instantly*/) {
  if (!musicSource || !musicSource->isPlaying()) return;
  // Also cancels a track change still fading out the old music, so the new track does not start.
  StopAllSequences();
  StartSequence(AudioFades::MusicFadeOut(musicSource, MUSIC_FADE_TIME));
}

}  // namespace GAME::Audio
