#include "platform/world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "platform/room_draw.hpp"
#include "platform/tiled.hpp"

namespace cinder {

namespace {
World* current_world = nullptr;
}  // namespace

World& world() { return *current_world; }
World* current_world_or_null() { return current_world; }
void set_world(World* w) { current_world = w; }

// ---- Values and globals -------------------------------------------------------------------------------

std::string Value::text() const { return is_string ? str : format_real(num); }

Value value_from_text(const std::string& text) {
    if (auto n = parse_real(text)) return Value(*n);
    return Value(text);
}

bool Globals::get(const std::string&, Value&) const { return false; }
bool Globals::set(const std::string&, const Value&) { return false; }

Instance* instance_create_named(std::string_view type, double x, double y) {
    TypeInfo* t = types().find(type);
    if (!t) {
        log_once(std::string("create:") + std::string(type), "no object type named " + std::string(type) + "; nothing created");
        return nullptr;
    }
    return world().create(t->id, x, y);
}

int count_named(std::string_view type) {
    TypeInfo* t = types().find(type);
    return t ? world().count(t->id) : 0;
}

void destroy_all_named(std::string_view type) {
    if (TypeInfo* t = types().find(type)) world().destroy_all(t->id);
}

Instance* first_named(std::string_view type) {
    TypeInfo* t = types().find(type);
    return t ? world().first(t->id) : nullptr;
}

// ---- Types --------------------------------------------------------------------------------------------

TypeRegistry& types() {
    static TypeRegistry r;
    return r;
}

TypeId TypeRegistry::id_for(std::type_index t) {
    for (auto& [ti, id] : ids_)
        if (ti == t) return id;
    TypeId id = static_cast<TypeId>(infos_.size());
    ids_.push_back({t, id});
    infos_.push_back(std::make_unique<TypeInfo>());
    infos_.back()->id = id;
    return id;
}

TypeInfo* TypeRegistry::find(std::string_view name) {
    for (auto& t : infos_)
        if (t->name == name && t->factory) return t.get();
    return nullptr;
}

std::vector<TypeInfo*> TypeRegistry::all() const {
    std::vector<TypeInfo*> v;
    for (auto& t : infos_)
        if (t->factory) v.push_back(t.get());
    return v;
}

// ---- Instance -----------------------------------------------------------------------------------------

void Instance::unhandled(EventBit bit) { info_->handles &= ~bit; }

const std::string& Instance::type_name() const { return info_->name; }

void Instance::set_sprite(std::string_view name) {
    if (name.empty()) {
        sprite_index = nullptr;
        return;
    }
    sprite_index = &sprites().get(name);
}

std::string Instance::sprite_name() const { return sprite_index ? sprite_index->name : std::string(); }

int Instance::frame_count() const { return sprite_index ? std::max(1, sprite_index->frames) : 0; }

const WorldShape& Instance::shape() const {
    const Sprite* s = mask_index ? mask_index : sprite_index;
    Placement p{x, y, s ? s->origin_x : 0, s ? s->origin_y : 0, image_xscale, image_yscale, image_angle};
    if (!shape_valid_ || shape_sprite_ != s || p.x != shape_key_.x || p.y != shape_key_.y ||
        p.xscale != shape_key_.xscale || p.yscale != shape_key_.yscale || p.angle != shape_key_.angle) {
        static const Shape none;
        place_shape_into(s ? s->shape : none, p, shape_cache_);
        shape_key_ = p;
        shape_sprite_ = s;
        shape_valid_ = true;
    }
    return shape_cache_;
}

void Instance::draw() { draw_self(); }

void Instance::draw_self() const {
    if (!sprite_index) return;
    draw_sprite_ext(*sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                    image_alpha);
}

void Instance::destroy_self() { world().destroy(*this); }

bool Instance::get_var(const std::string& n, Value& out) const {
    if (n == "x") out = x;
    else if (n == "y") out = y;
    else if (n == "xprevious") out = xprevious;
    else if (n == "yprevious") out = yprevious;
    else if (n == "xstart") out = xstart;
    else if (n == "ystart") out = ystart;
    else if (n == "speed") out = speed;
    else if (n == "direction") out = direction;
    else if (n == "sprite_index") out = Value(sprite_name());
    else if (n == "mask_index") out = Value(mask_index ? mask_index->name : std::string());
    else if (n == "image_index") out = image_index;
    else if (n == "image_speed") out = image_speed;
    else if (n == "image_number") out = frame_count();
    else if (n == "image_xscale") out = image_xscale;
    else if (n == "image_yscale") out = image_yscale;
    else if (n == "image_angle") out = image_angle;
    else if (n == "image_alpha") out = image_alpha;
    else if (n == "image_blend") out = double(image_blend);
    else if (n == "depth") out = depth;
    else if (n == "visible") out = visible;
    else if (n == "solid") out = solid;
    else if (n == "id") out = id;
    else if (n.rfind("alarm", 0) == 0 && n.size() > 5) {
        int k = std::atoi(n.c_str() + 5);
        if (k < 0 || k >= alarm_count) return false;
        out = alarm[k];
    } else {
        for (const auto& v : info_->vars)
            if (v.name == n) {
                out = v.get(*this);
                return true;
            }
        return false;
    }
    return true;
}

bool Instance::set_var(const std::string& n, const Value& v) {
    double d = v.num;
    if (n == "x") x = d;
    else if (n == "y") y = d;
    else if (n == "speed") speed = d;
    else if (n == "direction") direction = d;
    else if (n == "sprite_index") set_sprite(v.text());
    else if (n == "image_index") image_index = d;
    else if (n == "image_speed") image_speed = d;
    else if (n == "image_xscale") image_xscale = d;
    else if (n == "image_yscale") image_yscale = d;
    else if (n == "image_angle") image_angle = d;
    else if (n == "image_alpha") image_alpha = d;
    else if (n == "image_blend") image_blend = static_cast<unsigned>(d);
    else if (n == "depth") depth = d;
    else if (n == "visible") visible = d != 0;
    else if (n == "solid") solid = d != 0;
    else if (n.rfind("alarm", 0) == 0 && n.size() > 5) {
        int k = std::atoi(n.c_str() + 5);
        if (k < 0 || k >= alarm_count) return false;
        alarm[k] = static_cast<int>(d);
    } else {
        for (const auto& var : info_->vars)
            if (var.name == n) {
                var.set(*this, v);
                return true;
            }
        return false;
    }
    return true;
}

// ---- World: instances ---------------------------------------------------------------------------------

World::World() : globals_(std::make_unique<Globals>()) {}
World::~World() {
    if (current_world == this) current_world = nullptr;
}

Instance* World::create(TypeId type, double x, double y) {
    TypeInfo& t = types().info(type);
    if (!t.factory) return nullptr;
    Instance* inst = t.factory();
    inst->type_ = type;
    inst->info_ = &t;
    inst->id = next_id_++;
    inst->order_ = next_order_++;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->solid = t.solid;
    inst->visible = t.visible;
    inst->depth = t.depth;
    if (!t.sprite.empty()) inst->set_sprite(t.sprite);
    if (!t.collisions.empty()) {
        t.in_collisions = true;
        for (auto& c : t.collisions) types().info(c.partner).in_collisions = true;
    }
    owned_.emplace_back(inst);
    order_.push_back(inst);
    if ((int)by_type_.size() <= type) {
        by_type_.resize(types().size());
        live_count_.resize(types().size(), 0);
    }
    by_type_[type].push_back(inst);
    ++live_count_[type];
    inst->create();
    return inst;
}

void World::destroy(Instance& inst) {
    if (!inst.alive_) return;
    inst.alive_ = false;
    --live_count_[inst.type_];
    any_dead_ = true;
    input_.remove_virtual_keys_of(inst.id);
    inst.destroy();
}

void World::destroy_all(TypeId type) {
    each(type, [this](Instance& i) { destroy(i); });
}

Instance* World::first(TypeId type) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type])
        if (i->alive()) return i;
    return nullptr;
}

Instance* World::nearest(TypeId type, double x, double y, const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Instance* best = nullptr;
    double bd = unlimited;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d < bd) {  // strict: ties stay with the earlier-created instance
            bd = d;
            best = i;
        }
    }
    return best;
}

Instance* World::furthest(TypeId type, double x, double y) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Instance* best = nullptr;
    double bd = -1;
    for (Instance* i : by_type_[type]) {
        if (!i->alive()) continue;
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d > bd) {
            bd = d;
            best = i;
        }
    }
    return best;
}

int World::instance_count() const {
    int n = 0;
    for (int c : live_count_) n += c;
    return n;
}

Instance* World::find_by_id(int id) const {
    for (Instance* i : order_)
        if (i->id == id && i->alive()) return i;
    return nullptr;
}

// ---- World: measures ----------------------------------------------------------------------------------

double World::gap(const Instance& from, TypeId type) const {
    Instance* n = nearest(type, from.x, from.y, &from);
    if (!n) return unlimited;
    return box_gap(from.bbox(), n->bbox());
}

double World::gap_to_point(const Instance& from, double x, double y) const {
    return box_point_gap(from.bbox(), {x, y});
}

namespace {
// The instance's shape as it would stand at (x, y), in a buffer reused from call to call.
const WorldShape& shape_at(const Instance& self, double x, double y) {
    static WorldShape ws;
    static const Shape none;
    const Sprite* s = self.mask_index ? self.mask_index : self.sprite_index;
    place_shape_into(s ? s->shape : none,
                     {x, y, s ? s->origin_x : 0, s ? s->origin_y : 0, self.image_xscale, self.image_yscale,
                      self.image_angle},
                     ws);
    return ws;
}
}  // namespace

Instance* World::place_meeting(const Instance& self, double x, double y, TypeId type) const {
    if (type >= (int)by_type_.size()) return nullptr;
    const WorldShape& ws = shape_at(self, x, y);
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return i;
    }
    return nullptr;
}

bool World::place_free_of_solids(const Instance& self, double x, double y) const {
    const WorldShape& ws = shape_at(self, x, y);
    for (Instance* i : order_) {
        if (!i->alive() || !i->solid || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return false;
    }
    return true;
}

Instance* World::collision_line(double x1, double y1, double x2, double y2, TypeId type,
                                const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (segment_hits_shape(i->shape(), {x1, y1}, {x2, y2})) return i;
    }
    return nullptr;
}

Instance* World::collision_rectangle(double x1, double y1, double x2, double y2, TypeId type,
                                     const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (box_hits_shape(i->shape(), b)) return i;
    }
    return nullptr;
}

Instance* World::collision_point(double x, double y, TypeId type, const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (shape_contains(i->shape(), {x, y})) return i;
    }
    return nullptr;
}

// ---- World: movers ------------------------------------------------------------------------------------

void World::move_towards_point(Instance& i, double x, double y, double speed) const {
    i.direction = point_direction(i.x, i.y, x, y);
    i.speed = speed;
}

void World::move_contact_solid(Instance& i, double direction, double distance) const {
    if (!place_free_of_solids(i, i.x, i.y)) return;
    const double dx = dcos(direction), dy = -dsin(direction);
    // Whole-pixel probes up to the limit, then the exact remainder, so the walk ends just short of a wall.
    double done = 0;
    while (done < distance) {
        double next = std::min(distance, done + 1.0);
        if (!place_free_of_solids(i, i.x + dx * (next - done), i.y + dy * (next - done))) break;
        i.x += dx * (next - done);
        i.y += dy * (next - done);
        done = next;
    }
}

bool World::step_avoiding(Instance& i, double tx, double ty, double step_len, double max_turn,
                          double turn_increment) const {
    double dist = point_distance(i.x, i.y, tx, ty);
    if (dist <= step_len) {
        if (place_free_of_solids(i, tx, ty)) {
            if (dist > 0) i.direction = point_direction(i.x, i.y, tx, ty);
            i.x = tx;
            i.y = ty;
            return true;
        }
    }
    const double goal = point_direction(i.x, i.y, tx, ty);
    // Look ahead further than one step so that walls are seen before they are touched.
    const Box b = i.bbox();
    const double look = std::max(step_len, std::max(b.width(), b.height()) * 0.75);
    for (double turn = 0; turn <= max_turn; turn += turn_increment) {
        for (int side = 0; side < (turn == 0 ? 1 : 2); ++side) {
            double dir = wrap_degrees(goal + (side == 0 ? turn : -turn));
            double lx = i.x + lengthdir_x(look, dir), ly = i.y + lengthdir_y(look, dir);
            double sx = i.x + lengthdir_x(step_len, dir), sy = i.y + lengthdir_y(step_len, dir);
            if (place_free_of_solids(i, lx, ly) && place_free_of_solids(i, sx, sy)) {
                i.x = sx;
                i.y = sy;
                i.direction = dir;
                return true;
            }
        }
    }
    return false;
}

// ---- World: rooms -------------------------------------------------------------------------------------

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
        input_.clear_virtual_keys();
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
                if (!t) continue;  // the start-up check has already named unknown types
                Instance* inst = create(t->id, o.x, o.y);
                // The placed instance's creation code: its properties, after its create handler.
                for (auto& [k, pv] : o.props) {
                    Value v = pv.kind == PropValue::string ? Value(pv.str)
                                                           : Value(pv.kind == PropValue::boolean ? (pv.b ? 1.0 : 0.0)
                                                                                                 : pv.num);
                    if (!inst->set_var(k, v)) debug_log("room " + name + ": " + o.type + " has no variable " + k);
                }
                if (stop_phase()) break;
            }
            starting_room_ = false;
            if (stop_phase()) continue;
        }
        if (def->creation_code) def->creation_code();
        phase_views();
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

// ---- World: the step ----------------------------------------------------------------------------------

template <class F>
void World::for_each_live(uint32_t bit, F&& f) {
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k];
        if (!i->alive_ || !(i->info_->handles & bit)) continue;
        f(*i);
        if (stop_phase()) return;
    }
}

void World::post_http_reply(const HttpReply& r) { http_inbox_.push_back(r); }
void World::post_social(const SocialEvent& e) { social_inbox_.push_back(e); }

void World::phase_async() {
    if (poll_services) poll_services(*this);
    // Events not yet handed out when a handler changes the room wait for the new room's next step.
    auto replies = std::move(http_inbox_);
    http_inbox_.clear();
    for (size_t k = 0; k < replies.size(); ++k) {
        for_each_live(ev_async_http, [&](Instance& i) { i.async_http(replies[k]); });
        if (stop_phase()) {
            http_inbox_.insert(http_inbox_.begin(), replies.begin() + k + 1, replies.end());
            return;
        }
    }
    auto social = std::move(social_inbox_);
    social_inbox_.clear();
    for (size_t k = 0; k < social.size(); ++k) {
        for_each_live(ev_async_social, [&](Instance& i) { i.async_social(social[k]); });
        if (stop_phase()) {
            social_inbox_.insert(social_inbox_.begin(), social.begin() + k + 1, social.end());
            return;
        }
    }
}

void World::phase_alarms() {
    for_each_live(ev_alarm, [&](Instance& i) {
        // Every alarm counts down first, so one set by another alarm's handler waits at least a step.
        bool due[alarm_count] = {};
        for (int a = 0; a < alarm_count; ++a) {
            if (i.alarm[a] < 0) continue;
            if (i.alarm[a] > 0) --i.alarm[a];
            if (i.alarm[a] == 0) {
                i.alarm[a] = -1;
                due[a] = true;
            }
        }
        for (int a = 0; a < alarm_count && i.alive_; ++a) {
            if (!due[a]) continue;
            i.alarm_event(a);
            if (stop_phase()) return;
        }
    });
}

void World::phase_keys() {
    const auto& held = input_.held_keys();
    const auto& pressed = input_.pressed_keys();
    const auto& released = input_.released_keys();
    if (!held.empty())
        for_each_live(ev_key_held, [&](Instance& i) {
            for (int k : held) {
                if (!i.alive_ || stop_phase()) return;
                i.key_held(k);
            }
        });
    if (stop_phase()) return;
    if (!pressed.empty())
        for_each_live(ev_key_pressed, [&](Instance& i) {
            for (int k : pressed) {
                if (!i.alive_ || stop_phase()) return;
                i.key_pressed(k);
            }
        });
    if (stop_phase()) return;
    if (!released.empty())
        for_each_live(ev_key_released, [&](Instance& i) {
            for (int k : released) {
                if (!i.alive_ || stop_phase()) return;
                i.key_released(k);
            }
        });
}

void World::phase_pointer() {
    const Vec2 p = pointer_room();
    // Every leave, then every enter, before the presses: a touch that lands on a button enters it before it
    // presses it, and moving from one button to another leaves the first before entering the second.
    for_each_live(ev_pointer_any, [&](Instance& i) {
        if (!i.pointer_inside_ || shape_contains(i.shape(), p)) return;
        i.pointer_inside_ = false;
        if (i.info_->handles & ev_pointer_leave) i.pointer_leave();
    });
    if (stop_phase()) return;
    for_each_live(ev_pointer_any, [&](Instance& i) {
        if (i.pointer_inside_ || !shape_contains(i.shape(), p)) return;
        i.pointer_inside_ = true;
        if (i.info_->handles & ev_pointer_enter) i.pointer_enter();
    });
    if (stop_phase()) return;
    if (input_.pointer_down())
        for_each_live(ev_pointer_held_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_held_on();
        });
    if (stop_phase()) return;
    if (input_.pointer_pressed()) {
        for_each_live(ev_pointer_pressed_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_pressed_on();
        });
        if (stop_phase()) return;
        for_each_live(ev_global_pressed, [&](Instance& i) { i.global_pointer_pressed(); });
        if (stop_phase()) return;
    }
    if (input_.pointer_secondary()) {
        for_each_live(ev_pointer_secondary_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_secondary_on();
        });
        if (stop_phase()) return;
    }
    if (input_.pointer_released()) {
        for_each_live(ev_pointer_released_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_released_on();
        });
        if (stop_phase()) return;
        for_each_live(ev_global_released, [&](Instance& i) { i.global_pointer_released(); });
    }
}

void World::phase_motion() {
    for (Instance* i : order_) {
        if (!i->alive_ || i->speed == 0) continue;
        i->x += i->speed * dcos(i->direction);
        i->y -= i->speed * dsin(i->direction);
    }
}

void World::phase_outside() {
    const Box room{0, 0, room_w_, room_h_};
    for_each_live(ev_outside_room, [&](Instance& i) {
        const Box b = i.bbox();
        if (b.right < room.left || b.left > room.right || b.bottom < room.top || b.top > room.bottom)
            i.outside_room();
    });
}

void World::phase_collisions() {
    grid_.clear();
    bool any = false;
    for (Instance* i : order_) {
        if (!i->alive_ || !i->info_->in_collisions) continue;
        grid_.insert(i, i->bbox());
        any = true;
    }
    if (!any) return;
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* self = order_[k];
        if (!self->alive_ || self->info_->collisions.empty()) continue;
        for (const CollisionDef& cd : self->info_->collisions) {
            if (!self->alive_) break;
            if (count(cd.partner) == 0) continue;
            scratch_.clear();
            grid_.query(self->bbox(), scratch_);
            std::erase_if(scratch_, [&](Instance* o) { return o == self || o->type_ != cd.partner; });
            std::sort(scratch_.begin(), scratch_.end(),
                      [](const Instance* a, const Instance* b) { return a->order_ < b->order_; });
            // Kept apart from the scratch list, which a handler's drawing-free queries never touch.
            partners_.swap(scratch_);
            for (Instance* other : partners_) {
                if (!self->alive_) break;
                if (!other->alive_) continue;
                if (!shapes_overlap(self->shape(), other->shape())) continue;
                cd.handler(*self, *other);
                if (stop_phase()) return;
            }
        }
    }
}

void World::phase_animation() {
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k];
        if (!i->alive_ || !i->sprite_index || i->image_speed == 0) continue;
        const double frames = i->frame_count();
        i->image_index += i->image_speed;
        bool ended = false;
        // Tolerant, so that 0.3 added ten times ends a 3-frame pass in the tenth step, not the eleventh.
        if (i->image_index >= frames - real_epsilon) {
            i->image_index = std::max(0.0, i->image_index - frames * std::floor((i->image_index + real_epsilon) / frames));
            ended = true;
        } else if (i->image_index < 0) {
            i->image_index = std::fmod(i->image_index, frames) + frames;
            if (i->image_index >= frames) i->image_index = 0;
            ended = true;
        }
        if (ended && (i->info_->handles & ev_animation_end)) {
            i->animation_end();
            if (stop_phase()) return;
        }
    }
}

void World::phase_views() {
    for (View& v : views_) {
        if (v.follow.empty()) continue;
        TypeInfo* t = types().find(v.follow);
        if (!t) continue;
        Instance* f = first(t->id);
        if (!f) continue;
        if (f->x - v.x < v.hborder) v.x = f->x - v.hborder;
        if (v.x + v.w - f->x < v.hborder) v.x = f->x + v.hborder - v.w;
        if (f->y - v.y < v.vborder) v.y = f->y - v.vborder;
        if (v.y + v.h - f->y < v.vborder) v.y = f->y + v.vborder - v.h;
        v.x = std::clamp(v.x, 0.0, std::max(0.0, room_w_ - v.w));
        v.y = std::clamp(v.y, 0.0, std::max(0.0, room_h_ - v.h));
    }
}

void World::step() {
    if (game_ended_) return;
    ++steps_;
    input_.begin_step(steps_);
    for (Instance* i : order_) {
        i->xprevious = i->x;
        i->yprevious = i->y;
    }
    auto run = [&]() {
        phase_async();
        if (stop_phase()) return;
        phase_alarms();
        if (stop_phase()) return;
        phase_keys();
        if (stop_phase()) return;
        phase_pointer();
        if (stop_phase()) return;
        for_each_live(ev_step, [](Instance& i) { i.step(); });
        if (stop_phase()) return;
        phase_motion();
        phase_outside();
        if (stop_phase()) return;
        phase_collisions();
        if (stop_phase()) return;
        for_each_live(ev_end_step, [](Instance& i) { i.end_step(); });
        if (stop_phase()) return;
        phase_animation();
        if (stop_phase()) return;
        phase_views();
    };
    run();
    if (pending_room_) apply_room_change();
    sweep();
    if (after_step) after_step();
}

void World::draw() {
    if (game_ended_) return;
    const Vec2 corner = view_corner();
    Canvas& c = canvas();
    c.set_view_offset(corner.x, corner.y);
    const RoomDef* def = room_def(room_);
    const RoomData* data = def ? def->data.get() : nullptr;
    draw_clear(data ? data->background_bgr : 0);
    if (data) draw_tile_layers(*data, corner.x, corner.y, interface_width, interface_height);
    scratch_.clear();
    for (Instance* i : order_)
        if (i->alive_ && i->visible) scratch_.push_back(i);
    std::stable_sort(scratch_.begin(), scratch_.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    // Drawn from a list of its own: a draw handler may run queries that use the scratch list.
    draw_list_.swap(scratch_);
    for (Instance* i : draw_list_) {
        if (!i->alive_ || !i->visible) continue;
        i->draw();
        if (stop_phase()) break;
    }
    if (pending_room_) apply_room_change();
    sweep();
}

void World::sweep() {
    if (!any_dead_) return;
    any_dead_ = false;
    std::erase_if(order_, [](Instance* i) { return !i->alive_; });
    for (auto& list : by_type_) std::erase_if(list, [](Instance* i) { return !i->alive_; });
    std::erase_if(owned_, [](const std::unique_ptr<Instance>& i) { return !i->alive_; });
}

}  // namespace cinder
