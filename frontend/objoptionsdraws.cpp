// The options screen: the panel, the bands, and each setting's caption beside its button.
#include "frontend/options.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/menupanel.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double caption_right = 640;
constexpr double caption_rise = 10;  // level with the button's label
}  // namespace

class objoptionsdraws : public Instance {
public:
    void create() override { sound_play("so_shopopen"); }
    void draw() override {
        draw_menu_panel();
        draw_menu_row_bands(option_count);
        for (int k = 0; k < option_count; ++k)
            draw_menu_text(caption_right, menu_row_centre(k) - caption_rise, option_rows()[k].caption,
                           Font::fontsmall, white, HAlign::right);
    }
};

namespace {
const Registrar<objoptionsdraws> registered("objoptionsdraws", [](TypeBuilder<objoptionsdraws>& t) {
    t.depth(menu_screen_depth);
});
}  // namespace

}  // namespace cinder
