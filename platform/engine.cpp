#include "platform/engine.hpp"

#include <SDL.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "build_settings.hpp"
#include "platform/assets.hpp"
#include "platform/audio.hpp"
#include "platform/base_dirs.hpp"
#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/http.hpp"
#include "platform/images.hpp"
#include "platform/ini.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/room_draw.hpp"
#include "platform/svg_check.hpp"
#include "platform/tiled.hpp"

namespace cinder {

namespace {
Engine* current_engine = nullptr;
// The textures made ahead for the rooms that may come next hold at most this many bytes, on top of the
// room's own; of what the workers have read, about this many bytes are uploaded a slice.
constexpr size_t ahead_texture_bytes = size_t(64) << 20;
constexpr size_t ahead_upload_bytes = size_t(1) << 20;
// The ground of the first room ahead that has one is drawn ahead this many rows of tiles a slice.
constexpr int ahead_ground_rows = 4;
// Of the kept copies the software renderer's frames asked for, about this many bytes are made a slice.
constexpr size_t kept_copies_bytes = size_t(2) << 20;
// Of the textures a room's entry dropped, about this many bytes are freed a slice.
constexpr size_t dropped_freed_bytes = size_t(4) << 20;

// Built on first use, so a registration made during static initialisation finds the list ready
// whatever order the source files initialise in.
std::vector<RoomRegistration>& room_list() {
    static std::vector<RoomRegistration> r;
    return r;
}
// A list of pairs, not a map: one room may have several pieces of code, kept in the order they
// were registered.
std::vector<std::pair<std::string, std::function<void()>>>& room_codes() {
    static std::vector<std::pair<std::string, std::function<void()>>> r;
    return r;
}
std::function<std::unique_ptr<Globals>()>& globals_factory() {
    static std::function<std::unique_ptr<Globals>()> f;
    return f;
}

#ifndef CINDER_BUILD_DIR
#define CINDER_BUILD_DIR ""
#endif
#ifndef CINDER_INSTALL_ASSET_DIR
#define CINDER_INSTALL_ASSET_DIR CINDER_ASSET_DIR
#endif

// The assets beside the executable (a copied or relocated install), then the build tree's source assets for
// the build tree's own programs, then the data folder the game was installed to. Never the working directory.
std::filesystem::path default_asset_dir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto holds_assets = [&](const fs::path& p) { return fs::is_directory(p / "sprites", ec); };
    fs::path exe_dir;
    if (char* base = SDL_GetBasePath()) {
        exe_dir = base;
        SDL_free(base);
    }
    if (!exe_dir.empty()) {
        for (const fs::path& p : {exe_dir / "assets", exe_dir / ".." / "share" / "cinderholt" / "assets"})
            if (holds_assets(p)) return p.lexically_normal();
        if (*CINDER_BUILD_DIR && fs::equivalent(exe_dir, CINDER_BUILD_DIR, ec)) return CINDER_ASSET_DIR;
    }
    return CINDER_INSTALL_ASSET_DIR;
}

// The pictures rasterised at build time: installed beside the assets, or in the build tree.
std::filesystem::path default_raster_dir(const std::filesystem::path& asset_dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::path p = asset_dir / ".." / "raster"; fs::is_directory(p, ec)) return p.lexically_normal();
    if (*CINDER_BUILD_DIR)
        if (fs::path p = fs::path(CINDER_BUILD_DIR) / "raster"; fs::is_directory(p, ec)) return p;
    return {};
}
}  // namespace

// Repeated calls append. The order of the list becomes the world's room order, and its first entry
// is where start goes by default.
void register_rooms(std::vector<RoomRegistration> rooms) {
    for (auto& r : rooms) room_list().push_back(std::move(r));
}
void register_room_code(const std::string& room, std::function<void()> code) {
    room_codes().push_back({room, std::move(code)});
}
void register_globals(std::function<std::unique_ptr<Globals>()> make) { globals_factory() = std::move(make); }

bool check_types(std::string* error) {
    return check_types(types(), referenced_type_names(), types_to_come(), error);
}

// Gathers all the problems before answering, so one run reports the whole list. A name in to_come
// that has since been built is a problem too, which keeps that list from going stale. On success
// *error is left untouched, and error may be null.
bool check_types(TypeRegistry& registry, const std::vector<std::string>& referenced,
                 const std::vector<std::string>& to_come, std::string* error) {
    std::string problems;
    for (const std::string& name : registry.duplicate_names())
        problems += "\n  two object types are named " + name;
    for (const std::string& name : referenced)
        if (!registry.find(name) && std::find(to_come.begin(), to_come.end(), name) == to_come.end())
            problems += "\n  the code names object type '" + name + "', which is neither built nor to come";
    for (const std::string& name : to_come)
        if (registry.find(name))
            problems += "\n  object type '" + name + "' is built: take it off the types to come";
    if (problems.empty()) return true;
    if (error) *error = "object types:" + problems;
    return false;
}

Engine::Engine() : audio_(std::make_unique<Audio>()), http_(std::make_unique<Http>()) {}

Engine::~Engine() {
    IniFile::finish_background_saves();  // the game's saves reach the disk before it goes
    if (current_engine == this) current_engine = nullptr;
    if (current_engine == nullptr) set_world(nullptr);
}

Engine& engine() { return *current_engine; }
Audio& audio() { return current_engine->audio(); }
std::filesystem::path save_path(const std::string& file_name) {
    return current_engine->save_dir() / file_name;
}

bool Engine::init(const EngineOptions& options, std::string* error) {
    options_ = options;
    current_engine = this;
    set_world(&world);
    if (options.seed)
        random_seed(*options.seed);
    else
        random_seed_from_clock();

    asset_dir_ = options.asset_dir.empty() ? default_asset_dir() : options.asset_dir;
    if (!options.save_dir.empty()) {
        save_dir_ = options.save_dir;
    } else if (std::filesystem::path data = data_home(); !data.empty()) {
        save_dir_ = data / "Cinderholt" / "Cinderholt";
    } else {
        save_dir_ = std::filesystem::current_path();
    }
    if (!make_private_dirs(save_dir_)) debug_log("engine: cannot make the save folder " + save_dir_.string());
    leaderboard_url_ = options.leaderboard_url.empty() ? settings::leaderboard_url : options.leaderboard_url;

#ifdef __GLIBC__
    // Pictures are read into large buffers on worker threads and freed once uploaded: mapped and given back
    // when freed, they do not stay resident in the workers' heaps.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    set_raster_dir(default_raster_dir(asset_dir_));
    std::string err;
    if (!sprites().load_dir(asset_dir_ / "sprites", &err)) {
        if (error) *error = err;
        return false;
    }
    // A cut or oversized drawing is named now, not first when a room shows it.
    report_broken_svgs(asset_dir_);
    if (!audio_->load_presets(asset_dir_ / "sounds" / "sounds.json", &err)) {
        if (error) *error = err;
        return false;
    }
    audio_->open_device(options.real_audio);
    audio_->record_played(options.headless);
    if (audio_->device_open()) {
        // Every sound is rendered on the worker, the short ones first; the long loops (music, wind) start
        // when they are ready instead of stalling the frame that first plays them.
        std::vector<std::string> names = audio_->names();
        std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
            return audio_->duration_seconds(a) < audio_->duration_seconds(b);
        });
        audio_->render_in_background(names);
    }
    http_->set_allow_plain_http(settings::allow_plain_http);

    if (!check_types(error)) return false;

    // Every room's map is read and checked now, so a bad map stops the start, never a later room change.
    std::vector<std::string> order;
    for (const auto& reg : room_list()) {
        RoomDef def;
        def.name = reg.name;
        def.creation_code = reg.creation_code;
        for (auto& [room, code] : room_codes())
            if (room == reg.name) {
                auto prev = def.creation_code;
                def.creation_code = [prev, code = code]() {
                    if (prev) prev();
                    code();
                };
            }
        std::filesystem::path map = asset_dir_ / "rooms" / (reg.name + ".tmj");
        LoadResult r = load_room(map);
        if (!r.room) {
            if (error) *error = r.error;
            return false;
        }
        for (size_t k = 0; k < r.room->objects.size(); ++k) {
            const RoomObject& o = r.room->objects[k];
            const std::string where = map.string() + ": object " + std::to_string(k) + " (" + o.type + ")";
            const TypeInfo* t = types().find(o.type);
            if (!t && !is_type_to_come(o.type)) {
                if (error) *error = where + " has unknown type '" + o.type + "'";
                return false;
            }
            for (const auto& [key, value] : o.props)
                if (t && !t->has_var(key)) {
                    if (error) *error = where + " sets '" + key + "', which is no variable of " + o.type;
                    return false;
                }
        }
        r.room->name = reg.name;
        def.data = std::make_shared<RoomData>(std::move(*r.room));
        world.add_room(std::move(def));
        order.push_back(reg.name);
    }
    world.set_room_order(order);
    world.set_globals(globals_factory() ? globals_factory()() : std::make_unique<Globals>());

    if (options.headless) {
        // Headless: an off-screen target, or none at all for logic-only runs (the drawing calls then cost
        // nothing).
        if (options.draw)
            canvas().create_offscreen(interface_width, interface_height);
        else
            canvas().detach();
    }
    world.poll_services = [this](World& w) {
        for (auto& r : http_->poll()) w.post_http_reply(r);
    };
    world.after_step = [this]() { audio_->advance_step(); };
    // A room's pictures are prepared as it starts, so no sprite's first drawing stalls a frame of play.
    world.on_room_entered = [this](World& w) {
        const RoomDef* def = w.room_def(w.room());
        make_room_textures(w, def ? def->data.get() : nullptr);
        rooms_ahead_.clear();  // the entry dropped what was read ahead for rooms it does not name
    };
    return true;
}

void Engine::start(const std::string& first_room) {
    std::string name = first_room;
    if (name.empty() && !world.room_order().empty()) name = world.room_order().front();
    world.start_room(name);
    // Nothing comes before the first room to make its textures ahead: they are made before its first frame.
    canvas().finish_textures_ahead();
}

void Engine::frame() {
    world.step();
    world.draw();
}

void Engine::between_frames(uint64_t deadline) {
    Canvas& c = canvas();
    if (!c.has_target()) return;
    const bool ahead = making_rooms_ahead();
    // The rooms the game may go to next are known from the room's instances (the camp's chosen map, the
    // logo's camp): their pictures are read on the workers and uploaded a slice at a time, so that their
    // entry finds them made. Asked for again whenever that list changes.
    if (ahead) {
        if (std::vector<std::string> rooms = rooms_ahead(world); rooms != rooms_ahead_) {
            rooms_ahead_ = std::move(rooms);
            make_textures_ahead_of(world, rooms_ahead_);
        }
    }
    bool any = false;
    for (;;) {
        bool worked = c.free_dropped_textures(dropped_freed_bytes);
        worked |= c.make_kept_copies(kept_copies_bytes);
        if (ahead) {
            worked |= c.make_textures_ahead(ahead_upload_bytes, ahead_texture_bytes) > 0;
            worked |= world.prepare_ground(rooms_ahead_, ahead_ground_rows);
        }
        any |= worked;
        if (!worked || SDL_GetPerformanceCounter() >= deadline) break;
    }
    if (any) c.finish_drawing();
}

}  // namespace cinder
