// The last-round statistics screen of the five end-of-round rooms: for now its panel and title; a tap
// anywhere goes back to the camp until the round's rows and its "Continue" button land.
#include "frontend/gamestate.hpp"
#include "frontend/menubutton.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double panel_x = 0, panel_y = -5, panel_w = 1280, panel_h = 650;
constexpr double title_x = 640, title_y = 40;
}  // namespace

class objroomdiedstats : public Instance {
public:
    void draw() override {
        draw_sprite_stretched("bigborder", 0, panel_x, panel_y, panel_w, panel_h);
        MenuButton::draw_white_text(title_x, title_y, "last round Statistics", Font::fonttitle);
    }
    void global_pointer_released() override { room_goto("gamemenu"); }
};

namespace {
const Registrar<objroomdiedstats> registered("objroomdiedstats");
}  // namespace

}  // namespace cinder
