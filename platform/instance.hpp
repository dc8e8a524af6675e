// Instances and object types: the game's objects are classes derived from Instance, one type id per class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/type_ref.hpp"
#include "platform/value.hpp"

namespace cinder {

struct Sprite;
struct TypeInfo;
struct HttpReply;
struct SocialEvent;
class World;

// Event bits: the events a type handles, worked out from its class when it is registered,
// so the world skips types that do not handle an event.
enum EventBit : uint32_t {
    ev_step = 1u << 0,
    ev_end_step = 1u << 1,
    ev_alarm = 1u << 2,
    ev_animation_end = 1u << 3,
    ev_outside_room = 1u << 4,
    ev_key_held = 1u << 5,
    ev_key_pressed = 1u << 6,
    ev_key_released = 1u << 7,
    ev_pointer_enter = 1u << 8,
    ev_pointer_leave = 1u << 9,
    ev_pointer_held_on = 1u << 10,
    ev_pointer_pressed_on = 1u << 11,
    ev_pointer_released_on = 1u << 12,
    ev_pointer_secondary_on = 1u << 13,
    ev_global_pressed = 1u << 14,
    ev_global_released = 1u << 15,
    ev_async_http = 1u << 16,
    ev_async_social = 1u << 17,
    ev_pointer_any = ev_pointer_enter | ev_pointer_leave | ev_pointer_held_on | ev_pointer_pressed_on |
                     ev_pointer_released_on | ev_pointer_secondary_on,
};

inline constexpr int alarm_count = 12;

class Instance {
public:
    virtual ~Instance() = default;

    // Built-in variables. What places the shape comes first, and the shape's cache right after it, so that a
    // collision test reads a partner in few cache lines.
    double x = 0, y = 0;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    const Sprite* sprite_index = nullptr;
    const Sprite* mask_index = nullptr;  // collision shape; the sprite's when null

private:
    friend class World;
    bool alive_ = true;
    mutable bool shape_valid_ = false;
    TypeId type_ = -1;
    mutable const Sprite* shape_sprite_ = nullptr;
    mutable Placement shape_key_{};
    mutable WorldShape shape_cache_;

public:
    double xprevious = 0, yprevious = 0, xstart = 0, ystart = 0;
    double speed = 0, direction = 0;
    double image_index = 0, image_speed = 1;
    double image_alpha = 1;
    unsigned image_blend = 16777215;
    double depth = 0;
    bool visible = true, solid = false;
    int id = 0;
    int alarm[alarm_count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The obstacle-avoiding step's memory: the side it goes round an obstacle by (+1 turning left, -1 right,
    // 0 none) and how many steps in a row the straight way has been free since. Never saved.
    int avoid_side = 0, avoid_free_steps = 0;

    // Event handlers; override what the type handles.
    virtual void create() {}
    virtual void destroy() {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void draw();  // default: the sprite with its frame, scale, angle, blend and alpha
    virtual void alarm_event(int) {}
    virtual void animation_end() {}
    virtual void outside_room() {}
    virtual void key_held(int) {}
    virtual void key_pressed(int) {}
    virtual void key_released(int) {}
    virtual void pointer_enter() {}
    virtual void pointer_leave() {}
    virtual void pointer_held_on() {}
    virtual void pointer_pressed_on() {}
    virtual void pointer_released_on() {}
    virtual void pointer_secondary_on() {}
    virtual void global_pointer_pressed() {}
    virtual void global_pointer_released() {}
    virtual void async_http(const HttpReply&) {}
    virtual void async_social(const SocialEvent&) {}
    // The rooms this instance may send the game to next, added to `out`: their pictures are made ready ahead.
    virtual void rooms_ahead(std::vector<std::string>& /*out*/) const {}

    TypeId type() const { return type_; }
    const TypeInfo& info() const { return *info_; }
    const std::string& type_name() const;
    bool alive() const { return alive_; }

    // Sets the sprite by name; an unknown name draws a placeholder.
    void set_sprite(std::string_view name);
    std::string sprite_name() const;
    int frame_count() const;
    // The collision shape placed in the room at the current position, scale and angle.
    const WorldShape& shape() const {
        const Sprite* s = mask_index ? mask_index : sprite_index;
        if (shape_valid_ && shape_sprite_ == s && image_xscale == shape_key_.xscale &&
            image_yscale == shape_key_.yscale && image_angle == shape_key_.angle) {
            if (x == shape_key_.x && y == shape_key_.y) return shape_cache_;
            // Moved only: a box is placed again here, as place_shape_again() would.
            if (place_box_at(shape_cache_, x, y)) {
                shape_key_.x = x;
                shape_key_.y = y;
                return shape_cache_;
            }
        }
        return place_shape_again();
    }
    Box bbox() const { return shape().bounds; }
    void draw_self() const;
    void destroy_self();

    // The motion's horizontal and vertical parts (y down), views of (speed, direction): setting one keeps the
    // other and recomputes both; a result of speed 0 keeps the direction.
    double hspeed() const;
    double vspeed() const;
    void set_hspeed(double h);
    void set_vspeed(double v);
    void set_velocity(double h, double v);  // both parts at once
    // Places the instance at (dx, dy) from the visible view's top-left corner: art that stays put on screen.
    void keep_at_view_corner(double dx, double dy);

    // Named variables for the scenario runner and debugging: built-ins first, then the type's table.
    bool get_var(const std::string& name, Value& out) const;
    bool set_var(const std::string& name, const Value& v);

private:
    TypeInfo* info_ = nullptr;
    bool pointer_inside_ = false;
    uint64_t order_ = 0;
    const WorldShape& place_shape_again() const;
    // The world's index of solids: where this solid stood when last indexed, and whether it has moved since.
    mutable Box solid_box_{};
    mutable bool solid_seen_ = false, solid_moves_ = false;
};

struct VarDef {
    std::string name;
    std::function<Value(const Instance&)> get;
    std::function<void(Instance&, const Value&)> set;
};

struct CollisionDef {
    TypeId partner;
    std::function<void(Instance&, Instance&)> handler;
    // A partner named by a TypeRef: resolved when the owner's first instance is made; a type still to come
    // never matches, so the handler waits for that type to be built. Kept as the reference's address: the
    // registration may run before another unit's reference is constructed, so its name is read only later.
    const TypeRef* partner_ref = nullptr;
};

struct TypeInfo {
    TypeId id = -1;
    std::string name;
    Instance* (*factory)() = nullptr;
    std::string sprite;  // default sprite
    bool solid = false;
    bool visible = true;
    double depth = 0;
    uint32_t handles = 0;  // the events the class overrides, anywhere between it and Instance
    std::vector<CollisionDef> collisions;
    std::vector<VarDef> vars;
    bool in_collisions = false;  // owner or partner of some pair
    // The collision phase's index of `collisions` by partner type: the handlers for partner type P are
    // partner_defs[partner_first[P]] up to partner_defs[partner_first[P + 1]], in declared order.
    std::vector<int> partner_first, partner_defs;
    // Sprites made when a room holding this type starts; a type's name stands for its sprite and preloads.
    std::vector<std::string> preloads;
    // A built-in variable or one of the type's table.
    bool has_var(std::string_view name) const;
};

class TypeRegistry {
public:
    TypeId id_for(std::type_index t);
    TypeInfo& info(TypeId id) { return *infos_[id]; }
    TypeInfo* find(std::string_view name);
    int size() const { return static_cast<int>(infos_.size()); }
    std::vector<TypeInfo*> all() const;
    // Gives a registered type its name; a second type under a name already taken is kept out and reported.
    void name_type(TypeInfo& t, const char* name);
    const std::vector<std::string>& duplicate_names() const { return duplicates_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::type_index, TypeId> ids_;
    std::vector<std::unique_ptr<TypeInfo>> infos_;
    std::unordered_map<std::string, TypeId, NameHash, std::equal_to<>> by_name_;
    std::vector<std::string> duplicates_;
};

TypeRegistry& types();

template <class T>
TypeId type_id() {
    static const TypeId id = types().id_for(std::type_index(typeid(T)));
    return id;
}

// Describes one object type at registration: its sprite, solidity, collision handlers and named variables.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}
    TypeBuilder& sprite(const char* name) {
        t_.sprite = name;
        return *this;
    }
    TypeBuilder& solid(bool s = true) {
        t_.solid = s;
        return *this;
    }
    TypeBuilder& visible(bool v) {
        t_.visible = v;
        return *this;
    }
    TypeBuilder& depth(double d) {
        t_.depth = d;
        return *this;
    }
    // What the type shows or creates in its first steps (sprite or type names), made before the room's first
    // frame.
    template <class... S>
    TypeBuilder& preloads(const S&... names) {
        (t_.preloads.emplace_back(names), ...);
        return *this;
    }
    // The owner's handler for touching a partner type: void T::handler(U& other).
    template <class U>
    TypeBuilder& collide(void (T::*handler)(U&)) {
        t_.collisions.push_back(
            {type_id<U>(),
             [handler](Instance& a, Instance& b) { (static_cast<T&>(a).*handler)(static_cast<U&>(b)); },
             {}});
        return *this;
    }
    // The same with a free function: void handler(T& self, U& other).
    template <class U>
    TypeBuilder& collide(void (*handler)(T&, U&)) {
        t_.collisions.push_back(
            {type_id<U>(),
             [handler](Instance& a, Instance& b) { handler(static_cast<T&>(a), static_cast<U&>(b)); },
             {}});
        return *this;
    }
    // The same with a partner reached by name, for a type of a unit that cannot be included or is still to
    // come: void handler(T& self, Instance& other). The pair keeps the reference, so it must live for good
    // (at namespace scope, or a function's static).
    TypeBuilder& collide(const TypeRef& partner, void (*handler)(T&, Instance&)) {
        t_.collisions.push_back(
            {-1, [handler](Instance& a, Instance& b) { handler(static_cast<T&>(a), b); }, &partner});
        return *this;
    }
    template <class V>
    TypeBuilder& var(const char* name, V T::*member) {
        t_.vars.push_back({name,
                           [member](const Instance& i) { return Value(static_cast<const T&>(i).*member); },
                           [member](Instance& i, const Value& v) { assign(static_cast<T&>(i).*member, v); }});
        return *this;
    }

    // A variable held in some other form (an element of an array): read and written through two functions.
    template <class G, class S>
    TypeBuilder& var_fn(std::string name, G get, S set) {
        t_.vars.push_back({std::move(name),
                           [get](const Instance& i) { return get(static_cast<const T&>(i)); },
                           [set](Instance& i, const Value& v) { set(static_cast<T&>(i), v); }});
        return *this;
    }

private:
    static void assign(double& d, const Value& v) { d = v.num; }
    static void assign(int& d, const Value& v) { d = whole<int>(v.num); }
    static void assign(bool& d, const Value& v) { d = v.num != 0; }
    static void assign(std::string& d, const Value& v) { d = v.is_string ? v.str : v.text(); }
    TypeInfo& t_;
};

template <class F>
using InstanceMember = F Instance::*;

// The events a class handles: an override of a handler anywhere between T and Instance counts.
template <class T>
constexpr uint32_t handled_events() {
    uint32_t bits = 0;
#define CINDER_HANDLES(fn, sig, bit) \
    if constexpr (!std::is_same_v<decltype(&T::fn), InstanceMember<sig>>) bits |= bit;
    CINDER_HANDLES(step, void(), ev_step)
    CINDER_HANDLES(end_step, void(), ev_end_step)
    CINDER_HANDLES(alarm_event, void(int), ev_alarm)
    CINDER_HANDLES(animation_end, void(), ev_animation_end)
    CINDER_HANDLES(outside_room, void(), ev_outside_room)
    CINDER_HANDLES(key_held, void(int), ev_key_held)
    CINDER_HANDLES(key_pressed, void(int), ev_key_pressed)
    CINDER_HANDLES(key_released, void(int), ev_key_released)
    CINDER_HANDLES(pointer_enter, void(), ev_pointer_enter)
    CINDER_HANDLES(pointer_leave, void(), ev_pointer_leave)
    CINDER_HANDLES(pointer_held_on, void(), ev_pointer_held_on)
    CINDER_HANDLES(pointer_pressed_on, void(), ev_pointer_pressed_on)
    CINDER_HANDLES(pointer_released_on, void(), ev_pointer_released_on)
    CINDER_HANDLES(pointer_secondary_on, void(), ev_pointer_secondary_on)
    CINDER_HANDLES(global_pointer_pressed, void(), ev_global_pressed)
    CINDER_HANDLES(global_pointer_released, void(), ev_global_released)
    CINDER_HANDLES(async_http, void(const HttpReply&), ev_async_http)
    CINDER_HANDLES(async_social, void(const SocialEvent&), ev_async_social)
#undef CINDER_HANDLES
    return bits;
}

template <class T>
struct Registrar {
    template <class F>
    Registrar(const char* name, F&& describe) {
        TypeInfo& t = types().info(type_id<T>());
        types().name_type(t, name);
        t.handles = handled_events<T>();
        t.factory = []() -> Instance* { return new T(); };
        TypeBuilder<T> b(t);
        describe(b);
    }
    explicit Registrar(const char* name) : Registrar(name, [](TypeBuilder<T>&) {}) {}
};

}  // namespace cinder
