/*
 * Helpers that an instance calls on itself: shadows drawn before the sprite so that it covers
 * them, depths taken from y, and a line test against the four barricade types.
 */
#include "game/scripts.hpp"

#include <array>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double shadow_yscale = -0.7;
constexpr double shadow_alpha = 0.5;
constexpr double bullet_shadow_drop = 50;
constexpr double bullet_shadow_alpha = 0.3;

const TypeRef player_type("objplayer");
const std::array<TypeRef, 4> barricade_types = {TypeRef("objbarikada0"), TypeRef("objbarikada90"),
                                                TypeRef("objbarikada180"), TypeRef("objbarikada270")};
}  // namespace

void scr_draw_shadow(const Instance& self) {
    // An instance without a sprite casts no shadow, but draw_self still runs.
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

void scr_findminedepth(Instance& self) { self.depth = -self.y + mine_depth_offset; }

bool no_barricade_to_player(const Instance& self) {
    // A barricade type the game does not have yet counts as absent, so with none every line is clear.
    // Without a player the segment shrinks to the caller's own position.
    double px = self.x, py = self.y;
    if (const Instance* p = first(player_type)) {
        px = p->x;
        py = p->y;
    }
    for (const TypeRef& t : barricade_types) {
        // A type with no instances cannot block the line, so its collision query is skipped.
        if (count(t) == 0) continue;
        // One hit settles the answer and the remaining types are not tested.
        if (world().collision_line(self.x, self.y, px, py, t.id(), &self)) return false;
    }
    return true;
}

}  // namespace cinder
