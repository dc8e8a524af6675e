// Rooms: the order, the pending change, starting a room from its map, and the views.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/log.hpp"
#include "platform/room_draw.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

namespace cinder {

void World::add_room(RoomDef def) {
    std::string name = def.name;
    rooms_[name] = std::move(def);
}

const RoomDef* World::room_def(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

void World::room_goto(const std::string& name) {
    if (!has_room(name)) {
        debug_log("room_goto: no room named '" + name + "'; staying in '" + room_ + "'");
        return;
    }
    pending_room_ = name;  // the last request wins
}

void World::room_goto_next() {
    auto it = std::find(room_order_.begin(), room_order_.end(), room_);
    if (it == room_order_.end() || it + 1 == room_order_.end()) {
        debug_log("room_goto_next: '" + room_ + "' is the last room");
        return;
    }
    room_goto(*(it + 1));
}

void World::room_restart() { pending_room_ = room_; }

void World::start_room(const std::string& name) {
    pending_room_ = name;
    apply_room_change();
}

void World::apply_room_change() {
    while (pending_room_ && !game_ended_) {
        const auto entering = std::chrono::steady_clock::now();
        std::string name = *pending_room_;
        pending_room_.reset();
        if (ground_) ground_->forget();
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
        const RoomDef* def = room_def(name);
        room_w_ = interface_width;
        room_h_ = interface_height;
        if (!def) continue;
        const RoomData* data = def->data.get();
        if (data) {
            room_w_ = data->width;
            room_h_ = data->height;
            for (int n = 0; n < view_count; ++n) {
                auto prop = [&](const std::string& key) -> const PropValue* {
                    for (auto& [k, v] : data->props)
                        if (k == "view" + std::to_string(n) + "_" + key) return &v;
                    return nullptr;
                };
                View& v = views_[n];
                if (auto p = prop("visible")) v.visible = p->kind == PropValue::boolean ? p->b : p->num != 0;
                if (auto p = prop("follow")) v.follow = p->str;
                if (auto p = prop("x")) v.x = p->num;
                if (auto p = prop("y")) v.y = p->num;
                if (auto p = prop("hborder")) v.hborder = p->num;
                if (auto p = prop("vborder")) v.vborder = p->num;
            }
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

int World::visible_view() const {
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
    return {c.x + p.x * interface_width / ui_w_, c.y + p.y * interface_height / ui_h_};
}

}  // namespace cinder
