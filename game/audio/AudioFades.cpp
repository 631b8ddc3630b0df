/*
 * Fades music as coroutines that change the source's volume a little, then suspend until the next
 * frame. Since the source may be destroyed during a suspension, the reference is tested again
 * after each one.
 */
#include "game/audio/AudioFades.h"

#include <algorithm>

#include "platform/core/World.h"

namespace GAME::Audio {

namespace {

// Volume change of one frame for a fade of that length from or to volume.
float FadeStep(const Platform::AudioSource& source, float volume, float fadeTime) {
  if (fadeTime <= 0.0f) return volume;  // no fade: all at once
  // For example, volume 0.8 over 0.5 s at 0.1 s per frame gives 0.16, so silence takes five
  // frames.
  return volume * source.GetWorld().GetTime().deltaTime() / fadeTime;
}

}  // namespace

// The group is taken by value because the coroutine outlives the call and reads it frames later.
Platform::Sequence AudioFades::MusicFadeIn(Platform::Ref<Platform::AudioSource> audioSource, MusicGroup audioGroup,
                                           float fadeTime, int clipId) {
  if (!audioSource) co_return;
  if (audioSource->isPlaying()) {
    // Kept fixed for an even fade; steps based on the falling volume would shrink and never quite
    // reach zero.
    const float startVolume = audioSource->volume;
    while (audioSource && audioSource->volume > 0.0f) {
      audioSource->SetVolume(audioSource->volume - FadeStep(*audioSource, startVolume, fadeTime));
      co_await Platform::NextFrame{};
    }
    if (!audioSource) co_return;
    audioSource->Stop();
  }
  audioSource->SetVolume(0.0f);
  // An id outside the group leaves the source without a clip.
  const bool known = clipId >= 0 && clipId < static_cast<int>(audioGroup.clips.size());
  audioSource->clip = known ? audioGroup.clips[static_cast<std::size_t>(clipId)] : nullptr;
  audioSource->Play();

  const float goal = std::clamp(audioGroup.volume, 0.0f, 1.0f);
  while (audioSource && audioSource->volume < goal) {
    // Capped at the goal so that a long frame cannot overshoot the group's volume.
    audioSource->SetVolume(std::min(goal, audioSource->volume + FadeStep(*audioSource, goal, fadeTime)));
    co_await Platform::NextFrame{};
  }
}

Platform::Sequence AudioFades::MusicFadeOut(Platform::Ref<Platform::AudioSource> audioSource, float fadeTime) {
  if (!audioSource) co_return;
  const float startVolume = audioSource->volume;
  while (audioSource && audioSource->volume > 0.0f) {
    audioSource->SetVolume(audioSource->volume - FadeStep(*audioSource, startVolume, fadeTime));
    co_await Platform::NextFrame{};
  }
  if (audioSource) audioSource->Stop();
}

}  // namespace GAME::Audio
