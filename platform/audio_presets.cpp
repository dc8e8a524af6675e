/*
 * Turns a JSON file of named sounds into a map of SoundPreset values, checking fields, types and
 * ranges on the way. Control runs from read_presets through parse_sound to parse_part, which leans
 * on the small helpers above it. A helper that meets bad input calls fail, whose PresetError
 * unwinds to read_presets and becomes a message and a false result. The where string grows at each
 * level, so a message tells the place of the fault. A sound's duration, tempo and name hash are
 * worked out before its parts, because parts take limits and defaults from them.
 */
#include "platform/audio_presets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/json_error.hpp"

namespace cinder::synth {

namespace {

using json = nlohmann::json;

// Does not derive from std::exception, so only a handler for this very type, as in read_presets,
// catches it.
struct PresetError {
    std::string message;
};

// Being noreturn, it lets functions such as parse_wave end on a call to it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw PresetError{where + ": " + what};
}

// 32-bit FNV-1a; the arithmetic wraps by design. The cast to uint8_t keeps the result the same
// whether char is signed or not.
uint32_t name_hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// The caller must have checked that o is an object, since key() is valid only there. Without this
// check a misspelt optional field would silently fall back to its default.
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
    // NaN makes both comparisons false and would slip through them, hence the separate test for a
    // finite value.
    if (!std::isfinite(x) || x < lo || x > hi) {
        std::ostringstream s;
        s << "\"" << field << "\" is " << x << ", outside " << lo << " to " << hi;
        fail(where, s.str());
    }
    return x;
}

// The default is returned without a range check, so a caller can pass one outside lo to hi to mean
// "absent", as "freq" does with 0. A field that is present but null is not absent: it fails as a
// non-number.
double number(const json& o, const std::string& where, const char* field, double def, double lo, double hi) {
    auto it = o.find(field);
    return it == o.end() ? def : number(*it, where, field, lo, hi);
}

int integer(const json& o, const std::string& where, const char* field, int def, int lo, int hi) {
    auto it = o.find(field);
    if (it == o.end()) return def;
    // The test is on how the JSON number was stored, so 2 passes and 2.0 does not.
    if (!it->is_number_integer()) fail(where, "\"" + std::string(field) + "\" must be a whole number");
    // The range is checked on the double before the cast, so a huge value is refused rather than
    // wrapped into an int.
    return static_cast<int>(number(*it, where, field, lo, hi));
}

// A fixed-size array of numbers, each within its own range.
template <size_t N>
std::array<double, N> numbers(const json& o, const std::string& where, const char* field,
                              const std::array<std::pair<double, double>, N>& ranges) {
    // Throws when the field is missing, so callers test contains first.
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
    // Semitones above C, because octave numbers change at C: A4 lies nine semitones above C4, not
    // below it.
    static constexpr int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    // Declared to return double only so that "return bad()" fits the function; it always throws.
    auto bad = [&]() -> double {
        fail(where, "bad note \"" + token + "\" (write a name and octave: A4, F#3, Bb2)");
    };
    if (token.empty() || token[0] < 'A' || token[0] > 'G') return bad();
    int semi = semis[token[0] - 'A'];
    ++i;
    // An upper-case B is the note and a lower-case b the flat, so Bb2 reads as B lowered by one.
    // The increment steps over the sign only when there is one.
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) semi += token[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must remain, which rules out A, A10 and A-1.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return bad();
    int midi = 12 * (token[i] - '0' + 1) + semi;
    // F#3 gives semi 5 + 1 = 6 and midi 12 * 4 + 6 = 54, so 440 * 2^(-15/12), about 185 Hz. A4
    // gives 69 and exactly 440.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads tokens split by whitespace, each a note, a chord joined by + or the rest r, with an
// optional length in beats. "C4+E4:2 r A4" gives a chord of two beats, a rest of one and a note of
// one.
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
            // The end pointer catches trailing text such as 2x. Writing !(beats > 0) rather than
            // beats <= 0 also refuses the NaN that strtod accepts, and the upper bound refuses its
            // infinity.
            if (beats.empty() || *end != '\0' || !(n.beats > 0) || n.beats > 1000) {
                fail(where, "bad beats in note \"" + token + "\"");
            }
        }
        if (pitch != "r") {
            size_t from = 0;
            while (true) {
                size_t plus = pitch.find('+', from);
                // On the last tone plus is npos and the huge count is cut to the end of the
                // string. A stray + leaves an empty piece, which note_frequency refuses.
                n.freqs.push_back(note_frequency(pitch.substr(from, plus - from), where));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        // render_voice keeps its phases in arrays of max_tones and does not check the count
        // itself, so this limit protects them.
        if (n.freqs.size() > max_tones) {
            fail(where, "chord \"" + token + "\" has more than " + std::to_string(max_tones) + " notes");
        }
        notes.push_back(std::move(n));
    }
    if (notes.empty()) fail(where, "\"notes\" is empty");
    return notes;
}

// Reads one voice description. With inline_part set, o is the whole sound object, so duration,
// volume and tempo in it belong to the sound and are not read as the part's own. The sound must
// already hold its duration.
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
    // An inline volume stays on the sound, where render passes it to finish; taking it here too
    // would apply it twice.
    p.volume = inline_part ? 1 : number(o, where, "volume", 1, 0, 4);
    p.pan = number(o, where, "pan", 0, -1, 1);
    p.start = number(o, where, "start", 0, 0, max_duration);
    // This also keeps the remaining time, used below as the default duration, above zero.
    if (p.start >= sound.duration) fail(where, "\"start\" lies at or after the end of the sound");
    if (o.contains("envelope")) {
        // The order is attack, decay, sustain, release; sustain is a level from 0 to 1, the other
        // three are seconds.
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
        // A type that is not a string becomes empty text, matches no branch and ends in the same
        // message as an unknown name.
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
        // The lower bound of 10 matters to render_voice, which divides cutoff_end by cutoff. The
        // default of 0 is never used, as the field is required.
        f.cutoff = number(*it, fw, "cutoff", 0, 10, 20000);
        // Defaulting to the start cutoff means no sweep.
        f.cutoff_end = number(*it, fw, "cutoff_end", f.cutoff, 10, 20000);
        f.q = number(*it, fw, "q", 0.7071, 0.1, 30);
        f.lfo_rate = number(*it, fw, "lfo_rate", 0, 0, 100);
        f.lfo_depth = number(*it, fw, "lfo_depth", 0, 0, 8);
        p.filter = f;
    }
    if (o.contains("notes")) {
        if (p.wave == Wave::noise) fail(where, "noise takes no \"notes\"");
        for (const char* f : {"freq", "freq_end", "duration"}) {
            // An inline "duration" is the length of the sound, so it may stand beside "notes".
            const bool sound_field = inline_part && std::string_view(f) == "duration";
            if (o.contains(f) && !sound_field) {
                fail(where, "\"notes\" and \"" + std::string(f) + "\" exclude each other");
            }
        }
        p.notes = parse_notes(o.at("notes"), where);
        p.repeat = integer(o, where, "repeat", 1, 1, 1000);
        p.tempo = number(o, where, "tempo", sound_tempo, 1, 1000);
    } else {
        // An inline tempo without notes is let through because it was accepted as a field of the
        // sound.
        if (o.contains("repeat") || (o.contains("tempo") && !inline_part)) {
            fail(where, "\"repeat\" and a part's \"tempo\" need \"notes\"");
        }
        if (p.wave != Wave::noise && !o.contains("freq")) fail(where, "missing field \"freq\"");
        // Only noise gets this far without a frequency and then keeps 0, below the allowed range,
        // which the renderer takes as white noise.
        p.freq = number(o, where, "freq", 0, 1, 20000);
        p.freq_end = number(o, where, "freq_end", p.freq, 1, 20000);
        if (p.freq == 0 && o.contains("freq_end")) fail(where, "\"freq_end\" needs \"freq\"");
        double rest = sound.duration - p.start;
        // A part's own duration may run past the end of the sound; rendering cuts it at the
        // buffer.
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
    // With "parts" the sound object may hold only the shared fields. Without it the same object is
    // read a second time as the sole part, and parse_part checks its field names.
    if (auto parts = o.find("parts"); parts != o.end()) {
        check_fields(o, where, {"duration", "volume", "seamless", "tempo", "parts"});
        if (!parts->is_array() || parts->empty()) fail(where, "\"parts\" must be a non-empty array");
        for (size_t i = 0; i < parts->size(); ++i) {
            const std::string pw = where + ": part " + std::to_string(i + 1);
            // Each part gets its own seed, so two noise parts do not play the same samples. Seeds
            // depend on name and position: renaming a sound or reordering its parts changes its
            // noise, unless "seed" is given.
            s.parts.push_back(parse_part((*parts)[i], pw, s, tempo, seed + 0x9E3779B9u * (i + 1), false));
        }
    } else {
        if (!o.contains("wave")) fail(where, "missing field \"wave\" (or \"parts\")");
        s.parts.push_back(parse_part(o, where, s, tempo, seed, true));
    }
    return s;
}

}  // namespace

bool read_presets(const std::filesystem::path& file,
                  std::map<std::string, std::shared_ptr<const SoundPreset>>& out, std::string* error) {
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
        // parse_error derives from json::exception, so its handler has to come first.
        return report(where + ": not valid JSON (" + e.what() + ")");
    } catch (const json::exception&) {
        // A number out of the range of a double (1e400): name the sound and the place.
        JsonFault f = locate_json_fault(text);
        return report(where + (f.top_key.empty() ? "" : ": sound \"" + f.top_key + "\"") + ": " +
                      f.describe());
    }
    if (!doc.is_object()) return report(where + ": must be an object of sound name to preset");
    // Filled apart from out, so a fault in a later sound leaves the caller's map as it was.
    std::map<std::string, std::shared_ptr<const SoundPreset>> presets;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string entry = where + ": sound \"" + it.key() + "\"";
        try {
            presets[it.key()] = std::make_shared<SoundPreset>(parse_sound(it.key(), it.value(), entry));
        } catch (const PresetError& e) {
            // The message already carries file and sound, unlike the library's own exceptions
            // handled next.
            return report(e.message);
        } catch (const json::exception& e) {
            return report(entry + ": " + e.what());
        }
    }
    // Replaces the caller's map as a whole; earlier entries are not merged.
    out = std::move(presets);
    return true;
}

}  // namespace cinder::synth
