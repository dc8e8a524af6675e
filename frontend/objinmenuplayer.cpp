#include "frontend/objinmenuplayer.hpp"

#include <array>

#include "frontend/objinmenupet.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr std::array<double, pet_kind_count> unlock_above = {
    9, 19};                                    // the levels above which bear and wolf come
constexpr double pet_dx = -130, pet_dy = -38;  // the pet figure, from the avatar's placed position
constexpr double with_pet_dx = 60, with_pet_dy = 70;
constexpr double avatar_image_speed = 0.6;
constexpr double avatar_scale = 1.4;

// The camp's name bar marks the camp: only there does the avatar unlock pets and bring the pet figure.
const TypeRef menu_namebar_type("objmenunamebar");
bool in_camp() { return count(menu_namebar_type) > 0; }
}  // namespace

void objinmenuplayer::create() {
    GameState& g = gs();
    if (in_camp()) {
        for (int kind = 1; kind <= pet_kind_count; ++kind) {
            double& have = g.pet_kind(kind).have;
            if (g.level > unlock_above[kind - 1] && have == 0) have = 1;
        }
        if (count<objinmenupet>() == 0 && g.pet > 0) {
            instance_create<objinmenupet>(x + pet_dx, y + pet_dy);
            x += with_pet_dx;
            y += with_pet_dy;
        }
    }
    scr_find_depth(*this);
    image_speed = avatar_image_speed;
    image_xscale = image_yscale = avatar_scale;
    g.heawen = 0;
    g.typstromu = 0;
    g.lasttotalkills = g.lastgoldacquired = g.lastpauses = g.lastsprints = g.lastlandminekills = 0;
    g.lastbarricades = g.lastbarricadesdestroyed = g.lastwavessurvived = 0;
    g.lasth = g.lastm = g.lasts = 0;
}

void objinmenuplayer::step() { sound_keep_playing("so_human1"); }

void objinmenuplayer::draw() { scr_draw_shadow(*this); }

namespace {
const Registrar<objinmenuplayer> registered("objinmenuplayer", [](TypeBuilder<objinmenuplayer>& t) {
    t.sprite("inmenuplayer");
});
}  // namespace

}  // namespace cinder
