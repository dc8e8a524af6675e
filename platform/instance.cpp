// An instance's own methods: sprite, shape, drawing and its variables by name.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

// Holds an instance's behaviour that needs the sprite store, the drawing calls or the world:
// choosing and drawing a sprite, placing the collision shape, motion, and access to variables by
// name. Position, scale, angle and sprite are plain fields that anyone may write, so nothing is
// told of a change; the shape is compared with the values it was built from when it is next asked
// for. Motion is stored as speed and direction, and the horizontal and vertical parts are worked
// out from them on each read. Named access goes through the same setters where one exists, so both
// routes have the same effect.
const std::string& Instance::type_name() const { return info_->name; }

// The frame position in image_index stays as it was. The cached shape needs no reset, because a
// changed sprite pointer no longer matches shape_sprite_.
void Instance::set_sprite(std::string_view name) {
    if (name.empty()) {
        sprite_index = nullptr;
        return;
    }
    sprite_index = &sprites().get(name);
}

// The empty name for no sprite is also what set_sprite() takes to clear one, so a value read can
// be written back.
std::string Instance::sprite_name() const { return sprite_index ? sprite_index->name : std::string(); }

// 0 means no sprite; a sprite that lists 0 frames still counts as 1.
int Instance::frame_count() const { return sprite_index ? std::max(1, sprite_index->frames) : 0; }

// The slow path of shape(). The result refers to the instance's own cache, so a later placement
// overwrites what an earlier caller still holds.
const WorldShape& Instance::place_shape_again() const {
    const Sprite* s = mask_index ? mask_index : sprite_index;
    const bool moved_only = shape_valid_ && shape_sprite_ == s && image_xscale == shape_key_.xscale &&
                            image_yscale == shape_key_.yscale && image_angle == shape_key_.angle;
    // Scale, angle and sprite already match here, so only the key's position has to follow the
    // box. When this returns false, the full placement below runs.
    if (moved_only && place_box_at(shape_cache_, x, y)) {
        shape_key_.x = x;
        shape_key_.y = y;
        return shape_cache_;
    }
    // Without a mask or sprite an empty shape is placed, and cached under the null pointer like
    // any other.
    static const Shape none;
    const Placement p{x,          y, s ? s->origin_x : 0, s ? s->origin_y : 0, image_xscale, image_yscale,
                      image_angle};
    place_shape_into(s ? s->shape : none, p, shape_cache_);
    shape_key_ = p;
    shape_sprite_ = s;
    shape_valid_ = true;
    return shape_cache_;
}

void Instance::draw() { draw_self(); }

void Instance::draw_self() const {
    if (!sprite_index) return;
    draw_sprite_ext(*sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                    image_alpha);
}

void Instance::destroy_self() { world().destroy(*this); }

namespace {
// The unit motion of a direction; exact at quarter turns, so that motion straight up has no sideways part.
Vec2 heading(double direction) {
    const double a = wrap_degrees(direction);
    if (a == 0) return {1, 0};
    if (a == 90) return {0, -1};
    if (a == 180) return {-1, 0};
    if (a == 270) return {0, 1};
    return {lengthdir_x(1, a), lengthdir_y(1, a)};
}
}  // namespace

double Instance::hspeed() const { return speed * heading(direction).x; }
double Instance::vspeed() const { return speed * heading(direction).y; }

// With y pointing down, (3, -4) gives speed 5 and a direction of about 53.13 degrees, up and to
// the right.
void Instance::set_velocity(double h, double v) {
    speed = std::hypot(h, v);
    // A zero vector has no angle, so the old direction stays for a speed set later.
    if (speed != 0) direction = point_direction(0, 0, h, v);
}

// The other part is read before set_velocity() changes speed and direction, which it depends on.
// From speed 5 at direction 0, set_vspeed(-5) gives speed about 7.07 at 45 degrees.
void Instance::set_hspeed(double h) { set_velocity(h, vspeed()); }
void Instance::set_vspeed(double v) { set_velocity(hspeed(), v); }

// Sets the position once, so it has to be called again after the view moves.
void Instance::keep_at_view_corner(double dx, double dy) {
    const Vec2 corner = world().view_corner();
    x = corner.x + dx;
    y = corner.y + dy;
}

namespace {
// These names must match the chain in get_var(), or has_var() and get_var() would disagree.
constexpr std::string_view builtin_vars[] = {
    "x",           "y",           "xprevious",    "yprevious",    "xstart",
    "ystart",      "speed",       "direction",    "sprite_index", "mask_index",
    "image_index", "image_speed", "image_number", "image_xscale", "image_yscale",
    "image_angle", "image_alpha", "image_blend",  "depth",        "visible",
    "solid",       "id",          "hspeed",       "vspeed"};
}  // namespace

bool TypeInfo::has_var(std::string_view n) const {
    for (auto b : builtin_vars)
        if (b == n) return true;
    // alarm0 to alarm11 pass; alarm12 is refused here without a look at the type's table. A bare
    // "alarm" is too short and goes on to the table.
    if (n.rfind("alarm", 0) == 0 && n.size() > 5) {
        // The copy gives atoi the terminating zero that a string_view does not promise.
        int k = std::atoi(std::string(n.substr(5)).c_str());
        return k >= 0 && k < alarm_count;
    }
    for (const auto& v : vars)
        if (v.name == n) return true;
    return false;
}

// Built-in names win over the type's table. On false, `out` is left untouched.
bool Instance::get_var(const std::string& n, Value& out) const {
    if (n == "x")
        out = x;
    else if (n == "y")
        out = y;
    else if (n == "xprevious")
        out = xprevious;
    else if (n == "yprevious")
        out = yprevious;
    else if (n == "xstart")
        out = xstart;
    else if (n == "ystart")
        out = ystart;
    else if (n == "speed")
        out = speed;
    else if (n == "direction")
        out = direction;
    else if (n == "hspeed")
        out = hspeed();
    else if (n == "vspeed")
        out = vspeed();
    else if (n == "sprite_index")
        out = Value(sprite_name());
    else if (n == "mask_index")
        out = Value(mask_index ? mask_index->name : std::string());
    else if (n == "image_index")
        out = image_index;
    else if (n == "image_speed")
        out = image_speed;
    else if (n == "image_number")
        out = frame_count();
    else if (n == "image_xscale")
        out = image_xscale;
    else if (n == "image_yscale")
        out = image_yscale;
    else if (n == "image_angle")
        out = image_angle;
    else if (n == "image_alpha")
        out = image_alpha;
    else if (n == "image_blend")
        out = double(image_blend);
    else if (n == "depth")
        out = depth;
    else if (n == "visible")
        out = visible;
    else if (n == "solid")
        out = solid;
    else if (n == "id")
        out = id;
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

// Takes fewer built-ins than get_var(): xprevious, yprevious, xstart, ystart, mask_index,
// image_number and id have no branch here, so they reach the type's table and give false unless it
// lists them.
bool Instance::set_var(const std::string& n, const Value& v) {
    double d = v.num;
    if (n == "x")
        x = d;
    else if (n == "y")
        y = d;
    else if (n == "speed")
        speed = d;
    else if (n == "direction")
        direction = d;
    else if (n == "hspeed")
        set_hspeed(d);
    else if (n == "vspeed")
        set_vspeed(d);
    else if (n == "sprite_index")
        set_sprite(v.text());
    else if (n == "image_index")
        image_index = d;
    else if (n == "image_speed")
        image_speed = d;
    else if (n == "image_xscale")
        image_xscale = d;
    else if (n == "image_yscale")
        image_yscale = d;
    else if (n == "image_angle")
        image_angle = d;
    else if (n == "image_alpha")
        image_alpha = d;
    else if (n == "image_blend")
        image_blend = whole<unsigned>(d);
    else if (n == "depth")
        depth = d;
    else if (n == "visible")
        visible = d != 0;
    else if (n == "solid")
        solid = d != 0;
    else if (n.rfind("alarm", 0) == 0 && n.size() > 5) {
        int k = std::atoi(n.c_str() + 5);
        if (k < 0 || k >= alarm_count) return false;
        alarm[k] = whole<int>(d);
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

}  // namespace cinder
