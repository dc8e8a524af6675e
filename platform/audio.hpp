// Synthesised sounds: presets read from sounds.json, rendered to PCM the first time they are needed, and a
// playing state kept by the game's own clock (steps): exact and deterministic with or without a device.
//
// Preset format (one JSON object, sound name -> preset):
//   sound:  "duration" (seconds, required), "volume" (default 1), "seamless" (true: rendered to loop without
//           a seam), "tempo" (beats a minute for note parts), and either "parts": [part, ...] or the fields
//           of a single part written inline.
//   part:   "wave": sine | square | saw | triangle | noise (required)
//           "freq" Hz (required for a tone without notes; for noise, optional: the rate of new random values,
//           which gives a darker, rumbling noise), "freq_end" Hz (exponential sweep over the part),
//           "duty" (square, default 0.5), "volume" (default 1), "pan" (-1 left .. 1 right, default 0),
//           "start" and "duration" seconds (default: from 0 to the end of the sound),
//           "envelope": [attack, decay, sustain level, release] (seconds, level 0..1),
//           "filter": {"type": lowpass | highpass | bandpass, "cutoff" Hz, "cutoff_end" Hz, "q",
//                      "lfo_rate" Hz, "lfo_depth" octaves},
//           "vibrato": [rate Hz, depth semitones], "tremolo": [rate Hz, depth 0..1], "seed" (noise),
//           "notes": "A4:1 C5:0.5 r:0.5 A3+C4+E4:4" (note or chord or rest, then beats, default 1),
//           "repeat" (times the notes are played), "tempo".
//   A part's envelope spans its duration (the release ends with it); a note's envelope holds for the note's
//   beats and its release rings on after them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace cinder {

inline constexpr int audio_rate = 44100;
inline constexpr int audio_channels = 2;   // interleaved left, right
inline constexpr int mixer_channels = 32;  // copies that can sound at once
inline constexpr int audio_steps_per_second = 30;
// A sound whose samples take more than this (the music, the long loops) is rendered when it is first played,
// never ahead, and with a device its samples are let go once it has been silent for long_sound_keep_steps.
inline constexpr size_t long_sound_bytes = size_t(1) << 20;
inline constexpr uint64_t long_sound_keep_steps = 10 * audio_steps_per_second;

// 16-bit samples in one block of their own, which a render first fills with its mix in floats and then cuts
// down to the samples made over it, so a long sound never holds its mix and its samples at once. A large
// block is mapped from the system on its own, so letting it go returns it at once and leaves malloc's
// thresholds as they were.
class Samples {
public:
    Samples() = default;
    Samples(Samples&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)),
          size_(std::exchange(o.size_, 0)),
          mapped_(std::exchange(o.mapped_, 0)) {}
    Samples& operator=(Samples&& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(mapped_, o.mapped_);
        return *this;
    }
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;
    ~Samples() { release(); }

    // `floats` zeroed floats to mix into (null when they cannot be had); finish() turns them into samples.
    float* mix(size_t floats);
    // Writes the first `count` floats of the mix, times `gain`, as rounded samples over its front and gives
    // back the rest of the block.
    void finish(size_t count, double gain);

    const int16_t* data() const { return static_cast<const int16_t*>(data_); }
    size_t size() const { return size_; }
    const int16_t* begin() const { return data(); }
    const int16_t* end() const { return data() + size_; }
    int16_t operator[](size_t i) const { return data()[i]; }
    bool operator==(const Samples& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    void release();

    void* data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;  // bytes mapped for the block; 0 when it came from malloc
};

struct Pcm {
    Samples samples;  // interleaved, audio_channels per frame, at audio_rate
    size_t frames() const { return samples.size() / audio_channels; }
};

struct SoundPreset;  // the parsed preset, private to the audio units (audio_presets.hpp)

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Replaces the presets with those of the file (and stops what plays). On failure nothing changes and
    // *error names the file and the sound entry at fault.
    bool load_presets(const std::filesystem::path& json, std::string* error);

    // real = false: no device (headless). real = true: opens the mixer, or stays without a device (one
    // debug line) when that fails.
    void open_device(bool real);
    bool device_open() const { return device_open_; }

    // Starts a copy, which plays for ceil(duration * 30) steps from this step on, or until stopped when
    // looping. When every channel is busy the oldest copy that is not looping is cut. An unknown name plays
    // nothing and is logged once.
    void play(const std::string& name, bool loop = false);
    void stop(const std::string& name);              // every playing copy
    bool is_playing(const std::string& name) const;  // any copy
    void stop_all();
    void advance_step();  // once per game step

    std::vector<std::string> take_played();  // names played since the last take, in order
    // Whether play() keeps the names for take_played (on by default); the window game, which never takes
    // them, turns it off so that they do not pile up over a long session.
    void record_played(bool on) { record_played_ = on; }

    bool has(const std::string& name) const;
    double duration_seconds(const std::string& name) const;  // 0 for an unknown name
    std::vector<std::string> names() const;                  // sorted

    // The rendered sound, rendered now if it was not yet; nullptr for an unknown name. Valid until the next
    // load_presets, or with a device, for a long sound, until it is let go. A sound the worker is rendering
    // is waited for; one still queued is taken back and rendered now.
    const Pcm* pcm(const std::string& name);

    // Queues sounds to be rendered on a worker thread, in the order given, and returns at once; a long sound
    // is left for its first play, which queues it first. Until a queued sound is ready, play() counts its
    // copy as playing and records it as played, as always, and the device starts it as soon as it is ready (a
    // request moves it to the front of the queue).
    void render_in_background(const std::vector<std::string>& names);
    bool ready(const std::string& name);  // rendered
    bool rendering();                     // the worker has a sound queued or in progress
    size_t held_bytes() const;            // the samples of every rendered sound held

private:
    struct Sound {
        std::shared_ptr<const SoundPreset> preset;
        double duration = 0;
        std::unique_ptr<Pcm> pcm;
        Mix_Chunk* chunk = nullptr;
        bool long_sound = false;  // over long_sound_bytes
        uint64_t heard = 0;       // the last step a copy of it played or its samples arrived
    };
    struct Copy {
        std::string name;
        uint64_t end = 0;  // first step at which it no longer plays; unused when looping
        bool loop = false;
        int channel = 0;
        bool waiting = false;  // the device starts it when the worker has rendered the sound
    };
    struct Worker;

    Mix_Chunk* chunk_for(Sound& sound, const std::string& name);
    void halt(const Copy& copy);
    void close_device();
    void collect();  // takes what the worker has rendered, and starts the copies that waited for it
    void let_go_silent_long_sounds();

    std::map<std::string, Sound> sounds_;
    std::vector<Copy> copies_;  // oldest first
    std::vector<std::string> played_;
    bool record_played_ = true;
    std::set<std::string> logged_;
    uint64_t step_ = 0;
    bool device_open_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace cinder
