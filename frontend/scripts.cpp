#include "frontend/scripts.hpp"

#include <array>

#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double shadow_yscale = -0.7;
constexpr double shadow_alpha = 0.5;
constexpr double bullet_shadow_drop = 50;
constexpr double bullet_shadow_alpha = 0.3;
constexpr double mine_depth_offset = 9999;
constexpr unsigned black = 0;

constexpr std::array<const char*, 4> barricade_types = {"objbarikada0", "objbarikada90", "objbarikada180",
                                                        "objbarikada270"};

// A type found by its name at call time; -1 when the game has no such type.
TypeId type_named(const char* name) {
    const TypeInfo* t = types().find(name);
    return t ? t->id : -1;
}
}  // namespace

// The shadow goes first so that the figure covers it. Without a sprite only the shadow is skipped;
// draw_self still runs.
void scr_draw_shadow(const Instance& self) {
    if (self.sprite_index)
        draw_sprite_ext(*self.sprite_index, self.image_index, self.x, self.y, self.image_xscale,
                        self.image_yscale * shadow_yscale, self.image_angle, black, shadow_alpha);
    self.draw_self();
}

void scr_draw_kulkashadow(const Instance& self) {
    if (self.sprite_index)
        draw_sprite_ext(*self.sprite_index, self.image_index, self.x, self.y + bullet_shadow_drop,
                        self.image_xscale, self.image_yscale, self.image_angle, black, bullet_shadow_alpha);
    self.draw_self();
}

void scr_find_depth(Instance& self) { self.depth = -self.y; }

// At y 300 the depth is 9699.
void scr_findminedepth(Instance& self) { self.depth = -self.y + mine_depth_offset; }

bool no_barricade_to_player(const Instance& self) {
    // The player and the barricades are looked up by name: a type the game does not have yet counts as
    // absent, so with no barricade type every line is clear. Without a player the segment shrinks to the
    // caller's own position.
    double px = self.x, py = self.y;
    if (const Instance* p = first_named("objplayer")) {
        px = p->x;
        py = p->y;
    }
    for (const char* name : barricade_types) {
        const TypeId t = type_named(name);
        if (t < 0 || world().count(t) == 0) continue;
        if (world().collision_line(self.x, self.y, px, py, t, &self)) return false;
    }
    return true;
}

}  // namespace cinder
