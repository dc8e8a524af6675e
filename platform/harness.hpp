// The real game headless: off-screen drawing, no audio device, a temporary save area, a fixed seed, and
// scripted keys, pointer, touches and dialog answers. A scenario test opens a room, acts, steps, then
// asserts.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/dialogs.hpp"
#include "platform/engine.hpp"
#include "platform/tiled.hpp"

namespace cinder {

struct HarnessOptions {
    uint64_t seed = 1;
    bool draw = true;                // draw into an off-screen surface (needed for screenshots)
    std::string leaderboard_url;     // a test server's address; empty: one where nothing listens
    std::filesystem::path save_dir;  // empty: a fresh temporary folder, removed afterwards
};

// Options for a run that only steps the game and draws nothing, for tests that look at no pixels.
HarnessOptions logic_only();

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    void start();                        // the first room of the room order
    void room(const std::string& name);  // opens a room at once; an unknown name throws
    // A room of the test's own, opened later with room(name): its placed objects in creation order, its size,
    // its creation code and its ground colour (blue-green-red, as a map file gives it).
    void add_room(const std::string& name, std::vector<RoomObject> objects = {},
                  double width = interface_width, double height = interface_height,
                  std::function<void()> creation_code = nullptr, unsigned background_bgr = 0);
    // Adds a bare 1280 by 720 room of that name, with nothing placed, and opens it.
    void blank_room(const std::string& name = "blank");
    void step(int n = 1);  // n steps, each with its drawing
    // n steps whose drawing runs every draw handler (their game logic included) but puts no pixel on the
    // target: a long run can draw one frame in many for real and keep the rest cheap.
    void step_unshown(int n = 1);

    void key_down(int code) { world().input().key_down(code); }
    void key_up(int code) { world().input().key_up(code); }
    void pointer_press(double x, double y);
    void pointer_move(double x, double y) { world().input().mouse_move(x, y); }
    void pointer_release(double x, double y) { world().input().mouse_up(x, y); }
    void pointer_secondary(double x, double y) { world().input().mouse_secondary(x, y); }
    void touch_down(int64_t id, double x, double y) { world().input().touch_down(id, x, y); }
    void touch_move(int64_t id, double x, double y) { world().input().touch_move(id, x, y); }
    void touch_up(int64_t id, double x, double y) { world().input().touch_up(id, x, y); }
    void answer(std::string text) { dialogs_.answer(std::move(text)); }
    ScriptedDialogs& dialogs() { return dialogs_; }

    World& world() { return engine_.world; }
    Engine& engine() { return engine_; }
    const std::filesystem::path& save_dir() const { return save_dir_; }
    std::vector<std::string> sounds();  // played since the last call
    bool shot(const std::filesystem::path& png);

private:
    Engine engine_;
    ScriptedDialogs dialogs_;
    std::filesystem::path save_dir_;
    bool own_save_dir_ = false;
    bool ok_ = false;
    std::string error_;
};

// Creation code for add_room that shows view 0 with its top-left corner at (x, y), following nothing.
std::function<void()> view_from(double x, double y);

// Draws one frame of the world for real and reads its pixels back.
Pixels drawn(Harness& h);

// How many times `name` occurs in a list of sounds played.
int times_played(const std::vector<std::string>& sounds, std::string_view name);

// Types by name, for tests and the scenario runner. A type still to come reads as absent (nothing created,
// counted 0); any other unknown name throws, so a typo never passes for an absent type.
TypeId type_by_name(std::string_view type);  // -1 for a type to come
Instance* create_by_name(std::string_view type, double x, double y);
int count_by_name(std::string_view type);
Instance* first_by_name(std::string_view type);
void destroy_all_by_name(std::string_view type);

}  // namespace cinder
