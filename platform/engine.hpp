// The engine: the world with its services, set up the same way for the game's window and for the harness.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/world.hpp"

namespace cinder {

// The game steps this often, a frame each; the work between frames stops this long before the next step is
// due.
inline constexpr double step_seconds = 1.0 / 30.0;
inline constexpr double between_frames_margin = 0.003;

class Audio;
class Http;

// What the game registers at start-up: its rooms in order, their creation code, and its globals.
struct RoomRegistration {
    std::string name;
    std::function<void()> creation_code;
};
void register_rooms(std::vector<RoomRegistration> rooms_in_order);
void register_room_code(const std::string& room, std::function<void()> code);
void register_globals(std::function<std::unique_ptr<Globals>()> make);
// Every referenced type name is built or on the list of types to come, and no two types share a name.
bool check_types(std::string* error);
bool check_types(TypeRegistry& registry, const std::vector<std::string>& referenced,
                 const std::vector<std::string>& to_come, std::string* error);

struct EngineOptions {
    bool headless = true;             // no window: an off-screen target or none
    bool draw = true;                 // headless only: draw into an off-screen 1280x720 surface
    bool real_audio = false;          // open the audio device
    std::optional<uint64_t> seed;     // none: seeded from the clock
    std::filesystem::path save_dir;   // empty: the user's save area
    std::filesystem::path asset_dir;  // empty: the built-in asset folder
    std::string leaderboard_url;      // empty: the build setting
};

class Engine {
public:
    Engine();
    ~Engine();
    // Loads and checks every manifest and room map; a fault is a clear error naming the file and the entry.
    bool init(const EngineOptions& options, std::string* error);
    // Opens the first room of the room order (or the room named), its textures made before its first frame.
    void start(const std::string& first_room = "");
    // One step of the game, then its drawing.
    void frame();
    // The work done between frames for the rooms the game may go to next (see Instance::rooms_ahead): their
    // pictures read on the workers and made into textures, the next room's ground drawn ahead, and the
    // textures the last room dropped freed, a slice of each at a time. Slices go on while there is work and
    // the performance counter is short of `deadline`; one slice is always done. What it gave the renderer
    // is finished before it returns.
    void between_frames(uint64_t deadline = 0);

    World world;
    Audio& audio() { return *audio_; }
    Http& http() { return *http_; }
    const std::filesystem::path& save_dir() const { return save_dir_; }
    const std::filesystem::path& asset_dir() const { return asset_dir_; }
    const std::string& leaderboard_url() const { return leaderboard_url_; }
    const EngineOptions& options() const { return options_; }

private:
    EngineOptions options_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Http> http_;
    std::filesystem::path save_dir_, asset_dir_;
    std::string leaderboard_url_;
    std::vector<std::string> rooms_ahead_;  // the rooms whose pictures are being made ready ahead
};

// The running engine; game code reaches its services through these.
Engine& engine();
Audio& audio();
std::filesystem::path save_path(const std::string& file_name);

}  // namespace cinder
