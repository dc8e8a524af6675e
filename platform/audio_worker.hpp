// The audio's worker: one thread rendering queued presets, whose results the main thread takes when it next
// looks.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio.hpp"

namespace cinder {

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

    ~Worker();
    void run();

    // Caller holds the lock.
    std::deque<Job>::iterator queued(const std::string& name);
    bool pending(const std::string& name);
};

}  // namespace cinder
