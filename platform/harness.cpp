#include "platform/harness.hpp"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/audio.hpp"
#include "platform/draw.hpp"
#include "platform/ini.hpp"

namespace cinder {

namespace {
// A test that names no server must never reach one a developer runs at the build's address: the
// discard port, where nothing listens, refuses at once.
constexpr const char* no_server_url = "http://127.0.0.1:9";
}  // namespace

HarnessOptions logic_only() {
    HarnessOptions o;
    o.draw = false;
    return o;
}

Harness::Harness(HarnessOptions options) {
    save_dir_ = options.save_dir;
    if (save_dir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cinderholt-test-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's, so it needs a writable string. Each
        // harness gets a folder of its own, and tests do not see each other's saves.
        if (char* d = mkdtemp(tmpl.data())) {
            save_dir_ = d;
            // Only a folder made here is deleted by the destructor; one the caller named is kept.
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
    eo.leaderboard_url = options.leaderboard_url.empty() ? no_server_url : options.leaderboard_url;
    ok_ = engine_.init(eo, &error_);
}

Harness::~Harness() {
    IniFile::finish_background_saves();  // before its save folder goes
    set_dialogs(nullptr);
    if (own_save_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(save_dir_, ec);
    }
}

void Harness::start() {
    engine_.start();
    IniFile::finish_background_saves();
}
void Harness::room(const std::string& name) {
    if (!world().has_room(name)) throw std::invalid_argument("the harness has no room named '" + name + "'");
    world().start_room(name);
    IniFile::finish_background_saves();  // what the room's creation saved is on disk
}

// Adds the room without entering it. The objects come straight from the test and skip the type and
// variable checks that init makes on map files.
void Harness::add_room(const std::string& name, std::vector<RoomObject> objects, double width, double height,
                       std::function<void()> creation_code, unsigned background_bgr) {
    auto data = std::make_shared<RoomData>();
    data->name = name;
    data->width = width;
    data->height = height;
    data->background_bgr = background_bgr;
    data->objects = std::move(objects);
    world().add_room({name, std::move(data), std::move(creation_code)});
}

void Harness::blank_room(const std::string& name) {
    add_room(name);
    world().start_room(name);
}

void Harness::step(int n) {
    for (int k = 0; k < n && !world().game_ended(); ++k) {
        engine_.frame();
        engine_.between_frames();
        IniFile::finish_background_saves();  // what a step saved is on disk when it returns
    }
}

void Harness::step_unshown(int n) {
    SDL_Renderer* r = canvas().renderer();
    // With no renderer there is nothing to hide, so this is an ordinary step.
    if (!r) return step(n);
    // An empty clip rectangle: every copy, fill and line is clipped away before it touches a pixel, while
    // the canvas still makes its textures and copies (drawn into textures of their own, which clip apart).
    const SDL_Rect nothing{0, 0, 0, 0};
    SDL_RenderSetClipRect(r, &nothing);
    step(n);
    // Null turns clipping off altogether; without it, later drawing would stay hidden.
    SDL_RenderSetClipRect(r, nullptr);
}

void Harness::pointer_press(double x, double y) {
    // Moves first, so the pointer is already in place when the press arrives. Nothing here
    // releases the button.
    world().input().mouse_move(x, y);
    world().input().mouse_down(x, y);
}

std::vector<std::string> Harness::sounds() { return engine_.audio().take_played(); }

bool Harness::shot(const std::filesystem::path& png) { return canvas().save_png(png); }

// Looks up the view only when called, so the result can serve as add_room's creation code before
// the room has started.
std::function<void()> view_from(double x, double y) {
    return [x, y] {
        View& v = world().view(0);
        v.visible = true;
        v.x = x;
        v.y = y;
    };
}

// Draws again without a step, so the pixels show the world as it stands now.
Pixels drawn(Harness& h) {
    h.world().draw();
    Pixels px;
    canvas().read_pixels(px);
    return px;
}

int times_played(const std::vector<std::string>& sounds, std::string_view name) {
    int n = 0;
    for (const std::string& s : sounds) n += s == name;
    return n;
}

// Gives the id of a built type, -1 for one still to come, and throws for any other name, so a
// misspelt name cannot pass as a count of zero.
TypeId type_by_name(std::string_view type) {
    if (const TypeInfo* t = types().find(type)) return t->id;
    if (is_type_to_come(type)) return -1;
    throw std::invalid_argument("no object type named '" + std::string(type) + "'");
}

Instance* create_by_name(std::string_view type, double x, double y) {
    const TypeId t = type_by_name(type);
    return t < 0 ? nullptr : world().create(t, x, y);
}

int count_by_name(std::string_view type) {
    const TypeId t = type_by_name(type);
    return t < 0 ? 0 : world().count(t);
}

Instance* first_by_name(std::string_view type) {
    const TypeId t = type_by_name(type);
    return t < 0 ? nullptr : world().first(t);
}

void destroy_all_by_name(std::string_view type) {
    if (const TypeId t = type_by_name(type); t >= 0) world().destroy_all(t);
}

}  // namespace cinder
