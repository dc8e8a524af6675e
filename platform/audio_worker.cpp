/*
 * Renders queued sounds on one background thread. Under the mutex a name goes from queue to busy
 * to done, so pending() finds it in one of the three at each moment the lock can be taken; the
 * render itself runs unlocked, so that others can queue and collect meanwhile.
 */
#include "platform/audio_worker.hpp"

#include <algorithm>

#include "platform/audio_synth.hpp"

namespace cinder {

Audio::Worker::~Worker() {
    {
        std::lock_guard lock(m);
        stop = true;
    }
    cv.notify_all();
    thread.join();  // waits for at most the render in progress
}

void Audio::Worker::run() {
    std::unique_lock lock(m);
    for (;;) {
        cv.wait(lock, [&] { return stop || !queue.empty(); });
        // Stop is tested before the queue, so jobs still waiting at shutdown are dropped
        // unrendered.
        if (stop) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        busy = job.name;
        lock.unlock();
        std::unique_ptr<Pcm> pcm = synth::render(*job.preset);
        lock.lock();
        busy.clear();
        done.emplace_back(std::move(job.name), std::move(pcm));
        cv.notify_all();
    }
}

std::deque<Audio::Worker::Job>::iterator Audio::Worker::queued(const std::string& name) {
    return std::find_if(queue.begin(), queue.end(), [&](const Job& j) { return j.name == name; });
}

bool Audio::Worker::pending(const std::string& name) {
    return busy == name || queued(name) != queue.end() ||
           std::any_of(done.begin(), done.end(), [&](const auto& d) { return d.first == name; });
}

}  // namespace cinder
