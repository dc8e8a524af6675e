// The worker that saves INI files in the background (IniFile::save_in_background).
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/ini.hpp"

namespace cinder {

namespace {

class BackgroundSaves {
public:
    ~BackgroundSaves() {
        if (!worker_.joinable()) return;
        if (forked()) {
            worker_.detach();  // the worker stayed in the parent
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        asked_.notify_all();
        worker_.join();  // what was asked is saved first
    }

    void ask(IniFile file, const std::filesystem::path& given) {
        if (forked()) {
            file.save(given);
            return;
        }
        const std::filesystem::path path = key(given);
        std::deque<Job> unsaved;  // what no worker can be started for is saved here
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bool replaced = false;
            for (Job& job : queue_)
                if (job.path == path) job.file = std::move(file), replaced = true;
            if (!replaced) queue_.push_back({path, std::move(file)});
            if (!worker_.joinable()) {
                try {
                    worker_ = std::thread([this] { run(); });
                    started_by_ = ::getpid();
                } catch (const std::system_error&) {
                    unsaved.swap(queue_);
                }
            }
        }
        for (Job& job : unsaved) job.file.save(job.path);
        asked_.notify_all();
    }

    // Waits until no save of the path (of any path, for none) is waiting or under way.
    void wait(const std::filesystem::path* given) {
        if (forked()) return;  // this process has asked for none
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

    // In a child forked after the worker started, that worker is not there, and its lock may be held: the
    // child saves for itself.
    bool forked() const { return started_by_ != 0 && started_by_ != ::getpid(); }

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
    std::atomic<pid_t> started_by_{0};  // the process the worker runs in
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
