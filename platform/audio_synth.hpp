// The synthesiser: a preset rendered to PCM, and PCM as a RIFF WAVE image for a mixer of another format.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.hpp"
#include "platform/audio_presets.hpp"

namespace cinder::synth {

std::unique_ptr<Pcm> render(const SoundPreset& preset);

// A RIFF WAVE image of the PCM, which the mixer converts to its device format as it loads it.
std::vector<uint8_t> wav_image(const Pcm& pcm);

}  // namespace cinder::synth
