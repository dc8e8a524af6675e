// The avatar's figure on the menu screens other than the camp: it only stands there and keeps the music on.
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double figure_image_speed = 0.6;
constexpr double figure_scale = 1.4;
}  // namespace

class objcapepredvadec : public Instance {
public:
    void create() override {
        scr_find_depth(*this);
        image_speed = figure_image_speed;
        image_xscale = image_yscale = figure_scale;
        gs().heawen = 0;
    }
    void step() override { sound_keep_playing("so_human1"); }
    void draw() override { scr_draw_shadow(*this); }
};

namespace {
const Registrar<objcapepredvadec> registered("objcapepredvadec", [](TypeBuilder<objcapepredvadec>& t) {
    t.sprite("inmenuplayer");
});
}  // namespace

}  // namespace cinder
