// Rasterises every sprite strip of the manifest and every tile image of the rooms once, at build time, into
// the raster folder the game reads before rasterising (see platform/images.hpp).
//
//   cinderholt-raster ASSET_DIR OUT_DIR
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/assets.hpp"
#include "platform/images.hpp"
#include "platform/tiled.hpp"

using namespace cinder;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cinderholt-raster ASSET_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    std::string error;
    SpriteBank bank;
    if (!bank.load_dir(assets / "sprites", &error)) {
        std::fprintf(stderr, "cinderholt-raster: %s\n", error.c_str());
        return 1;
    }
    // Each picture at the size it is drawn from: a strip at its frames' size, a tile image at its own.
    std::vector<std::tuple<std::string, int, int, int>> jobs;
    for (const std::string& name : bank.names()) {
        const Sprite* s = bank.find(name);
        jobs.emplace_back(s->file, s->frames * s->width, s->height, s->frames);
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "rooms", ec))
        if (entry.path().extension() == ".tmj")
            if (LoadResult r = load_room(entry.path()); r.room)
                for (const TileSet& ts : r.room->tilesets) jobs.emplace_back(ts.image, 0, 0, 0);
    std::sort(jobs.begin(), jobs.end());
    jobs.erase(std::unique(jobs.begin(), jobs.end()), jobs.end());
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cinderholt-raster: cannot make %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Every picture is written anew, so a drawing changed or gone leaves no file behind.
    for (const auto& entry : fs::directory_iterator(out, ec))
        if (entry.path().extension() == ".zpx") fs::remove(entry.path(), ec);
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex print;
    auto work = [&] {
        for (size_t k; (k = next++) < jobs.size();) {
            const auto& [file, w, h, frames] = jobs[k];
            std::string why;
            if (!keep_rasterised(out, file, w, h, frames, why)) {
                std::lock_guard lock(print);
                std::fprintf(stderr, "cinderholt-raster: %s: %s\n", file.c_str(), why.c_str());
                ++failed;
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < n; ++k) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    std::printf("cinderholt-raster: %zu pictures into %s\n", jobs.size(), out.string().c_str());
    return failed ? 1 : 0;
}
