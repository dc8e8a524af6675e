// Rooms: the order, the pending change, starting a room from its map, and the views.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/log.hpp"
#include "platform/room_draw.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

namespace cinder {

// Keeps the rooms by name and moves the game between them. The room_goto calls and room_restart
// only record a pending name; apply_room_change does the work once step() or draw() has finished
// with its handlers, or at once for start_room. It discards the old instances, resets the views,
// creates the map's objects and runs the creation code, repeating if another room was requested
// meanwhile. The view functions at the end give the drawing and the pointer their offset into the
// room.
void World::add_room(RoomDef def) {
    // Copied first, because def.name is emptied or left unspecified once def is moved from.
    std::string name = def.name;
    rooms_[name] = std::move(def);
}

const RoomDef* World::room_def(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

void World::room_goto(const std::string& name) {
    // An unknown name leaves any earlier request standing.
    if (!has_room(name)) {
        debug_log("room_goto: no room named '" + name + "'; staying in '" + room_ + "'");
        return;
    }
    pending_room_ = name;  // the last request wins
}

void World::room_goto_next() {
    auto it = std::find(room_order_.begin(), room_order_.end(), room_);
    // A current room that is not in the order is treated like the last one; testing for that first
    // keeps it + 1 from stepping past the end.
    if (it == room_order_.end() || it + 1 == room_order_.end()) {
        debug_log("room_goto_next: '" + room_ + "' is the last room");
        return;
    }
    room_goto(*(it + 1));
}

void World::room_restart() { pending_room_ = room_; }

void World::start_room(const std::string& name) {
    pending_room_ = name;
    // This frees the current instances immediately, so it must not be called from one of their
    // handlers.
    apply_room_change();
}

void World::apply_room_change() {
    while (pending_room_ && !game_ended_) {
        const auto entering = std::chrono::steady_clock::now();
        std::string name = *pending_room_;
        pending_room_.reset();
        // The old room's instances end without their destroy handlers.
        for (Instance* i : order_)
            if (i->alive_) {
                i->alive_ = false;
                --live_count_[i->type_];
            }
        order_.clear();
        for (auto& list : by_type_) list.clear();
        owned_.clear();
        any_dead_ = false;
        solids_indexed_ = false;
        input_.clear_virtual_keys();
        pressed_in_earlier_room_ = input_.pointer_down();
        ui_w_ = interface_width;
        ui_h_ = interface_height;
        for (auto& v : views_) v = View{};

        room_ = name;
        ground_plan_.rooms.clear();  // the ground ahead is chosen again for this room
        const RoomDef* def = room_def(name);
        // The ground drawn ahead for this room becomes the view's.
        if (def && def->data && ground_ahead_ && ground_ahead_->holds(*def->data))
            std::swap(ground_, ground_ahead_);
        room_w_ = interface_width;
        room_h_ = interface_height;
        if (!def) continue;
        const RoomData* data = def->data.get();
        if (data) {
            room_w_ = data->width;
            room_h_ = data->height;
            for (int n = 0; n < view_count; ++n) views_[n] = room_view(*data, n);
            starting_room_ = true;
            for (const RoomObject& o : data->objects) {
                TypeInfo* t = types().find(o.type);
                if (!t) continue;  // a type still to come; the start-up check refused any other
                Instance* inst = create(t->id, o.x, o.y);
                // The placed instance's creation code: its properties, after its create handler.
                for (auto& [k, pv] : o.props) {
                    Value v = pv.kind == PropValue::string
                                  ? Value(pv.str)
                                  : Value(pv.kind == PropValue::boolean ? (pv.b ? 1.0 : 0.0) : pv.num);
                    if (!inst->set_var(k, v))
                        debug_log("room " + name + ": " + o.type + " has no variable " + k);
                }
                if (stop_phase()) break;
            }
            starting_room_ = false;
            if (stop_phase()) continue;
        }
        if (def->creation_code) def->creation_code();
        phase_views();
        if (on_room_entered) on_room_entered(*this);
        char ms[32];
        std::snprintf(
            ms, sizeof ms, "%.1f",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - entering).count());
        debug_log("room " + name + " entered in " + ms + " ms");
    }
    sweep();
}

// View n of the room as its map sets it.
View room_view(const RoomData& data, int n) {
    View v;
    const std::string prefix = "view" + std::to_string(n) + "_";
    for (const auto& [k, p] : data.props) {
        if (k.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string key = k.substr(prefix.size());
        if (key == "visible") v.visible = p.kind == PropValue::boolean ? p.b : p.num != 0;
        if (key == "follow") v.follow = p.str;
        if (key == "x") v.x = p.num;
        if (key == "y") v.y = p.num;
        if (key == "hborder") v.hborder = p.num;
        if (key == "vborder") v.vborder = p.num;
    }
    return v;
}

// Brings the view up to the followed point, within the room, as each step does.
void follow_view(View& v, double fx, double fy, double room_w, double room_h) {
    if (fx - v.x < v.hborder) v.x = fx - v.hborder;
    if (v.x + v.w - fx < v.hborder) v.x = fx + v.hborder - v.w;
    if (fy - v.y < v.vborder) v.y = fy - v.vborder;
    if (v.y + v.h - fy < v.vborder) v.y = fy + v.vborder - v.h;
    v.x = std::clamp(v.x, 0.0, std::max(0.0, room_w - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, room_h - v.h));
}

bool World::prepare_ground(const std::vector<std::string>& rooms, int rows) {
    if (!ground_) ground_ = std::make_unique<GroundLayer>();
    // Which room and where, found again only when the rooms ahead change (or a room is entered).
    if (rooms != ground_plan_.rooms) {
        ground_plan_ = {rooms, nullptr, 0, 0};
        for (const std::string& name : rooms) {
            const RoomDef* def = room_def(name);
            if (!def || !def->data || name == room_) continue;
            const RoomData& data = *def->data;
            // Where the room's view will start: as its map sets it, brought to the first placed instance it
            // follows. A guess (what the room's creation does may move it): what it misses, the first frame
            // draws.
            View start;
            for (int n = 0; n < view_count; ++n)
                if (View v = room_view(data, n); v.visible) {
                    for (const RoomObject& o : data.objects)
                        if (!v.follow.empty() && o.type == v.follow) {
                            follow_view(v, o.x, o.y, data.width, data.height);
                            break;
                        }
                    start = v;
                    break;
                }
            start.x = std::floor(start.x), start.y = std::floor(start.y);
            if (ground_->usable(data, start.x, start.y)) {
                ground_plan_.room = &data;
                ground_plan_.x = start.x, ground_plan_.y = start.y;
                break;
            }
        }
    }
    // The view's own layer while this room draws no ground from it, else one of its own.
    const RoomDef* here = room_def(room_);
    const Vec2 corner = view_corner();
    const bool in_use = here && here->data && ground_->usable(*here->data, corner.x, corner.y);
    if (!in_use || !ground_plan_.room) ground_ahead_.reset();  // a layer of its own only while one is wanted
    if (!ground_plan_.room) return false;
    std::unique_ptr<GroundLayer>& layer = in_use ? ground_ahead_ : ground_;
    if (!layer) layer = std::make_unique<GroundLayer>();
    return layer->prepare(*ground_plan_.room, ground_plan_.x, ground_plan_.y, interface_width,
                          interface_height, rows);
}

int World::visible_view() const {
    // The lowest-numbered visible view wins.
    for (int n = 0; n < view_count; ++n)
        if (views_[n].visible) return n;
    return -1;
}

Vec2 World::view_corner() const {
    int v = visible_view();
    return v < 0 ? Vec2{0, 0} : Vec2{views_[v].x, views_[v].y};
}

Vec2 World::pointer_room() const {
    Vec2 p = input_.pointer();
    Vec2 c = view_corner();
    // Scales from interface units to view units, then shifts by the corner: with ui_w_ twice
    // interface_width, a pointer x of 200 lies 100 from the view's left edge.
    return {c.x + p.x * interface_width / ui_w_, c.y + p.y * interface_height / ui_h_};
}

}  // namespace cinder
