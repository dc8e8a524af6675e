#include "platform/harness.hpp"

#include <cstdlib>

#include "platform/audio.hpp"
#include "platform/draw.hpp"

namespace cinder {

Harness::Harness(HarnessOptions options) {
    save_dir_ = options.save_dir;
    if (save_dir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cinderholt-test-XXXXXX").string();
        if (char* d = mkdtemp(tmpl.data())) {
            save_dir_ = d;
            own_save_dir_ = true;
        }
    }
    set_dialogs(&dialogs_);
    EngineOptions eo;
    eo.headless = true;
    eo.draw = options.draw;
    eo.real_audio = false;
    eo.seed = options.seed;
    eo.save_dir = save_dir_;
    eo.leaderboard_url = options.leaderboard_url;
    ok_ = engine_.init(eo, &error_);
}

Harness::~Harness() {
    set_dialogs(nullptr);
    if (own_save_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(save_dir_, ec);
    }
}

void Harness::start() { engine_.start(); }
void Harness::room(const std::string& name) { world().start_room(name); }

void Harness::step(int n) {
    for (int k = 0; k < n && !world().game_ended(); ++k) engine_.frame();
}

void Harness::pointer_press(double x, double y) {
    world().input().mouse_move(x, y);
    world().input().mouse_down(x, y);
}

std::vector<std::string> Harness::sounds() { return engine_.audio().take_played(); }

bool Harness::shot(const std::filesystem::path& png) { return canvas().save_png(png); }

}  // namespace cinder
