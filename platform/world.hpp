// The world: the live instances of the current room, the step in its fixed order, rooms and views.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/instance.hpp"
#include "platform/spatial_grid.hpp"

namespace cinder {

struct RoomData;
class GroundLayer;
struct HttpReply;

struct SocialEvent {
    int kind = 0;
    std::vector<std::pair<std::string, std::string>> fields;  // e.g. currency, amount
};

struct View {
    bool visible = false;
    double x = 0, y = 0, w = interface_width, h = interface_height;
    std::string follow;  // type name of the instance the view follows
    double hborder = interface_width / 2.0, vborder = interface_height / 2.0;
};
inline constexpr int view_count = 8;
// View n of a room as its map sets it, and a view brought up to a point it follows, within the room.
View room_view(const RoomData& data, int n);
void follow_view(View& v, double fx, double fy, double room_w, double room_h);

// A room as the world starts it: its map data plus its creation code.
struct RoomDef {
    std::string name;
    std::shared_ptr<const RoomData> data;  // null for a room that has no map
    std::function<void()> creation_code;
};

class World {
public:
    World();
    ~World();

    // Instances.
    Instance* create(TypeId type, double x, double y);
    void destroy(Instance& inst);
    int count(TypeId type) const { return type < (int)live_count_.size() ? live_count_[type] : 0; }
    Instance* first(TypeId type) const;
    Instance* nearest(TypeId type, double x, double y, const Instance* exclude = nullptr) const;
    Instance* furthest(TypeId type, double x, double y) const;
    // Visits the live instances of a type in creation order; instances created meanwhile are not visited.
    template <class F>
    void each(TypeId type, F&& f) {
        if (type >= (int)by_type_.size()) return;
        // By index: the handler may create instances of the same type, which may move the list.
        const size_t n = by_type_[type].size();
        for (size_t i = 0; i < n; ++i) {
            Instance* inst = by_type_[type][i];
            if (inst->alive()) f(*inst);
        }
    }
    void destroy_all(TypeId type);
    const std::vector<Instance*>& instances() const { return order_; }
    int instance_count() const;
    Instance* find_by_id(int id) const;

    // Box gap to the instance of a type whose position is nearest ("unlimited" when none exists).
    double gap(const Instance& from, TypeId type) const;
    double gap_to_point(const Instance& from, double x, double y) const;
    // The first instance of the type (in creation order) whose shape overlaps `self`'s shape placed at (x,
    // y).
    Instance* place_meeting(const Instance& self, double x, double y, TypeId type) const;
    bool place_free_of_solids(const Instance& self, double x, double y) const;
    Instance* collision_line(double x1, double y1, double x2, double y2, TypeId type,
                             const Instance* exclude) const;
    Instance* collision_rectangle(double x1, double y1, double x2, double y2, TypeId type,
                                  const Instance* exclude) const;
    Instance* collision_point(double x, double y, TypeId type, const Instance* exclude) const;

    // Motion helpers.
    void move_towards_point(Instance& i, double x, double y, double speed) const;
    // Moves along a direction by at most `distance`, stopping just short of the first solid; none when
    // overlapping.
    void move_contact_solid(Instance& i, double direction, double distance) const;
    // One step of `step_len` toward a point around solids; returns false when no heading is free.
    bool step_avoiding(Instance& i, double x, double y, double step_len, double max_turn = 90,
                       double turn_increment = 10) const;

    // Rooms.
    void add_room(RoomDef def);
    void set_room_order(std::vector<std::string> order) { room_order_ = std::move(order); }
    const std::vector<std::string>& room_order() const { return room_order_; }
    bool has_room(const std::string& name) const { return rooms_.count(name) != 0; }
    const RoomDef* room_def(const std::string& name) const;
    void room_goto(const std::string& name);  // takes effect when the calling event has finished
    void room_goto_next();
    void room_restart();
    void game_end() { game_ended_ = true; }
    bool game_ended() const { return game_ended_; }
    const std::string& room() const { return room_; }
    double room_width() const { return room_w_; }
    double room_height() const { return room_h_; }
    // Starts a room at once, outside any step (start-up, tests).
    void start_room(const std::string& name);

    // Views.
    View& view(int n) { return views_[n]; }
    int visible_view() const;
    Vec2 view_corner() const;  // top-left of the visible view, (0, 0) with none
    // Draws ahead, up to `rows` rows of tiles a call, the ground the first of these rooms that has one will
    // show in its first view (into the view's layer while this room draws none from it, else into one of its
    // own): so that its first frame finds it drawn. True when it drew some now.
    bool prepare_ground(const std::vector<std::string>& rooms, int rows);
    Vec2 pointer_room() const;  // the primary pointer in room coordinates

    // The step and the drawing.
    void step();
    void draw();
    uint64_t step_count() const { return steps_; }
    Input& input() { return input_; }
    SpatialGrid& grid() { return grid_; }

    // Globals of the game.
    Globals& globals() { return *globals_; }
    void set_globals(std::unique_ptr<Globals> g) { globals_ = std::move(g); }

    // Asynchronous events, delivered in the first phase of the next step.
    void post_http_reply(const HttpReply& r);
    void post_social(const SocialEvent& e);
    // Polls the services (HTTP) once per step; set by the engine.
    std::function<void(World&)> poll_services;
    // Called at the end of each step (audio clock and the like).
    std::function<void()> after_step;
    // Called once a room has started (instances and creation code done), before its first step; set by the
    // engine.
    std::function<void(World&)> on_room_entered;

    // Interface layer size, which the touch buttons set.
    void set_interface_size(double w, double h) {
        ui_w_ = w;
        ui_h_ = h;
    }

private:
    friend class Instance;
    bool stop_phase() const { return pending_room_.has_value() || game_ended_; }
    void apply_room_change();
    void sweep();
    void phase_async();
    void phase_alarms();
    void phase_keys();
    void phase_pointer();
    void phase_motion();
    void phase_outside();
    void phase_collisions();
    void phase_animation();
    void phase_views();
    template <class F>
    void for_each_live(uint32_t bit, F&& f);
    // The solids near a box: those of the index whose box overlaps it, and every solid known to move.
    void solids_near(const Box& b, std::vector<Instance*>& out) const;
    void index_solids() const;
    bool free_of(const Instance& self, const WorldShape& ws, const std::vector<Instance*>& solids) const;
    // The solids within `reach` of the instance's box, for movers that probe many places close by.
    void solids_around(const Instance& self, double reach, std::vector<Instance*>& out) const;
    bool place_free_of(const Instance& self, double x, double y, const std::vector<Instance*>& solids) const;

    std::vector<std::unique_ptr<Instance>> owned_;
    std::vector<Instance*> order_;
    std::vector<std::vector<Instance*>> by_type_;
    std::vector<int> live_count_;
    int next_id_ = 100000;
    uint64_t next_order_ = 0;
    bool any_dead_ = false;

    std::map<std::string, RoomDef> rooms_;
    std::vector<std::string> room_order_;
    std::string room_;
    double room_w_ = interface_width, room_h_ = interface_height;
    std::optional<std::string> pending_room_;
    bool game_ended_ = false;
    bool starting_room_ = false;
    bool pressed_in_earlier_room_ = false;  // the held pointer went down before the current room began

    View views_[view_count];
    Input input_;
    SpatialGrid grid_{48, true};  // cells of about a zombie and a half, and a finer grid for the crowd
    std::unique_ptr<Globals> globals_;
    std::vector<HttpReply> http_inbox_;
    std::vector<SocialEvent> social_inbox_;
    uint64_t steps_ = 0;
    double ui_w_ = interface_width, ui_h_ = interface_height;
    std::vector<Instance*> scratch_, draw_list_;
    std::unique_ptr<GroundLayer> ground_;        // the view's ground, kept drawn
    std::unique_ptr<GroundLayer> ground_ahead_;  // the ground of a room that may come next, drawn ahead
    // For which rooms ahead, the room whose ground is drawn ahead (none: no room has one) and its view's
    // corner.
    struct GroundPlan {
        std::vector<std::string> rooms;
        const RoomData* room = nullptr;
        double x = 0, y = 0;
    } ground_plan_;
    std::vector<uint64_t> touching_;  // the collision phase's pairs: handler index, then the partner's number
    // The collision phase's instances by number (creation order), with their boxes and types as the phase
    // began, and per type: its numbers, whether it searches the grid, whether the grid holds it.
    struct CollisionScratch {
        std::vector<Instance*> inst;
        std::vector<Box> box;
        std::vector<int> type, type_start, fill;
        std::vector<uint32_t> by_type;
        std::vector<char> searches, in_grid;
    };
    CollisionScratch collision_;
    // Solids are indexed at the start of a step, after the motion, and after a solid is created; every query
    // first checks that no indexed solid has left its place, and one that has is tested directly from then
    // on.
    struct IndexedSolid {
        Instance* inst;
        double x, y, xscale, yscale, angle;
        const Sprite* mask;
    };
    // Whether a live indexed solid has left the place, scale, angle or shape it was indexed with.
    bool indexed_solid_moved() const;
    mutable std::vector<IndexedSolid> indexed_solids_;
    mutable SpatialGrid solid_grid_;
    mutable std::vector<Instance*> moving_solids_, solid_scratch_, mover_solids_;
    mutable bool solids_indexed_ = false;
};

// The world the game runs in, reached from every handler.
World& world();
World* current_world_or_null();
void set_world(World* w);

// Type-level queries in the game's own terms.
template <class T>
T* instance_create(double x, double y) {
    return static_cast<T*>(world().create(type_id<T>(), x, y));
}
template <class T>
int count() {
    return world().count(type_id<T>());
}
template <class T>
T* first() {
    return static_cast<T*>(world().first(type_id<T>()));
}
template <class T, class F>
void each(F&& f) {
    world().each(type_id<T>(), [&](Instance& i) { f(static_cast<T&>(i)); });
}
template <class T>
T* nearest(double x, double y) {
    return static_cast<T*>(world().nearest(type_id<T>(), x, y));
}
template <class T>
void destroy_all() {
    world().destroy_all(type_id<T>());
}
template <class T>
double gap_to(const Instance& from) {
    return world().gap(from, type_id<T>());
}
template <class T>
T* place_meeting(const Instance& self, double x, double y) {
    return static_cast<T*>(world().place_meeting(self, x, y, type_id<T>()));
}
template <class T>
T* collision_line(double x1, double y1, double x2, double y2, const Instance* exclude = nullptr) {
    return static_cast<T*>(world().collision_line(x1, y1, x2, y2, type_id<T>(), exclude));
}
template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2, const Instance* exclude = nullptr) {
    return static_cast<T*>(world().collision_rectangle(x1, y1, x2, y2, type_id<T>(), exclude));
}
template <class T>
T* collision_point(double x, double y, const Instance* exclude = nullptr) {
    return static_cast<T*>(world().collision_point(x, y, type_id<T>(), exclude));
}
// By a checked name, for types another unit builds or that are still to come: nothing while the type is
// unbuilt.
Instance* instance_create(const TypeRef& type, double x, double y);
int count(const TypeRef& type);
Instance* first(const TypeRef& type);
void destroy_all(const TypeRef& type);

template <class G>
G& globals() {
    return static_cast<G&>(world().globals());
}

inline void room_goto(const std::string& name) { world().room_goto(name); }
inline void room_goto_next() { world().room_goto_next(); }
inline void room_restart() { world().room_restart(); }
inline void game_end() { world().game_end(); }
inline const std::string& room_name() { return world().room(); }
inline bool keyboard_check(int code) { return world().input().held(code); }

}  // namespace cinder
