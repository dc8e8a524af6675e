// The sound presets as read from sounds.json (the format is in audio.hpp): what the synthesiser renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cinder {

namespace synth {

inline constexpr double max_duration = 600;  // seconds; longer than any sound the game needs
inline constexpr size_t max_tones = 8;       // notes in one chord

enum class Wave { sine, square, saw, triangle, noise };
enum class FilterKind { lowpass, highpass, bandpass };

struct Envelope {
    double attack = 0.002, decay = 0, sustain = 1, release = 0.01;
};

struct Filter {
    FilterKind kind = FilterKind::lowpass;
    double cutoff = 1000, cutoff_end = 1000, q = 0.7071;
    double lfo_rate = 0, lfo_depth = 0;
};

struct Note {
    std::vector<double> freqs;  // empty for a rest
    double beats = 1;
};

struct Part {
    Wave wave = Wave::sine;
    double freq = 0, freq_end = 0;  // freq 0 on noise: white noise
    double duty = 0.5, volume = 1, pan = 0, start = 0, duration = 0;
    Envelope envelope;
    std::optional<Filter> filter;
    double vibrato_rate = 0, vibrato_depth = 0, tremolo_rate = 0, tremolo_depth = 0;
    uint32_t seed = 1;
    std::vector<Note> notes;
    int repeat = 1;
    double tempo = 120;
};

}  // namespace synth

struct SoundPreset {
    double duration = 0, volume = 1;
    bool seamless = false;
    std::vector<synth::Part> parts;
};

namespace synth {

// The presets of a sounds file, by name. On failure nothing is given and *error names the file and the sound
// entry at fault.
bool read_presets(const std::filesystem::path& file,
                  std::map<std::string, std::shared_ptr<const SoundPreset>>& out, std::string* error);

}  // namespace synth

}  // namespace cinder
