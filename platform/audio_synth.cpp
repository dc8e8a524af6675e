/*
 * Renders a SoundPreset into samples and can wrap finished samples as a WAV image. render sizes a
 * float buffer, render_part turns each part into one voice or a voice per note, and render_voice
 * adds each voice into that shared buffer. Within a voice the order is oscillator, filter,
 * envelope with tremolo, then pan. Once all parts are in, render closes the loop or fades the
 * tail, and only then calls finish. The code relies on ranges checked when presets are read, such
 * as a nonzero seed and at most max_tones in a chord.
 */
#include "platform/audio_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace cinder::synth {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double seam_fade = 1.0;         // seconds of crossfade that close a seamless loop
constexpr double end_fade = 0.003;        // seconds; a cut tail ends without a click
constexpr int filter_update_frames = 16;  // modulation and a moving filter update this often

// Xorshift generator: the same seed gives the same noise on every run. State must not be 0, since
// shifts and XORs of 0 stay 0.
struct Rng {
    uint32_t state;
    double next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state * (2.0 / 4294967296.0) - 1.0;
    }
};

// Correction that rounds off a jump at phase 0 over one sample to either side, which cuts
// aliasing. t is the phase from 0 to 1 and dt its step per frame. It runs from 0 up to 1 before
// the wrap and from -1 back to 0 after it.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Topology-preserving state-variable filter: stable while its cutoff moves.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    // Must run before the first run call, as the coefficients start at 0. It leaves ic1 and ic2
    // alone, so retuning in mid-voice does not break the signal.
    void tune(double cutoff, double q) {
        // The tangent shoots up as the cutoff nears half the sample rate, so it is held below
        // that. An LFO can ask for far more: 20000 Hz raised by 8 octaves is 5120000 Hz.
        double g = std::tan(pi * std::clamp(cutoff, 10.0, audio_rate * 0.45) / audio_rate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double run(double v0, FilterKind kind) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::lowpass:
                return v2;
            case FilterKind::highpass:
                return v0 - k * v1 - v2;
            case FilterKind::bandpass:
                return k * v1;  // unity gain at the centre
        }
        return v2;
    }
};

double shaped(double x) { return x * x * x; }  // decays fall fast, then tail off

// Envelope level at time t of a voice whose release starts at gate.
double envelope_at(const Envelope& e, double t, double gate) {
    auto before_release = [&](double u) {
        // The strict comparisons mean a stage of zero length is skipped before its division.
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return e.sustain + (1 - e.sustain) * shaped(1 - u / e.decay);
        return e.sustain;
    };
    if (t < gate) return before_release(t);
    if (e.release <= 0) return 0;
    double x = (t - gate) / e.release;
    // The release starts from the level reached at the gate, not from sustain. With attack 0.1 and
    // gate 0.05 it falls from 0.5, and halfway through stands at 0.5 * 0.125.
    return x >= 1 ? 0 : before_release(gate) * shaped(1 - x);
}

// One sounding of a part. freqs is borrowed from the Part or Note, which must outlive the voice.
struct Voice {
    double start = 0;               // seconds into the sound
    double length = 0;              // seconds it sounds, release included
    double gate = 0;                // seconds after start at which the release begins
    const double* freqs = nullptr;  // one tone, or the tones of a chord, which share envelope and filter
    size_t tones = 0;
    double sweep_to = 1;  // the frequencies' ratio at the end of the voice
    uint32_t seed = 1;
};

constexpr int sine_table_size = 4096;

// Linear interpolation in a table built on first use. Phase must be at least 0 and below 1; the
// extra last entry lets i + 1 stay in range when i is 4095.
double table_sine(double phase) {
    static const std::array<double, sine_table_size + 1> table = [] {
        std::array<double, sine_table_size + 1> t{};
        for (int i = 0; i <= sine_table_size; ++i) t[i] = std::sin(2 * pi * i / sine_table_size);
        return t;
    }();
    const double x = phase * sine_table_size;
    const int i = static_cast<int>(x);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
}

template <Wave W>
double oscillate(double phase, double inc, double duty) {
    if constexpr (W == Wave::sine) {
        return table_sine(phase);
    } else if constexpr (W == Wave::square) {
        // Shifts the phase so that the falling edge at duty lands on 0, where poly_blep expects a
        // jump. The rising edge is added and the falling one subtracted.
        double shifted = phase + 1 - duty;
        if (shifted >= 1) shifted -= 1;
        return (phase < duty ? 1.0 : -1.0) + poly_blep(phase, inc) - poly_blep(shifted, inc);
    } else if constexpr (W == Wave::saw) {
        return 2 * phase - 1 - poly_blep(phase, inc);
    } else {
        // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it needs
        // no poly_blep.
        return 1 - 4 * std::abs(phase - 0.5);
    }
}

// Adds one voice of a part into the interleaved float buffer. Modulation, sweeps and the filter's tuning
// change once a block of frames (0.36 ms), the envelope runs straight across a block, oscillators every
// frame.
template <Wave W>
void render_voice(const Part& p, const Voice& v, float* out, size_t frames) {
    const size_t first = static_cast<size_t>(std::llround(v.start * audio_rate));
    // Also keeps the unsigned frames - first below from wrapping.
    if (first >= frames) return;
    // The full length sets the pace of the sweeps, while count is what fits the buffer; a voice
    // cut short thus sweeps no faster. The minimum of 1 avoids a division by zero.
    const size_t whole = std::max<size_t>(1, static_cast<size_t>(std::ceil(v.length * audio_rate)));
    const size_t count = std::min(frames - first, whole);
    const double dt = 1.0 / audio_rate;
    // Factor per block, so pitch moves by equal intervals. From 440 to 880 Hz over 1600 frames
    // there are 100 blocks, each multiplying by 2^(1/100); after 50 the pitch is about 622 Hz.
    const double block_sweep = std::pow(v.sweep_to, double{filter_update_frames} / whole);
    // Panning only lowers the far side: pan 0 leaves both at full volume, pan 0.5 gives left 0.5
    // and right 1.
    const double left = std::min(1.0, 1 - p.pan) * p.volume, right = std::min(1.0, 1 + p.pan) * p.volume;
    const size_t tones = v.tones;
    std::array<double, max_tones> phase{}, base{};
    for (size_t k = 0; k < tones; ++k) base[k] = v.freqs[k] * dt;
    Rng rng{v.seed};
    double noise_now = rng.next(), noise_next = rng.next();
    // With a frequency, noise glides between random values drawn at that rate; without one, every
    // frame gets a fresh value.
    const bool held_noise = W == Wave::noise && tones > 0;
    Svf svf;
    double cutoff = 0, cutoff_sweep = 1;
    if (p.filter) {
        cutoff = p.filter->cutoff;
        cutoff_sweep =
            std::pow(p.filter->cutoff_end / p.filter->cutoff, double{filter_update_frames} / whole);
    }
    const bool filter_moves =
        p.filter && (p.filter->cutoff_end != p.filter->cutoff || p.filter->lfo_depth > 0);
    // An infinite gate makes envelope_at return the level before release, which is worked out once
    // here instead of in every block of the release.
    const double gate_level = envelope_at(p.envelope, v.gate, std::numeric_limits<double>::infinity());
    auto level_at = [&](double t) {
        if (t < v.gate) return envelope_at(p.envelope, t, v.gate);
        const double x = p.envelope.release > 0 ? (t - v.gate) / p.envelope.release : 1;
        return x >= 1 ? 0 : gate_level * shaped(1 - x);
    };
    float* dst = out + first * audio_channels;
    double ratio = 1, vibrato = 1, tremolo = 1;
    double level = level_at(0);
    std::array<double, filter_update_frames> wave{};
    for (size_t block = 0; block < count; block += filter_update_frames) {
        const size_t n = std::min<size_t>(filter_update_frames, count - block);
        const double t = block * dt;
        const double now = v.start + t;  // the sound's own time, so a seamless loop sees whole cycles
        if (p.vibrato_depth > 0) {
            // Depth is in semitones. Time counts from the start of the voice, so each note begins
            // in tune.
            vibrato = std::exp2(p.vibrato_depth / 12 * std::sin(2 * pi * p.vibrato_rate * t));
        }
        if (p.tremolo_depth > 0) {
            // Swings between 1 and 1 - depth, starting at full level at time 0 of the sound.
            tremolo = 1 - p.tremolo_depth * 0.5 * (1 - std::cos(2 * pi * p.tremolo_rate * now));
        }
        // Block 0 always tunes, even for a filter that stands still.
        if (p.filter && (block == 0 || filter_moves)) {
            double c = cutoff;
            if (p.filter->lfo_depth > 0) {
                // Depth is in octaves: with depth 1 a 1000 Hz cutoff swings from 500 to 2000 Hz.
                c *= std::exp2(p.filter->lfo_depth * std::sin(2 * pi * p.filter->lfo_rate * now));
            }
            svf.tune(c, p.filter->q);
            cutoff *= cutoff_sweep;
        }
        const double mod = ratio * vibrato;
        // Advanced after use, so the first block plays the unswept frequency.
        ratio *= block_sweep;
        if constexpr (W == Wave::noise) {
            if (held_noise) {
                const double inc = base[0] * mod;
                for (size_t j = 0; j < n; ++j) {
                    wave[j] = noise_now + (noise_next - noise_now) * phase[0];
                    phase[0] += inc;
                    if (phase[0] >= 1) {
                        phase[0] -= std::floor(phase[0]);
                        noise_now = noise_next, noise_next = rng.next();
                    }
                }
            } else {
                for (size_t j = 0; j < n; ++j) wave[j] = rng.next();
            }
        } else {
            wave.fill(0);
            for (size_t k = 0; k < tones; ++k) {
                const double inc = base[k] * mod;
                double ph = phase[k];
                for (size_t j = 0; j < n; ++j) {
                    wave[j] += oscillate<W>(ph, inc, p.duty);
                    ph += inc;
                    // floor rather than 1 is taken off because a step can exceed a whole cycle: 24
                    // semitones of vibrato lift 20000 Hz to 80000 Hz.
                    if (ph >= 1) ph -= std::floor(ph);
                }
                phase[k] = ph;
            }
        }
        // The envelope runs on a straight line across the block, which is finer than any of its stages need.
        const double level_end = level_at((block + n) * dt);
        const double level_step = (level_end - level) / n;
        float* frame = dst + block * audio_channels;
        for (size_t j = 0; j < n; ++j, frame += audio_channels) {
            double s = wave[j];
            // Filtering before the envelope lets the release fade the filter's ringing as well.
            if (p.filter) s = svf.run(s, p.filter->kind);
            s *= (level + level_step * j) * tremolo;
            frame[0] += static_cast<float>(s * left);
            frame[1] += static_cast<float>(s * right);
        }
        level = level_end;
    }
}

// Picks the wave once per voice, so the loops over frames carry no test for it.
void render_voice(const Part& p, const Voice& v, float* out, size_t frames) {
    switch (p.wave) {
        case Wave::sine:
            return render_voice<Wave::sine>(p, v, out, frames);
        case Wave::square:
            return render_voice<Wave::square>(p, v, out, frames);
        case Wave::saw:
            return render_voice<Wave::saw>(p, v, out, frames);
        case Wave::triangle:
            return render_voice<Wave::triangle>(p, v, out, frames);
        case Wave::noise:
            return render_voice<Wave::noise>(p, v, out, frames);
    }
}

// seam: seconds a seamless sound runs on past its end, so that its continuation can close the loop.
void render_part(const Part& p, double sound_duration, double seam, float* out, size_t frames) {
    if (p.notes.empty()) {
        const bool tone = p.freq > 0;
        Voice v;
        v.start = p.start;
        v.length = p.duration;
        // Here the release lies inside the duration: 1 s with a release of 0.2 s gives a gate at
        // 0.8 s. Notes below differ, their release follows the gate.
        v.gate = std::max(0.0, p.duration - p.envelope.release);
        v.freqs = &p.freq;
        v.tones = tone ? 1 : 0;
        v.sweep_to = tone ? p.freq_end / p.freq : 1;
        v.seed = p.seed;
        // The small tolerance absorbs rounding, since a default duration was itself computed as
        // sound duration minus start.
        if (seam > 0 && p.start + p.duration >= sound_duration - 1e-9) {
            v.length += seam;  // a bed that lasts to the end of a loop never releases
            v.gate = v.length;
        }
        render_voice(p, v, out, frames);
        return;
    }
    const double beat = 60.0 / p.tempo;
    double at = p.start;
    uint32_t seed = p.seed;
    for (int r = 0; r < p.repeat; ++r) {
        for (const Note& n : p.notes) {
            const double gate = n.beats * beat;
            if (!n.freqs.empty()) {
                // The release reaches into the next note's time, where the two add up. At tempo
                // 120 a beat is 0.5 s, so a two-beat note has its gate at 1 s.
                Voice v{at, gate + p.envelope.release, gate, n.freqs.data(), n.freqs.size(), 1, seed++};
                render_voice(p, v, out, frames);
            }
            // Moves on by the beats alone, for rests too, so releases do not delay the rhythm.
            at += gate;
        }
    }
}

}  // namespace

std::unique_ptr<Pcm> render(const SoundPreset& preset) {
    const size_t frames = static_cast<size_t>(std::llround(preset.duration * audio_rate));
    // At most a quarter of the sound is crossfaded: a 2 s loop gets 0.5 s, one of 4 s or more the
    // full second.
    const size_t fade =
        preset.seamless ? std::min(frames / 4, static_cast<size_t>(seam_fade * audio_rate)) : 0;
    auto pcm = std::make_unique<Pcm>();
    float* mix = pcm->samples.mix((frames + fade) * audio_channels);
    // On a null buffer the Pcm is returned without finish having been called on it.
    if (!mix) return pcm;
    for (const Part& p : preset.parts) {
        render_part(p, preset.duration, static_cast<double>(fade) / audio_rate, mix, frames + fade);
    }
    if (fade > 0) {
        // The continuation past the end fades into the start, so the last frame leads into the first.
        for (size_t i = 0; i < fade; ++i) {
            // Sine and cosine squared sum to 1, so power stays even where the two signals are
            // unrelated. The half keeps x strictly between 0 and 1.
            const double x = (i + 0.5) / fade;
            const float in = static_cast<float>(std::sin(0.5 * pi * x));
            const float out = static_cast<float>(std::cos(0.5 * pi * x));
            for (int c = 0; c < audio_channels; ++c) {
                float& head = mix[i * audio_channels + c];
                head = head * in + mix[(frames + i) * audio_channels + c] * out;
            }
        }
    } else {
        const size_t ramp = std::min(frames, static_cast<size_t>(end_fade * audio_rate));
        for (size_t i = 0; i < ramp; ++i) {
            // Counts back from the end, so the last frame is multiplied by 0.
            const float g = static_cast<float>(i) / ramp;
            for (int c = 0; c < audio_channels; ++c) mix[(frames - 1 - i) * audio_channels + c] *= g;
        }
    }
    // The count leaves out the extra fade frames, already folded into the start.
    pcm->samples.finish(frames * audio_channels, preset.volume);
    return pcm;
}

// Builds a 16-bit PCM WAV file in memory: 44 bytes of header, then the samples.
std::vector<uint8_t> wav_image(const Pcm& pcm) {
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out(44 + data_bytes);
    uint8_t* p = out.data();
    auto put = [&](uint32_t v, int bytes) {
        // Writes the low byte first, as WAV requires, whatever the byte order of the machine. p
        // only moves forward, so the calls below must keep the order of the header.
        for (int i = 0; i < bytes; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        std::memcpy(p, t, 4);
        p += 4;
    };
    // The RIFF size leaves out its own tag and size field: 100 samples make 200 data bytes, a size
    // of 236 and 244 bytes in all.
    tag("RIFF"), put(36 + data_bytes, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(audio_channels, 2), put(audio_rate, 4);
    // Bytes per second, bytes per frame, then bits per sample.
    put(audio_rate * audio_channels * 2, 4), put(audio_channels * 2, 2), put(16, 2);
    tag("data"), put(data_bytes, 4);
    for (int16_t s : pcm.samples) put(static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace cinder::synth
