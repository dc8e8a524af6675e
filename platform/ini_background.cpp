// The worker that saves INI files in the background (IniFile::save_in_background).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ini.hpp"

namespace cinder {

namespace {

class BackgroundSaves {
public:
    ~BackgroundSaves() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        asked_.notify_all();
        if (worker_.joinable()) worker_.join();  // what was asked is saved first
    }

    void ask(IniFile file, const std::filesystem::path& given) {
        const std::filesystem::path path = key(given);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bool replaced = false;
            for (Job& job : queue_)
                if (job.path == path) job.file = std::move(file), replaced = true;
            if (!replaced) queue_.push_back({path, std::move(file)});
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        asked_.notify_all();
    }

    // Waits until no save of the path (of any path, for none) is waiting or under way.
    void wait(const std::filesystem::path* given) {
        const std::filesystem::path path = given ? key(*given) : std::filesystem::path();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] {
            if (!given) return queue_.empty() && !busy_;
            if (busy_ && saving_ == path) return false;
            for (const Job& job : queue_)
                if (job.path == path) return false;
            return true;
        });
    }

private:
    struct Job {
        std::filesystem::path path;
        IniFile file;
    };

    // One name for one file, however the caller spelt its path.
    static std::filesystem::path key(const std::filesystem::path& path) {
        std::error_code ec;
        std::filesystem::path whole = std::filesystem::absolute(path, ec);
        return (ec ? path : whole).lexically_normal();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            asked_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, with nothing left to save
            Job job = std::move(queue_.front());
            queue_.pop_front();
            saving_ = job.path;
            busy_ = true;
            lock.unlock();
            job.file.save(job.path);
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable asked_, done_;
    std::deque<Job> queue_;
    std::filesystem::path saving_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;
};

BackgroundSaves& background_saves() {
    static BackgroundSaves saves;
    return saves;
}

}  // namespace

void IniFile::save_in_background(IniFile file, const std::filesystem::path& path) {
    background_saves().ask(std::move(file), path);
}

void IniFile::finish_background_saves() { background_saves().wait(nullptr); }

void IniFile::wait_for_background_saves(const std::filesystem::path& path) { background_saves().wait(&path); }

}  // namespace cinder
