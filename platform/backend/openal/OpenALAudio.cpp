/*
 * Keeps an OpenAL source for each AudioSource found in the world and brings it in line with that
 * source's state. Update looks up the voice, stamps it with the current update number, mirrors the
 * play state, gain and pitch onto it, and at the end drops the voices left without a fresh stamp.
 * Sound data takes a second path: a clip is rendered to 16-bit samples when first started, and its
 * buffer is reused from then on. Without a device Update returns at once.
 */
#include "platform/backend/openal/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/backend/openal/LibraryChatter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Platform {

namespace {

constexpr int kSampleRate = 44100;  // [Hz] of the synthesised clips

struct Buffer {
  AudioClipPtr clip;  // kept, so the address stays this clip's
  ALuint name = 0;
  bool empty = true;
};

struct Voice {
  Ref<const AudioSource> owner;  // the entry is dropped once the source is gone
  ALuint name = 0;
  std::int64_t playCount = -1;  // the Play it mirrors; −1 while stopped
  std::uint64_t seen = 0;      // the last update that found the source
};

}  // namespace

struct OpenALAudio::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<const AudioSource*, Voice> voices;
  std::uint64_t updates = 0;

  Impl() {
    {
      const LibraryChatter quiet;
      device = alcOpenDevice(nullptr);
    }
    if (!device) {
      Log::Warning("No sound device (OpenAL Soft could not open one): the game plays silently");
      return;
    }
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
      Log::Warning("OpenAL Soft could not start on the sound device: the game plays silently");
      if (context) alcDestroyContext(context);
      alcCloseDevice(device);
      context = nullptr;
      device = nullptr;
    }
  }

  ~Impl() {
    if (!device) return;
    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still
    // holds.
    for (auto& [source, voice] : voices) {
      alSourceStop(voice.name);
      alDeleteSources(1, &voice.name);
    }
    for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    const LibraryChatter quiet;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }

  const Buffer& BufferOf(const AudioClipPtr& clip) {
    Buffer& buffer = buffers[clip.get()];
    if (buffer.name != 0) return buffer;
    buffer.clip = clip;
    alGenBuffers(1, &buffer.name);
    const std::vector<float> samples = AudioSynth::Render(*clip, kSampleRate);
    std::vector<std::int16_t> pcm(samples.size());
    // Full scale maps to ±32767, and lround rounds halves away from zero: 0.5 becomes 16383.5 and
    // then 16384.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float sample) { return static_cast<std::int16_t>(std::lround(sample * 32767.0f)); });
    buffer.empty = pcm.empty();
    if (!buffer.empty) {
      alBufferData(buffer.name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                   kSampleRate);
    }
    return buffer;
  }

  // The map is keyed by address, so the owner reference tells whether an entry still belongs to
  // the same object. If it does not, the OpenAL source is reused and the play count reset, so that
  // the next Mirror starts afresh.
  Voice& VoiceOf(const AudioSource& source) {
    Voice& voice = voices[&source];
    if (voice.name != 0 && voice.owner.Get() == &source) return voice;
    if (voice.name == 0) {
      alGenSources(1, &voice.name);
      // Every sound is heard as it is, wherever its object stands.
      alSourcei(voice.name, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(voice.name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    } else {
      alSourceStop(voice.name);  // a new source at the address of a dead one
    }
    voice.owner = Ref<const AudioSource>(&source);
    voice.playCount = -1;
    return voice;
  }

  // Play counts decide when to start: with the voice at −1 and the source at 1 the clip starts, a
  // further Play makes it 2 and restarts it, and equal counts leave it running. Gain and pitch are
  // passed on at every update while playing, but loop is read only at a start.
  void Mirror(const AudioSource& source, Voice& voice) {
    if (!source.isPlaying() || !source.clip) {
      if (voice.playCount >= 0) alSourceStop(voice.name);
      voice.playCount = -1;
      return;
    }
    alSourcef(voice.name, AL_GAIN, source.volume);
    alSourcef(voice.name, AL_PITCH, source.pitch);
    if (voice.playCount == source.playCount()) return;
    voice.playCount = source.playCount();
    alSourceStop(voice.name);
    const Buffer& buffer = BufferOf(source.clip);
    // The count is already stored, so an empty clip is not tried again until the next Play.
    if (buffer.empty) return;
    alSourcei(voice.name, AL_BUFFER, static_cast<ALint>(buffer.name));
    alSourcei(voice.name, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    // A voice that joins a clip already under way starts at the source's position rather than at
    // zero.
    alSourcef(voice.name, AL_SEC_OFFSET, source.time());
    alSourcePlay(voice.name);
  }

  void DropUnseen() {
    for (auto it = voices.begin(); it != voices.end();) {
      if (it->second.seen == updates) {
        ++it;
        continue;
      }
      alSourceStop(it->second.name);
      alDeleteSources(1, &it->second.name);
      it = voices.erase(it);
    }
  }
};

OpenALAudio::OpenALAudio() : _impl(std::make_unique<Impl>()) {}

OpenALAudio::~OpenALAudio() = default;

bool OpenALAudio::open() const { return _impl->device != nullptr; }

void OpenALAudio::Update(const World& world) {
  if (!open()) return;
  ++_impl->updates;
  const AudioMixer* mixer = world.FindObjectOfType<AudioMixer>();
  alListenerf(AL_GAIN, mixer ? mixer->MasterGain() : 1.0f);
  for (const AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
    Voice& voice = _impl->VoiceOf(*source);
    voice.seen = _impl->updates;
    _impl->Mirror(*source, voice);
  }
  // Sources destroyed or on inactive objects fall silent.
  _impl->DropUnseen();
}

}  // namespace Platform
