#include "platform/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/json_error.hpp"
#include "platform/log.hpp"

namespace cinder {

namespace {

using json = nlohmann::json;

constexpr double pi = 3.14159265358979323846;
constexpr double max_duration = 600;      // seconds; longer than any sound the game needs
constexpr double seam_fade = 1.0;         // seconds of crossfade that close a seamless loop
constexpr double end_fade = 0.003;        // seconds; a cut tail ends without a click
constexpr int filter_update_frames = 16;  // modulation and a moving filter update this often
constexpr size_t max_tones = 8;           // notes in one chord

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

}  // namespace

struct SoundPreset {
    double duration = 0, volume = 1;
    bool seamless = false;
    std::vector<Part> parts;
};

namespace {

// ---- Reading presets --------------------------------------------------------------------------------------

struct PresetError {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw PresetError{where + ": " + what};
}

uint32_t name_hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

void check_fields(const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!known) fail(where, "unknown field \"" + it.key() + "\"");
    }
}

double number(const json& v, const std::string& where, const std::string& field, double lo, double hi) {
    if (!v.is_number()) fail(where, "\"" + field + "\" must be a number");
    double x = v.get<double>();
    if (!std::isfinite(x) || x < lo || x > hi) {
        std::ostringstream s;
        s << "\"" << field << "\" is " << x << ", outside " << lo << " to " << hi;
        fail(where, s.str());
    }
    return x;
}

double number(const json& o, const std::string& where, const char* field, double def, double lo, double hi) {
    auto it = o.find(field);
    return it == o.end() ? def : number(*it, where, field, lo, hi);
}

int integer(const json& o, const std::string& where, const char* field, int def, int lo, int hi) {
    auto it = o.find(field);
    if (it == o.end()) return def;
    if (!it->is_number_integer()) fail(where, "\"" + std::string(field) + "\" must be a whole number");
    return static_cast<int>(number(*it, where, field, lo, hi));
}

// A fixed-size array of numbers, each within its own range.
template <size_t N>
std::array<double, N> numbers(const json& o, const std::string& where, const char* field,
                              const std::array<std::pair<double, double>, N>& ranges) {
    const json& v = o.at(field);
    if (!v.is_array() || v.size() != N) {
        fail(where, "\"" + std::string(field) + "\" must be an array of " + std::to_string(N) + " numbers");
    }
    std::array<double, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = number(v[i], where, field, ranges[i].first, ranges[i].second);
    return out;
}

Wave parse_wave(const json& o, const std::string& where) {
    auto it = o.find("wave");
    if (it == o.end()) fail(where, "missing field \"wave\"");
    if (!it->is_string()) fail(where, "\"wave\" must be a string");
    const std::string w = it->get<std::string>();
    if (w == "sine") return Wave::sine;
    if (w == "square") return Wave::square;
    if (w == "saw") return Wave::saw;
    if (w == "triangle") return Wave::triangle;
    if (w == "noise") return Wave::noise;
    fail(where, "unknown oscillator \"" + w + "\" (expected sine, square, saw, triangle or noise)");
}

double note_frequency(const std::string& token, const std::string& where) {
    static constexpr int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    auto bad = [&]() -> double {
        fail(where, "bad note \"" + token + "\" (write a name and octave: A4, F#3, Bb2)");
    };
    if (token.empty() || token[0] < 'A' || token[0] > 'G') return bad();
    int semi = semis[token[0] - 'A'];
    ++i;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) semi += token[i++] == '#' ? 1 : -1;
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return bad();
    int midi = 12 * (token[i] - '0' + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> parse_notes(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "\"notes\" must be a string");
    std::vector<Note> notes;
    std::istringstream in(v.get<std::string>());
    std::string token;
    while (in >> token) {
        Note n;
        std::string pitch = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitch = token.substr(0, colon);
            const std::string beats = token.substr(colon + 1);
            char* end = nullptr;
            n.beats = std::strtod(beats.c_str(), &end);
            if (beats.empty() || *end != '\0' || !(n.beats > 0) || n.beats > 1000) {
                fail(where, "bad beats in note \"" + token + "\"");
            }
        }
        if (pitch != "r") {
            size_t from = 0;
            while (true) {
                size_t plus = pitch.find('+', from);
                n.freqs.push_back(note_frequency(pitch.substr(from, plus - from), where));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        if (n.freqs.size() > max_tones) {
            fail(where, "chord \"" + token + "\" has more than " + std::to_string(max_tones) + " notes");
        }
        notes.push_back(std::move(n));
    }
    if (notes.empty()) fail(where, "\"notes\" is empty");
    return notes;
}

Part parse_part(const json& o, const std::string& where, const SoundPreset& sound, double sound_tempo,
                uint32_t seed, bool inline_part) {
    if (!o.is_object()) fail(where, "a part must be an object");
    if (inline_part) {
        check_fields(o, where,
                     {"duration", "volume", "seamless", "tempo", "wave", "freq", "freq_end", "duty", "pan",
                      "start", "envelope", "filter", "vibrato", "tremolo", "seed", "notes", "repeat"});
    } else {
        check_fields(o, where,
                     {"wave", "freq", "freq_end", "duty", "volume", "pan", "start", "duration", "envelope",
                      "filter", "vibrato", "tremolo", "seed", "notes", "repeat", "tempo"});
    }
    Part p;
    p.wave = parse_wave(o, where);
    p.seed = o.contains("seed") ? static_cast<uint32_t>(integer(o, where, "seed", 1, 1, 1 << 30)) : seed;
    if (p.seed == 0) p.seed = 1;  // the generator's one dead state
    p.duty = number(o, where, "duty", 0.5, 0.01, 0.99);
    p.volume = inline_part ? 1 : number(o, where, "volume", 1, 0, 4);
    p.pan = number(o, where, "pan", 0, -1, 1);
    p.start = number(o, where, "start", 0, 0, max_duration);
    if (p.start >= sound.duration) fail(where, "\"start\" lies at or after the end of the sound");
    if (o.contains("envelope")) {
        auto e = numbers<4>(o, where, "envelope",
                            {{{0, max_duration}, {0, max_duration}, {0, 1}, {0, max_duration}}});
        p.envelope = {e[0], e[1], e[2], e[3]};
    }
    if (o.contains("vibrato")) {
        auto v = numbers<2>(o, where, "vibrato", {{{0, 100}, {0, 24}}});
        p.vibrato_rate = v[0], p.vibrato_depth = v[1];
    }
    if (o.contains("tremolo")) {
        auto v = numbers<2>(o, where, "tremolo", {{{0, 100}, {0, 1}}});
        p.tremolo_rate = v[0], p.tremolo_depth = v[1];
    }
    if (auto it = o.find("filter"); it != o.end()) {
        const std::string fw = where + ": filter";
        if (!it->is_object()) fail(fw, "must be an object");
        check_fields(*it, fw, {"type", "cutoff", "cutoff_end", "q", "lfo_rate", "lfo_depth"});
        Filter f;
        auto type = it->find("type");
        if (type == it->end()) fail(fw, "missing field \"type\"");
        const std::string t = type->is_string() ? type->get<std::string>() : "";
        if (t == "lowpass") {
            f.kind = FilterKind::lowpass;
        } else if (t == "highpass") {
            f.kind = FilterKind::highpass;
        } else if (t == "bandpass") {
            f.kind = FilterKind::bandpass;
        } else {
            fail(fw, "unknown filter type " + type->dump() + " (expected lowpass, highpass or bandpass)");
        }
        if (!it->contains("cutoff")) fail(fw, "missing field \"cutoff\"");
        f.cutoff = number(*it, fw, "cutoff", 0, 10, 20000);
        f.cutoff_end = number(*it, fw, "cutoff_end", f.cutoff, 10, 20000);
        f.q = number(*it, fw, "q", 0.7071, 0.1, 30);
        f.lfo_rate = number(*it, fw, "lfo_rate", 0, 0, 100);
        f.lfo_depth = number(*it, fw, "lfo_depth", 0, 0, 8);
        p.filter = f;
    }
    if (o.contains("notes")) {
        if (p.wave == Wave::noise) fail(where, "noise takes no \"notes\"");
        for (const char* f : {"freq", "freq_end", "duration"}) {
            const bool sound_field = inline_part && std::string_view(f) == "duration";
            if (o.contains(f) && !sound_field) {
                fail(where, "\"notes\" and \"" + std::string(f) + "\" exclude each other");
            }
        }
        p.notes = parse_notes(o.at("notes"), where);
        p.repeat = integer(o, where, "repeat", 1, 1, 1000);
        p.tempo = number(o, where, "tempo", sound_tempo, 1, 1000);
    } else {
        if (o.contains("repeat") || (o.contains("tempo") && !inline_part)) {
            fail(where, "\"repeat\" and a part's \"tempo\" need \"notes\"");
        }
        if (p.wave != Wave::noise && !o.contains("freq")) fail(where, "missing field \"freq\"");
        p.freq = number(o, where, "freq", 0, 1, 20000);
        p.freq_end = number(o, where, "freq_end", p.freq, 1, 20000);
        if (p.freq == 0 && o.contains("freq_end")) fail(where, "\"freq_end\" needs \"freq\"");
        double rest = sound.duration - p.start;
        p.duration = inline_part ? rest : number(o, where, "duration", rest, 0.001, max_duration);
    }
    return p;
}

SoundPreset parse_sound(const std::string& name, const json& o, const std::string& where) {
    if (!o.is_object()) fail(where, "must be an object");
    SoundPreset s;
    if (!o.contains("duration")) fail(where, "missing field \"duration\"");
    s.duration = number(o, where, "duration", 0, 0.001, max_duration);
    s.volume = number(o, where, "volume", 1, 0, 4);
    if (auto it = o.find("seamless"); it != o.end()) {
        if (!it->is_boolean()) fail(where, "\"seamless\" must be true or false");
        s.seamless = it->get<bool>();
    }
    const double tempo = number(o, where, "tempo", 120, 1, 1000);
    const uint32_t seed = name_hash(name);
    if (auto parts = o.find("parts"); parts != o.end()) {
        check_fields(o, where, {"duration", "volume", "seamless", "tempo", "parts"});
        if (!parts->is_array() || parts->empty()) fail(where, "\"parts\" must be a non-empty array");
        for (size_t i = 0; i < parts->size(); ++i) {
            const std::string pw = where + ": part " + std::to_string(i + 1);
            s.parts.push_back(parse_part((*parts)[i], pw, s, tempo, seed + 0x9E3779B9u * (i + 1), false));
        }
    } else {
        if (!o.contains("wave")) fail(where, "missing field \"wave\" (or \"parts\")");
        s.parts.push_back(parse_part(o, where, s, tempo, seed, true));
    }
    return s;
}

// ---- Rendering --------------------------------------------------------------------------------------------

struct Rng {
    uint32_t state;
    double next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state * (2.0 / 4294967296.0) - 1.0;
    }
};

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
    void tune(double cutoff, double q) {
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
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return e.sustain + (1 - e.sustain) * shaped(1 - u / e.decay);
        return e.sustain;
    };
    if (t < gate) return before_release(t);
    if (e.release <= 0) return 0;
    double x = (t - gate) / e.release;
    return x >= 1 ? 0 : before_release(gate) * shaped(1 - x);
}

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
        double shifted = phase + 1 - duty;
        if (shifted >= 1) shifted -= 1;
        return (phase < duty ? 1.0 : -1.0) + poly_blep(phase, inc) - poly_blep(shifted, inc);
    } else if constexpr (W == Wave::saw) {
        return 2 * phase - 1 - poly_blep(phase, inc);
    } else {
        return 1 - 4 * std::abs(phase - 0.5);
    }
}

// Adds one voice of a part into the interleaved float buffer. Modulation, sweeps and the filter's tuning
// change once a block of frames (0.36 ms), the envelope runs straight across a block, oscillators every
// frame.
template <Wave W>
void render_voice(const Part& p, const Voice& v, float* out, size_t frames) {
    const size_t first = static_cast<size_t>(std::llround(v.start * audio_rate));
    if (first >= frames) return;
    const size_t whole = std::max<size_t>(1, static_cast<size_t>(std::ceil(v.length * audio_rate)));
    const size_t count = std::min(frames - first, whole);
    const double dt = 1.0 / audio_rate;
    const double block_sweep = std::pow(v.sweep_to, double{filter_update_frames} / whole);
    const double left = std::min(1.0, 1 - p.pan) * p.volume, right = std::min(1.0, 1 + p.pan) * p.volume;
    const size_t tones = v.tones;
    std::array<double, max_tones> phase{}, base{};
    for (size_t k = 0; k < tones; ++k) base[k] = v.freqs[k] * dt;
    Rng rng{v.seed};
    double noise_now = rng.next(), noise_next = rng.next();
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
            vibrato = std::exp2(p.vibrato_depth / 12 * std::sin(2 * pi * p.vibrato_rate * t));
        }
        if (p.tremolo_depth > 0) {
            tremolo = 1 - p.tremolo_depth * 0.5 * (1 - std::cos(2 * pi * p.tremolo_rate * now));
        }
        if (p.filter && (block == 0 || filter_moves)) {
            double c = cutoff;
            if (p.filter->lfo_depth > 0) {
                c *= std::exp2(p.filter->lfo_depth * std::sin(2 * pi * p.filter->lfo_rate * now));
            }
            svf.tune(c, p.filter->q);
            cutoff *= cutoff_sweep;
        }
        const double mod = ratio * vibrato;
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
            if (p.filter) s = svf.run(s, p.filter->kind);
            s *= (level + level_step * j) * tremolo;
            frame[0] += static_cast<float>(s * left);
            frame[1] += static_cast<float>(s * right);
        }
        level = level_end;
    }
}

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
        v.gate = std::max(0.0, p.duration - p.envelope.release);
        v.freqs = &p.freq;
        v.tones = tone ? 1 : 0;
        v.sweep_to = tone ? p.freq_end / p.freq : 1;
        v.seed = p.seed;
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
                Voice v{at, gate + p.envelope.release, gate, n.freqs.data(), n.freqs.size(), 1, seed++};
                render_voice(p, v, out, frames);
            }
            at += gate;
        }
    }
}

std::unique_ptr<Pcm> render(const SoundPreset& preset) {
    const size_t frames = static_cast<size_t>(std::llround(preset.duration * audio_rate));
    const size_t fade =
        preset.seamless ? std::min(frames / 4, static_cast<size_t>(seam_fade * audio_rate)) : 0;
    auto pcm = std::make_unique<Pcm>();
    float* mix = pcm->samples.mix((frames + fade) * audio_channels);
    if (!mix) return pcm;
    for (const Part& p : preset.parts) {
        render_part(p, preset.duration, static_cast<double>(fade) / audio_rate, mix, frames + fade);
    }
    if (fade > 0) {
        // The continuation past the end fades into the start, so the last frame leads into the first.
        for (size_t i = 0; i < fade; ++i) {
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
            const float g = static_cast<float>(i) / ramp;
            for (int c = 0; c < audio_channels; ++c) mix[(frames - 1 - i) * audio_channels + c] *= g;
        }
    }
    pcm->samples.finish(frames * audio_channels, preset.volume);
    return pcm;
}

// A RIFF WAVE image of the PCM, which the mixer converts to its device format as it loads it.
std::vector<uint8_t> wav_image(const Pcm& pcm) {
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out(44 + data_bytes);
    uint8_t* p = out.data();
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        std::memcpy(p, t, 4);
        p += 4;
    };
    tag("RIFF"), put(36 + data_bytes, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(audio_channels, 2), put(audio_rate, 4);
    put(audio_rate * audio_channels * 2, 4), put(audio_channels * 2, 2), put(16, 2);
    tag("data"), put(data_bytes, 4);
    for (int16_t s : pcm.samples) put(static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace

// ---- The worker ---------------------------------------------------------------------------------------

// One thread rendering queued presets; the main thread takes the results when it next looks.
struct Audio::Worker {
    struct Job {
        std::string name;
        std::shared_ptr<const SoundPreset> preset;
    };
    std::mutex m;
    std::condition_variable cv;  // new work or stop for the thread; a finished render for a waiting pcm()
    std::deque<Job> queue;
    std::string busy;  // the sound being rendered; empty when idle
    std::vector<std::pair<std::string, std::unique_ptr<Pcm>>> done;
    bool stop = false;
    std::thread thread{[this] { run(); }};

    ~Worker() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        thread.join();  // waits for at most the render in progress
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return stop || !queue.empty(); });
            if (stop) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = job.name;
            lock.unlock();
            std::unique_ptr<Pcm> pcm = render(*job.preset);
            lock.lock();
            busy.clear();
            done.emplace_back(std::move(job.name), std::move(pcm));
            cv.notify_all();
        }
    }

    // Caller holds the lock.
    std::deque<Job>::iterator queued(const std::string& name) {
        return std::find_if(queue.begin(), queue.end(), [&](const Job& j) { return j.name == name; });
    }
    bool pending(const std::string& name) {
        return busy == name || queued(name) != queue.end() ||
               std::any_of(done.begin(), done.end(), [&](const auto& d) { return d.first == name; });
    }
};

// ---- Audio ------------------------------------------------------------------------------------------------

Audio::Audio() = default;

Audio::~Audio() {
    close_device();
    worker_.reset();
}

void Audio::render_in_background(const std::vector<std::string>& names) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    {
        std::lock_guard lock(worker_->m);
        for (const std::string& name : names) {
            auto it = sounds_.find(name);
            if (it == sounds_.end() || it->second.pcm || worker_->pending(name)) continue;
            worker_->queue.push_back({name, it->second.preset});
        }
    }
    worker_->cv.notify_all();
}

bool Audio::ready(const std::string& name) {
    collect();
    auto it = sounds_.find(name);
    return it != sounds_.end() && it->second.pcm != nullptr;
}

void Audio::collect() {
    if (!worker_) return;
    std::vector<std::pair<std::string, std::unique_ptr<Pcm>>> done;
    {
        std::lock_guard lock(worker_->m);
        done.swap(worker_->done);
    }
    if (done.empty()) return;
    for (auto& [name, pcm] : done)
        if (auto it = sounds_.find(name); it != sounds_.end() && !it->second.pcm)
            it->second.pcm = std::move(pcm);
    for (Copy& c : copies_) {
        if (!c.waiting || !sounds_[c.name].pcm) continue;
        c.waiting = false;
        if (Mix_Chunk* chunk = chunk_for(sounds_[c.name], c.name))
            Mix_PlayChannel(c.channel, chunk, c.loop ? -1 : 0);
    }
}

bool Audio::load_presets(const std::filesystem::path& file, std::string* error) {
    const std::string where = file.string();
    auto report = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return report(where + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return report(where + ": not valid JSON (" + e.what() + ")");
    } catch (const json::exception&) {
        // A number out of the range of a double (1e400): name the sound and the place.
        JsonFault f = locate_json_fault(text);
        return report(where + (f.top_key.empty() ? "" : ": sound \"" + f.top_key + "\"") + ": " +
                      f.describe());
    }
    if (!doc.is_object()) return report(where + ": must be an object of sound name to preset");
    std::map<std::string, Sound> sounds;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string entry = where + ": sound \"" + it.key() + "\"";
        try {
            auto preset = std::make_shared<SoundPreset>(parse_sound(it.key(), it.value(), entry));
            Sound& s = sounds[it.key()];
            s.duration = preset->duration;
            s.preset = std::move(preset);
        } catch (const PresetError& e) {
            return report(e.message);
        } catch (const json::exception& e) {
            return report(entry + ": " + e.what());
        }
    }
    stop_all();
    worker_.reset();  // its renders belong to the presets being replaced
    if (device_open_) {
        for (auto& [name, s] : sounds_) {
            if (s.chunk) Mix_FreeChunk(s.chunk);
        }
    }
    sounds_ = std::move(sounds);
    logged_.clear();
    return true;
}

float* Samples::mix(size_t floats) {
    std::free(data_);
    size_ = 0;
    // Zeroed by calloc: a large block comes straight from the system's zero pages, untouched until mixed.
    data_ = std::calloc(std::max<size_t>(floats, 1), sizeof(float));
    return static_cast<float*>(data_);
}

void Samples::finish(size_t count, double gain) {
    if (!data_) return;
    auto* bytes = static_cast<unsigned char*>(data_);
    for (size_t i = 0; i < count; ++i) {
        // Sample i lands on bytes 2i and 2i+1, which belong to a float at or before float i, already read.
        float f;
        std::memcpy(&f, bytes + i * sizeof(float), sizeof f);
        const double s = std::clamp(f * gain * 32767.0, -32767.0, 32767.0);
        const auto v = static_cast<int16_t>(s < 0 ? s - 0.5 : s + 0.5);
        std::memcpy(bytes + i * sizeof(int16_t), &v, sizeof v);
    }
    if (void* kept = std::realloc(data_, std::max<size_t>(count, 1) * sizeof(int16_t))) data_ = kept;
    size_ = count;
}

void Audio::open_device(bool real) {
    close_device();
    if (!real) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debug_log(std::string("audio: no device, sounds are silent (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(audio_rate, AUDIO_S16SYS, audio_channels, 1024) != 0) {
        debug_log(std::string("audio: no device, sounds are silent (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(mixer_channels);
    device_open_ = true;
}

void Audio::close_device() {
    if (!device_open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
        s.chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open_ = false;
}

Mix_Chunk* Audio::chunk_for(Sound& sound, const std::string& name) {
    if (sound.chunk) return sound.chunk;
    const Pcm* samples = pcm(name);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (rate == audio_rate && format == AUDIO_S16SYS && channels == audio_channels) {
        // The device takes the samples as they are: the chunk plays straight from the cached PCM.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->samples.data()));
        sound.chunk =
            Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples->samples.size() * sizeof(int16_t)));
    } else {
        std::vector<uint8_t> wav = wav_image(*samples);
        sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!sound.chunk) debug_log("audio: cannot load " + name + " into the mixer (" + Mix_GetError() + ")");
    return sound.chunk;
}

void Audio::halt(const Copy& copy) {
    if (device_open_) Mix_HaltChannel(copy.channel);
}

void Audio::play(const std::string& name, bool loop) {
    collect();
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        if (logged_.insert(name).second) debug_log("audio: no sound named " + name);
        return;
    }
    if (copies_.size() >= static_cast<size_t>(mixer_channels)) {
        // Every channel is busy: the copy nearest its own end is cut, so a long piece such as the music lives
        // on.
        auto oldest = copies_.end();
        for (auto c = copies_.begin(); c != copies_.end(); ++c)
            if (!c->loop && (oldest == copies_.end() || c->end < oldest->end)) oldest = c;
        if (oldest == copies_.end()) {
            if (logged_.insert(name).second) {
                debug_log("audio: every channel loops, " + name + " is not played");
            }
            return;
        }
        halt(*oldest);
        copies_.erase(oldest);
    }
    int channel = 0;
    while (std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.channel == channel; })) {
        ++channel;
    }
    const double steps = std::ceil(it->second.duration * audio_steps_per_second - 1e-9);
    copies_.push_back({name, step_ + static_cast<uint64_t>(std::max(1.0, steps)), loop, channel});
    if (record_played_) played_.push_back(name);
    if (!device_open_) return;
    if (!it->second.pcm && worker_) {
        std::lock_guard lock(worker_->m);
        if (worker_->pending(name)) {
            // Rendering it here would stall the frame: the device starts it when the worker has it.
            copies_.back().waiting = true;
            if (auto q = worker_->queued(name); q != worker_->queue.end() && q != worker_->queue.begin()) {
                Worker::Job job = std::move(*q);
                worker_->queue.erase(q);
                worker_->queue.push_front(std::move(job));
            }
            return;
        }
    }
    if (Mix_Chunk* chunk = chunk_for(it->second, name)) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void Audio::stop(const std::string& name) {
    std::erase_if(copies_, [&](const Copy& c) {
        if (c.name != name) return false;
        halt(c);
        return true;
    });
}

bool Audio::is_playing(const std::string& name) const {
    return std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.name == name; });
}

void Audio::stop_all() {
    if (device_open_) Mix_HaltChannel(-1);
    copies_.clear();
}

void Audio::advance_step() {
    collect();
    ++step_;
    std::erase_if(copies_, [&](const Copy& c) { return !c.loop && c.end <= step_; });
}

std::vector<std::string> Audio::take_played() { return std::exchange(played_, {}); }

bool Audio::has(const std::string& name) const { return sounds_.count(name) != 0; }

double Audio::duration_seconds(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? 0 : it->second.duration;
}

std::vector<std::string> Audio::names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sounds_) out.push_back(name);
    return out;
}

const Pcm* Audio::pcm(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return nullptr;
    if (!it->second.pcm && worker_) {
        std::unique_lock lock(worker_->m);
        if (auto q = worker_->queued(name); q != worker_->queue.end()) worker_->queue.erase(q);
        worker_->cv.wait(lock, [&] { return worker_->busy != name; });
        lock.unlock();
        collect();
    }
    if (!it->second.pcm) it->second.pcm = render(*it->second.preset);
    return it->second.pcm.get();
}

}  // namespace cinder
