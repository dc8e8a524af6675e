// The tower figure of the chosen kind on the menu screens, grown with its level.
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double placed_dx = 40, placed_dy = -25;
constexpr double tower_image_speed = 0.6;
constexpr double no_tower_scale = 2.3;
constexpr double base_scale = 2.25;
// A level of 23 adds 23 / 230 = 0.1, giving a scale of 2.35; the divisor is a double, so small
// levels still count.
constexpr double levels_per_scale = 230;
constexpr double shadow_drop = 16;
constexpr double shadow_yscale = -1.2;  // flipped and stretched
constexpr double shadow_alpha = 0.5;
}  // namespace

class objinmenutower : public Instance {
public:
    void create() override {
        const GameState& g = gs();
        x += placed_dx;
        y += placed_dy;
        image_speed = tower_image_speed;
        double scale = no_tower_scale;
        // Kinds other than 1 and 2 keep the 2.3 scale and look up no level. The scale is set here
        // only, so a later change of kind swaps the sprite but not the size.
        if (g.tower == 1 || g.tower == 2)
            scale = base_scale + g.tower_kind(static_cast<int>(g.tower)).level / levels_per_scale;
        image_xscale = image_yscale = scale;
        scr_find_depth(*this);
    }
    // Any other kind leaves the sprite as it was, at first the registered "sprtower1".
    void step() override {
        if (gs().tower == 1)
            set_sprite("sprtower1");
        else if (gs().tower == 2)
            set_sprite("sprtower2");
    }
    void draw() override {
        if (gs().tower <= 0) return;
        // Drawn before the figure, so the figure covers it. The negative factor mirrors it
        // downwards: 2.35 becomes -2.82.
        if (sprite_index)
            draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale,
                            image_yscale * shadow_yscale, image_angle, 0, shadow_alpha);
        draw_self();
    }
};

namespace {
const Registrar<objinmenutower> registered("objinmenutower",
                                           [](TypeBuilder<objinmenutower>& t) { t.sprite("sprtower1"); });
}  // namespace

}  // namespace cinder
