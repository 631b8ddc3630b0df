#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform::AudioSynth {

// The samples of a clip: mono, sampleRate per second [> 0], each in −1 … 1
// (voices are summed, then limited). The same clip always gives the same
// samples, noise included.
std::vector<float> Render(const AudioClip& clip, int sampleRate);

}  // namespace Platform::AudioSynth
