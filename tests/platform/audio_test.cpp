#include "platform/audio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/log.hpp"
#include "tests/platform/temp_dir.hpp"

namespace cinder {
namespace {

namespace fs = std::filesystem;

// Into a folder of this process's own, removed when it ends: the tests run in parallel processes.
fs::path write_file(const std::string& name, const std::string& text) {
    static const testing_files::TempDir folder("cinder-audio");
    const fs::path path = folder.path / name;
    testing_files::write(path, text);
    return path;
}

// Durations chosen so the step counts are plain: 0.1 s is 3 steps, 0.11 s is 4, 1 s is 30.
const char* const clock_presets = R"({
  "tick": {"duration": 0.1, "wave": "sine", "freq": 880},
  "tock": {"duration": 0.11, "wave": "square", "freq": 440},
  "second": {"duration": 1.0, "wave": "noise"},
  "bed": {"duration": 2, "seamless": true, "wave": "noise", "filter": {"type": "lowpass", "cutoff": 500}}
})";

// Each test gets its own Audio with no device behind it, so no copy or recorded play carries over
// from another test.
class AudioClock : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // presets being there.
        ASSERT_TRUE(audio.load_presets(write_file("clock_presets.json", clock_presets), &error)) << error;
        audio.open_device(false);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) audio.advance_step();
    }
    Audio audio;
};

TEST_F(AudioClock, PlayingAtOnceAndSilentAtOnceAfterStop) {
    EXPECT_FALSE(audio.device_open());
    EXPECT_FALSE(audio.is_playing("tick"));
    audio.play("tick");
    EXPECT_TRUE(audio.is_playing("tick"));  // a second "play when not playing" in this step must see it
    audio.stop("tick");
    EXPECT_FALSE(audio.is_playing("tick"));
}

TEST_F(AudioClock, StopSilencesEveryCopyAndOnlyThatSound) {
    audio.play("second");
    steps(5);
    audio.play("second");
    audio.play("second", true);
    audio.play("tick");
    audio.stop("second");
    EXPECT_FALSE(audio.is_playing("second"));
    // Forty steps pass both natural ends: the first copy had 25 steps left when it was stopped,
    // the second 30.
    steps(40);
    EXPECT_FALSE(audio.is_playing("second"));  // no copy comes back when its own end would have come
    audio.play("tick");
    audio.play("second");
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing("tick"));
    EXPECT_FALSE(audio.is_playing("second"));
}

TEST_F(AudioClock, CopyEndsAfterItsDurationInSteps) {
    struct Case {
        const char* name;
        int steps;
    };
    // A duration that is not a whole number of steps is rounded up: 0.11 s * 30 = 3.3, which makes
    // 4 steps. The copy must still play one step before its end and be gone at the end itself.
    for (Case c : {Case{"tick", 3}, Case{"tock", 4}, Case{"second", 30}}) {
        SCOPED_TRACE(c.name);
        audio.play(c.name);
        steps(c.steps - 1);
        EXPECT_TRUE(audio.is_playing(c.name));
        steps(1);
        EXPECT_FALSE(audio.is_playing(c.name));
    }
}

// The copies keep separate ends: the first runs from step 0 to 3, the second from step 2 to 2 + 3
// = 5.
TEST_F(AudioClock, LaterCopyKeepsTheSoundPlayingUntilItsOwnEnd) {
    audio.play("tick");
    steps(2);
    audio.play("tick");
    steps(1);
    EXPECT_TRUE(audio.is_playing("tick"));  // the first copy has ended, the second has one step to go
    steps(2);
    EXPECT_FALSE(audio.is_playing("tick"));
}

TEST_F(AudioClock, LoopPlaysUntilStopped) {
    audio.play("bed", true);
    // Ten minutes of steps, 18000 in all, against a sound whose single pass takes 60.
    steps(30 * 60 * 10);
    EXPECT_TRUE(audio.is_playing("bed"));
    audio.stop("bed");
    EXPECT_FALSE(audio.is_playing("bed"));
    audio.play("bed");  // the same sound without looping ends after its duration
    steps(60);
    EXPECT_FALSE(audio.is_playing("bed"));
}

TEST_F(AudioClock, FullChannelsCutTheCopyNearestItsEndButNeverALoop) {
    audio.play("bed", true);
    audio.play("second");  // the long piece, like the music
    // The loop and the long piece hold two channels, so these ticks fill the rest exactly.
    for (int i = 0; i < mixer_channels - 2; ++i) audio.play("tick");
    // Something must give way here: the ticks have 3 steps left and the long piece 30, so a tick
    // is cut and the long piece stays.
    audio.play("tick");  // one more than there are channels
    EXPECT_TRUE(audio.is_playing("second"));
    EXPECT_TRUE(audio.is_playing("bed"));
    EXPECT_TRUE(audio.is_playing("tick"));
    steps(1);
    // After one step the ticks have 2 steps left. The first mixer_channels - 2 plays push out all
    // of them, and the last two have to cut copies of "second", since the loop may not be touched.
    for (int i = 0; i < mixer_channels; ++i) audio.play("second");
    EXPECT_TRUE(audio.is_playing("bed"));
    EXPECT_FALSE(audio.is_playing("tick"));  // the ticks, nearest their end, went first
}

// An unknown name leaves no record, while a copy that is stopped in the same step keeps its own.
// Taking the list empties it.
TEST_F(AudioClock, TakePlayedRecordsPlaysInOrderOnce) {
    audio.play("tick");
    audio.play("bed", true);
    audio.play("no_such_sound");
    steps(1);
    audio.play("tick");
    audio.stop("tick");
    EXPECT_EQ(audio.take_played(), (std::vector<std::string>{"tick", "bed", "tick"}));
    EXPECT_TRUE(audio.take_played().empty());
}

TEST_F(AudioClock, UnknownNameDoesNothingButLogOnce) {
    log_capture(true);
    // Drops lines logged earlier, so the count below covers only the two plays, which must share
    // one line although one of them loops.
    log_take();
    audio.play("no_such_sound");
    audio.play("no_such_sound", true);
    const std::vector<std::string> lines = log_take();
    // Capturing ends before the first assertion, because a failed ASSERT leaves the function at
    // once and would leave it switched on for later tests.
    log_capture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_sound"), std::string::npos) << lines[0];
    EXPECT_FALSE(audio.is_playing("no_such_sound"));
    EXPECT_FALSE(audio.has("no_such_sound"));
    // Questions about an unknown name get a plain answer, zero or null, so callers must check the
    // pointer before using it.
    EXPECT_EQ(audio.duration_seconds("no_such_sound"), 0);
    EXPECT_EQ(audio.pcm("no_such_sound"), nullptr);
    EXPECT_TRUE(audio.take_played().empty());
}

TEST(AudioDevice, WithoutAUsableDeviceFallsBackToNoDeviceWithOneLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Audio audio;
    std::string error;
    ASSERT_TRUE(audio.load_presets(write_file("device_presets.json", clock_presets), &error)) << error;
    log_capture(true);
    log_take();
    // SDL knows no driver of this name, so opening fails. The variable is put back before the
    // checks, whatever their outcome.
    audio.open_device(true);
    const std::vector<std::string> lines = log_take();
    log_capture(false);
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(audio.device_open());
    EXPECT_EQ(lines.size(), 1u);
    audio.play("tick");  // the clock runs on as without a device
    EXPECT_TRUE(audio.is_playing("tick"));
}

// Sounds rendered on the worker, with an audio device (SDL's dummy driver) as in the window.
class BackgroundRendering : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        had_driver = old != nullptr;
        if (old) saved_driver = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(audio.load_presets(CINDER_ASSET_DIR "/sounds/sounds.json", &error)) << error;
        audio.open_device(true);
    }
    void TearDown() override {
        if (had_driver)
            setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Steps the clock until the sound is ready; false after two minutes, far beyond any machine's slowness.
    bool step_until_ready(const std::string& name) {
        for (int k = 0; k < 24000 && !audio.ready(name); ++k) {
            audio.advance_step();
            usleep(5000);
        }
        return audio.ready(name);
    }
    Audio audio;
    bool had_driver = false;
    std::string saved_driver;
};

TEST_F(BackgroundRendering, LongLoopsRenderOnTheWorkerWhenFirstPlayedWhilePlayGoesOnAtOnce) {
    ASSERT_TRUE(audio.device_open());
    audio.render_in_background(audio.names());
    // The music takes far longer to render than these calls: none of them waited for it.
    EXPECT_FALSE(audio.ready("so_human1"));
    audio.play("so_windloop", true);
    EXPECT_FALSE(audio.ready("so_windloop")) << "play rendered the loop on the calling thread";
    EXPECT_TRUE(audio.is_playing("so_windloop"));
    EXPECT_EQ(audio.take_played(), std::vector<std::string>{"so_windloop"});

    ASSERT_TRUE(step_until_ready("so_windloop"));
    EXPECT_TRUE(audio.is_playing("so_windloop"));
    Audio at_once;
    std::string error;
    ASSERT_TRUE(at_once.load_presets(CINDER_ASSET_DIR "/sounds/sounds.json", &error)) << error;
    EXPECT_EQ(audio.pcm("so_windloop")->samples, at_once.pcm("so_windloop")->samples);
}

std::vector<int16_t> copy_of(const Pcm* pcm) {
    return pcm ? std::vector<int16_t>(pcm->samples.begin(), pcm->samples.end()) : std::vector<int16_t>{};
}

// Every sound but the long ones is rendered ahead; a long one is rendered when played, its loop started on
// the mixer once it is ready, its samples let go after it has been silent a while and made the same when it
// plays again.
TEST_F(BackgroundRendering, LongSoundsAreRenderedWhenPlayedAndLetGoWhenSilent) {
    ASSERT_TRUE(audio.device_open());
    audio.render_in_background(audio.names());
    std::vector<std::string> left;
    for (const std::string& name : audio.names()) {
        const double bytes = audio.duration_seconds(name) * audio_rate * audio_channels * sizeof(int16_t);
        if (bytes > long_sound_bytes) {
            left.push_back(name);
        } else {
            ASSERT_NE(audio.pcm(name), nullptr) << name;  // waits for the worker, or renders it now
        }
    }
    EXPECT_EQ(left, (std::vector<std::string>{"so_human1", "so_windloop"}));
    EXPECT_FALSE(audio.rendering());
    const size_t ahead = audio.held_bytes();
    for (const std::string& name : left) EXPECT_FALSE(audio.ready(name)) << name;

    std::vector<int16_t> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        audio.play("so_windloop", true);
        EXPECT_FALSE(audio.ready("so_windloop")) << "play rendered the loop on the calling thread";
        EXPECT_TRUE(audio.is_playing("so_windloop"));
        EXPECT_EQ(Mix_Playing(-1), 0) << "the loop started before its samples were ready";
        const std::vector<int16_t> made = copy_of(audio.pcm("so_windloop"));
        ASSERT_TRUE(audio.ready("so_windloop"));
        EXPECT_EQ(Mix_Playing(-1), 1) << "the waiting loop did not start when it was ready";
        EXPECT_EQ(audio.held_bytes(), ahead + made.size() * sizeof(int16_t));
        if (round == 0) first = made;
        EXPECT_EQ(made, first) << "made again, the samples differ";

        for (uint64_t k = 0; k < long_sound_keep_steps; ++k) audio.advance_step();
        EXPECT_TRUE(audio.ready("so_windloop")) << "let go while it loops";
        audio.stop("so_windloop");
        for (uint64_t k = 1; k < long_sound_keep_steps; ++k) audio.advance_step();
        EXPECT_TRUE(audio.ready("so_windloop")) << "let go before it was silent long enough";
        audio.advance_step();
        EXPECT_FALSE(audio.ready("so_windloop"));
        EXPECT_EQ(audio.held_bytes(), ahead);
    }
}

// The game's clock can run ahead of the device's: a piece the game counts as ended may still be mixed, and
// its samples are kept until the mixer has let go of it (the sanitizer build sees any read after the free).
TEST_F(BackgroundRendering, ALongSoundIsHeldWhileTheMixerStillPlaysIt) {
    ASSERT_TRUE(audio.device_open());
    audio.play("so_human1");
    ASSERT_NE(audio.pcm("so_human1"), nullptr);
    ASSERT_TRUE(audio.ready("so_human1"));
    ASSERT_EQ(Mix_Playing(-1), 1);
    // Far fewer of the device's seconds pass in these steps than the piece's 53.
    const auto steps = static_cast<uint64_t>(audio.duration_seconds("so_human1") * audio_steps_per_second);
    for (uint64_t k = 0; k < steps + 2 * long_sound_keep_steps; ++k) audio.advance_step();
    EXPECT_FALSE(audio.is_playing("so_human1"));
    ASSERT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio.ready("so_human1")) << "let go while the mixer plays it";
    audio.stop_all();
    audio.advance_step();
    EXPECT_FALSE(audio.ready("so_human1"));
}

TEST_F(BackgroundRendering, AQueuedSoundAskedForNowIsWholeAndReloadingStopsTheWorker) {
    audio.render_in_background(audio.names());
    // The sound is only queued at this point, so pcm may not hand back a missing or half-rendered
    // piece: its length must match the full duration.
    const Pcm* music = audio.pcm("so_human1");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->frames(),
              static_cast<size_t>(std::llround(audio.duration_seconds("so_human1") * audio_rate)));
    std::string error;
    // Loads a new set right after the whole old one was queued. The new "tick" starts unrendered
    // and must still play and render on request.
    ASSERT_TRUE(audio.load_presets(write_file("clock_presets.json", clock_presets), &error)) << error;
    EXPECT_FALSE(audio.ready("tick"));
    audio.play("tick");
    EXPECT_TRUE(audio.is_playing("tick"));
    EXPECT_NE(audio.pcm("tick"), nullptr);
}

// The samples are written over the front of the float mix they come from: each is the mix times the gain,
// rounded half away from zero and held within +-32767, and the block ends at the samples asked for.
TEST(AudioSamples, AreTheMixRoundedAndClampedWrittenOverItsFront) {
    struct Case {
        float mix;
        int sample;
    };
    const Case cases[] = {{0, 0},     {0.5f, 16384}, {-0.5f, -16384},   {1, 32767},          {-1, -32767},
                          {3, 32767}, {-3, -32767},  {1.0f / 32767, 1}, {-1.0f / 32767, -1}, {0.25f, 8192}};
    const size_t n = std::size(cases), extra = 7;  // floats past the samples asked for
    Samples samples;
    float* mix = samples.mix(n + extra);
    ASSERT_NE(mix, nullptr);
    for (size_t i = 0; i < n + extra; ++i) EXPECT_EQ(mix[i], 0.0f) << "the mix starts silent";
    for (size_t i = 0; i < n; ++i) mix[i] = cases[i].mix;
    for (size_t i = n; i < n + extra; ++i) mix[i] = 0.9f;
    samples.finish(n, 1.0);
    ASSERT_EQ(samples.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(samples[i], cases[i].sample) << "mix " << cases[i].mix;

    // A long ramp with a gain: every sample matches its own float, none is read after being overwritten.
    const size_t long_count = 100000;
    Samples ramp;
    float* f = ramp.mix(long_count);
    ASSERT_NE(f, nullptr);
    for (size_t i = 0; i < long_count; ++i) f[i] = static_cast<float>(i % 2001) / 1000.0f - 1.0f;
    ramp.finish(long_count, 0.5);
    ASSERT_EQ(ramp.size(), long_count);
    for (size_t i = 0; i < long_count; i += 997) {
        const double s = (static_cast<float>(i % 2001) / 1000.0f - 1.0f) * 0.5 * 32767.0;
        EXPECT_EQ(ramp[i], static_cast<int16_t>(s < 0 ? s - 0.5 : s + 0.5)) << i;
    }
}

TEST(AudioPresets, MalformedFileIsAnErrorNamingFileAndEntry) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> mentions;  // besides the file's path
    };
    // The mentions hold what an author needs to find the mistake: the entry's name in quotes, then
    // the field or the bad value. Parts are counted from one, so the second element of the list is
    // "part 2".
    const Case cases[] = {
        {"bad JSON", R"({"so_a": {"duration": 1, "wave": "sine",)", {"not valid JSON"}},
        {"not an object", R"(["so_a"])", {"must be an object"}},
        {"entry missing its duration",
         R"({"so_a": {"wave": "sine", "freq": 440}})",
         {"\"so_a\"", "duration"}},
        {"entry with no wave and no parts", R"({"so_a": {"duration": 1}})", {"\"so_a\"", "wave"}},
        {"part missing its wave",
         R"({"so_ok": {"duration": 1, "wave": "noise"},
             "so_b": {"duration": 1, "parts": [{"wave": "sine", "freq": 200}, {"freq": 300}]}})",
         {"\"so_b\"", "part 2", "wave"}},
        {"unknown oscillator",
         R"({"so_c": {"duration": 1, "wave": "sqare", "freq": 200}})",
         {"\"so_c\"", "unknown oscillator", "sqare"}},
        {"tone without frequency", R"({"so_d": {"duration": 1, "wave": "saw"}})", {"\"so_d\"", "freq"}},
        {"misspelt field", R"({"so_e": {"duration": 1, "wave": "sine", "frq": 200}})", {"\"so_e\"", "frq"}},
        {"wrong type", R"({"so_f": {"duration": "long", "wave": "noise"}})", {"\"so_f\"", "duration"}},
        {"out of range", R"({"so_g": {"duration": -1, "wave": "noise"}})", {"\"so_g\"", "duration"}},
        {"unknown filter",
         R"({"so_h": {"duration": 1, "wave": "noise", "filter": {"type": "comb"}}})",
         {"\"so_h\"", "filter", "comb"}},
        {"bad note",
         R"({"so_i": {"duration": 1, "wave": "sine", "notes": "A4:1 H2:1"}})",
         {"\"so_i\"", "H2"}},
        {"bad beats", R"({"so_j": {"duration": 1, "wave": "sine", "notes": "A4:x"}})", {"\"so_j\"", "A4:x"}},
        {"short envelope",
         R"({"so_k": {"duration": 1, "wave": "sine", "freq": 300, "envelope": [0, 1]}})",
         {"\"so_k\"", "envelope"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Audio audio;
        std::string error;
        // A good set is loaded first, so that the failed load after it has something to lose.
        ASSERT_TRUE(audio.load_presets(
            write_file("good.json", R"({"kept": {"duration": 1, "wave": "noise"}})"), &error))
            << error;
        const fs::path path = write_file("malformed.json", c.text);
        EXPECT_FALSE(audio.load_presets(path, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_TRUE(audio.has("kept"));  // a failed load changes nothing
        // In the case with two entries "so_ok" is well formed and comes before the bad one. It
        // must not get in either: a file is taken whole or not at all.
        EXPECT_FALSE(audio.has("so_ok"));
    }
    Audio audio;
    std::string error;
    const fs::path missing = fs::path(testing::TempDir()) / "no_such_presets.json";
    EXPECT_FALSE(audio.load_presets(missing, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

// Every sound the game plays.
const char* const game_sounds[] = {
    "so_introzvuk",      "so_human1",
    "so_windloop",       "so_buttonhit1",
    "so_buttonhit2",     "so_shopopen",
    "so_receivegold",    "so_timertick",
    "so_wavefinished",   "so_nextwave",
    "so_shot1",          "so_shot2",
    "so_shot3",          "so_reloading",
    "so_playerdeath",    "so_wound1",
    "so_wound2",         "so_wound3",
    "so_gamepause",      "so_constructervision",
    "so_cdsrestored",    "so_levelupreal",
    "so_levelup",        "so_questcompleted",
    "so_queststarted",   "so_txtbeep",
    "so_buildsound",     "so_cratedeath",
    "so_cratebash1",     "so_cratebash2",
    "so_cratebash3",     "so_error",
    "so_mineput",        "so_landmineexplosion",
    "so_bowrelease1",    "so_bowrelease2",
    "so_bowrelease3",    "so_bowrelease4",
    "so_bowrelease5",    "so_petwound1",
    "so_petwound2",      "so_petwound3",
    "so_ghouldeath",     "so_orcdeath",
    "so_ammoobtain",     "so_subgroupselection",
    "so_blinkbirth",     "so_metalheavyslice",
    "so_metallightchop", "so_metalheavybash",
    "so_metalheavychop", "so_footmandeath",
};

class ShippedSounds : public testing::Test {
protected:
    // Loads the presets once for the suite. The outcome is stored and asserted in SetUp, so with a
    // failed load each test stops there with the message.
    static void SetUpTestSuite() {
        audio = new Audio;
        std::string error;
        loaded = audio->load_presets(CINDER_ASSET_DIR "/sounds/sounds.json", &error);
        load_error = error;
    }
    static void TearDownTestSuite() { delete audio; }
    void SetUp() override { ASSERT_TRUE(loaded) << load_error; }
    static inline Audio* audio = nullptr;
    static inline bool loaded = false;
    static inline std::string load_error;
};

TEST_F(ShippedSounds, EveryGameSoundHasAPresetAndNoOther) {
    std::vector<std::string> expected(std::begin(game_sounds), std::end(game_sounds));
    std::sort(expected.begin(), expected.end());
    // The names come back in sorted order, and comparing whole lists catches both a missing preset
    // and one the game does not use.
    EXPECT_EQ(audio->names(), expected);
}

TEST_F(ShippedSounds, EveryPresetRendersAudibleUnclippedPcmOfItsLength) {
    for (const std::string& name : audio->names()) {
        SCOPED_TRACE(name);
        const Pcm* pcm = audio->pcm(name);
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(pcm->frames(),
                  static_cast<size_t>(std::llround(audio->duration_seconds(name) * audio_rate)));
        EXPECT_EQ(pcm->samples.size() % audio_channels, 0u);
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm->samples) {
            // Widened to int first, so the lowest sample, -32768, has a positive counterpart. It
            // gives a peak of 32768 and counts as clipped.
            peak = std::max(peak, std::abs(int{s}));
            // Summed as a double because a single square can reach about a billion, and a few of
            // them would overflow an int.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / pcm->samples.size());
        // The peak must pass 32767 / 20 = 1638, about five percent of full scale. The mean level
        // is checked apart, since one short click could meet the peak alone.
        EXPECT_GT(peak, 32767 / 20) << "too quiet to hear";
        EXPECT_GT(rms, 100) << "silent for most of its length";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST_F(ShippedSounds, MusicIsAFinitePieceAndWindLoopsWithoutASeam) {
    const double music = audio->duration_seconds("so_human1");
    EXPECT_GE(music, 40);
    EXPECT_LE(music, 60);

    // Across the seam the wind neither jumps (the step from the last frame back to the first is no bigger
    // than the steps inside the loop) nor dips (the 4 ms around the seam are not much quieter than the loop).
    const Pcm* wind = audio->pcm("so_windloop");
    ASSERT_NE(wind, nullptr);
    const auto& s = wind->samples;
    // A five-hundredth of a second is 2 ms of frames, taken on each side of the seam.
    const size_t n = wind->frames(), near = audio_rate / 500;
    // Samples of the channels are interleaved. The frame number wraps, so frame n is frame 0 again
    // and a range can run straight across the seam.
    auto at = [&](size_t frame, int c) { return int{s[(frame % n) * audio_channels + c]}; };
    for (int c = 0; c < audio_channels; ++c) {
        SCOPED_TRACE(c);
        int inside = 0;
        double energy = 0, seam_energy = 0;
        // Starts at frame 1, which leaves the step across the seam out of the largest inside step
        // it is compared with.
        for (size_t i = 1; i < n; ++i) inside = std::max(inside, std::abs(at(i, c) - at(i - 1, c)));
        for (size_t i = 0; i < n; ++i) energy += static_cast<double>(at(i, c)) * at(i, c);
        for (size_t i = n - near; i < n + near; ++i) seam_energy += static_cast<double>(at(i, c)) * at(i, c);
        EXPECT_LE(std::abs(at(0, c) - at(n - 1, c)), inside);
        // Both sides are root mean squares, each divided by its own number of frames, so the short
        // window and the whole loop can be compared.
        EXPECT_GE(std::sqrt(seam_energy / (2 * near)), 0.6 * std::sqrt(energy / n));
    }
}

TEST_F(ShippedSounds, RenderingIsDeterministic) {
    // A separate engine renders the same presets afresh, so equal samples mean that nothing
    // depends on the instance, noise included.
    Audio other;
    std::string error;
    ASSERT_TRUE(other.load_presets(CINDER_ASSET_DIR "/sounds/sounds.json", &error)) << error;
    for (const char* name : {"so_shot1", "so_windloop", "so_wound2"}) {
        EXPECT_EQ(other.pcm(name)->samples, audio->pcm(name)->samples) << name;
    }
}

}  // namespace
}  // namespace cinder
