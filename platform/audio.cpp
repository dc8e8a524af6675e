// The audio device and the copies playing, counted by the game's steps; presets are read in
// audio_presets.cpp, rendered in audio_synth.cpp, and rendered ahead on the worker of audio_worker.cpp.
#include "platform/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/audio_presets.hpp"
#include "platform/audio_synth.hpp"
#include "platform/audio_worker.hpp"
#include "platform/log.hpp"

namespace cinder {

Audio::Audio() = default;

// Playback stops before the PCM that chunks may point at goes away; the reset then joins the
// worker.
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
            if (it == sounds_.end() || it->second.long_sound || it->second.pcm || worker_->pending(name))
                continue;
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

bool Audio::rendering() {
    collect();
    if (!worker_) return false;
    std::lock_guard lock(worker_->m);
    return !worker_->queue.empty() || !worker_->busy.empty() || !worker_->done.empty();
}

size_t Audio::held_bytes() const {
    size_t bytes = 0;
    for (const auto& [name, s] : sounds_)
        if (s.pcm) bytes += s.pcm->samples.size() * sizeof(int16_t);
    return bytes;
}

void Audio::let_go_silent_long_sounds() {
    if (!device_open_) return;
    for (auto& [name, s] : sounds_) {
        if (!s.long_sound || !s.pcm) continue;
        if (is_playing(name)) s.heard = step_;
        if (step_ - s.heard < long_sound_keep_steps) continue;
        if (s.chunk) {
            // The game's clock may run ahead of the device's: a channel still mixing the sound keeps it.
            bool mixing = false;
            for (int ch = 0; ch < mixer_channels && !mixing; ++ch)
                mixing = Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk;
            if (mixing) continue;
            // It also stops, under the mixer's lock, any channel still naming the chunk, so the samples
            // freed next are never read.
            Mix_FreeChunk(s.chunk);
            s.chunk = nullptr;
        }
        s.pcm.reset();
    }
}

void Audio::collect() {
    if (!worker_) return;
    std::vector<std::pair<std::string, std::unique_ptr<Pcm>>> done;
    {
        std::lock_guard lock(worker_->m);
        done.swap(worker_->done);
    }
    // Copies waiting for a sound rendered here by pcm() start as well as those waiting for the worker's.
    for (auto& [name, pcm] : done)
        if (auto it = sounds_.find(name); it != sounds_.end() && !it->second.pcm) {
            it->second.pcm = std::move(pcm);
            it->second.heard = step_;
        }
    for (Copy& c : copies_) {
        if (!c.waiting || !sounds_[c.name].pcm) continue;
        c.waiting = false;
        if (Mix_Chunk* chunk = chunk_for(sounds_[c.name], c.name))
            Mix_PlayChannel(c.channel, chunk, c.loop ? -1 : 0);
    }
}

bool Audio::load_presets(const std::filesystem::path& file, std::string* error) {
    std::map<std::string, std::shared_ptr<const SoundPreset>> presets;
    if (!synth::read_presets(file, presets, error)) return false;
    std::map<std::string, Sound> sounds;
    for (auto& [name, preset] : presets) {
        Sound& s = sounds[name];
        s.duration = preset->duration;
        const auto frames = static_cast<size_t>(std::max(0LL, std::llround(preset->duration * audio_rate)));
        s.long_sound = frames * audio_channels * sizeof(int16_t) > long_sound_bytes;
        s.preset = std::move(preset);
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

namespace {

constexpr size_t mapped_block_bytes = 256 * 1024;  // a block this large is mapped on its own

size_t whole_pages(size_t bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

}  // namespace

void Samples::release() {
    if (mapped_)
        munmap(data_, mapped_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

float* Samples::mix(size_t floats) {
    release();
    const size_t bytes = std::max<size_t>(floats, 1) * sizeof(float);
    // Zeroed either way. A large block is mapped with its pages made at once: mixed into (read, then
    // written) page by page, each page would be the shared zero page first and then copied, and each copy
    // interrupts every core the game runs on to forget the old mapping.
    if (bytes < mapped_block_bytes) {
        data_ = std::calloc(bytes, 1);
    } else if (void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
               block != MAP_FAILED) {
        data_ = block;
        mapped_ = whole_pages(bytes);
    }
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
    const size_t used = std::max<size_t>(count, 1) * sizeof(int16_t);
    if (mapped_) {
        // The pages past the samples go back to the system; the block stays where it is.
        if (const size_t kept = whole_pages(used); kept < mapped_) {
            munmap(bytes + kept, mapped_ - kept);
            mapped_ = kept;
        }
    } else if (void* kept = std::realloc(data_, used)) {
        data_ = kept;
    }
    size_ = count;
}

// With real false, or when SDL or the mixer fails, device_open_ stays false, and play still books
// copies and counts their steps in silence.
void Audio::open_device(bool real) {
    close_device();
    if (!real) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debug_log(std::string("audio: no device, sounds are silent (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(audio_rate, AUDIO_S16SYS, audio_channels, 1024) != 0) {
        debug_log(std::string("audio: no device, sounds are silent (") + Mix_GetError() + ")");
        // Balances the SDL_InitSubSystem above, which close_device does not undo while
        // device_open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(mixer_channels);
    device_open_ = true;
}

// Halts before freeing, so no channel reads a freed chunk. Chunks are set to null because they
// were made for this device's format; the PCM stays, and chunk_for builds new ones from it.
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
        std::vector<uint8_t> wav = synth::wav_image(*samples);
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
    if (it->second.long_sound) it->second.heard = step_;
    if (!it->second.pcm && (worker_ || it->second.long_sound)) {
        if (!worker_) worker_ = std::make_unique<Worker>();
        std::lock_guard lock(worker_->m);
        if (it->second.long_sound && !worker_->pending(name)) {
            // A long sound is rendered on the worker when first played, ahead of any other.
            worker_->queue.push_front({name, it->second.preset});
            worker_->cv.notify_all();
        }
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
    let_go_silent_long_sounds();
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
    if (!it->second.pcm) {
        it->second.pcm = synth::render(*it->second.preset);
        it->second.heard = step_;
    }
    return it->second.pcm.get();
}

}  // namespace cinder
