// The bosses screen: the four dungeons with their bosses, the level each opens at, and an "Enter dungeon"
// button for each open one that sets the dungeon mode, the map and the tree kind and opens the dungeon's
// room.
#include <array>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "game/menupanel.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
struct Dungeon {
    const char* title;
    const char* locked;
    double unlock_level;
    double chosenmap;
    double typstromu;  // below 0: left as it is
    const char* room;
    double GameState::*completed;
};
const std::array<Dungeon, dungeon_count> dungeons = {{
    {"Fiery Chirius", "Unlocked at level 8", 8, 1, -1, "dung1", &GameState::dung1c},
    {"Stezius the Poisoner", "Unlocked at level 27", 27, 0, 1, "dung2", &GameState::dung2c},
    {"Ghostmaster Kenus", "Unlocked at level 44", 44, 2, 1, "dung3", &GameState::dung3c},
    {"Zirael the reaper", "Unlocked at level 50", 50, 3, 2, "dung4", &GameState::dung4c},
}};

constexpr double band_x = 55, band_w = 1187, band_h = 110, band_alpha = 0.4;
constexpr std::array<double, 3> band_ys = {45, 265, 485};
constexpr double icon_x = 100, icon_first_y = 179, row_pitch = 110;
constexpr double title_x = 640, title_y = 70;
constexpr double row_text_x = 190, row_text_first_y = 188;
constexpr double shadow_px = 2;
constexpr double button_x = 1000, button_first_y = 210;
constexpr double marker_dx = 195;

// White text over a black copy 2 px lower and to the right.
void shadowed_text(double x, double y, const char* text, Font font, HAlign align) {
    draw_menu_text(x + shadow_px, y + shadow_px, text, font, black, align);
    draw_menu_text(x, y, text, font, white, align);
}
}  // namespace

// "Enter dungeon" for the dungeon of row N (0 to 3), right of its row, with its completion marker.
template <int N>
class objdungbutton : public MenuButton {
public:
    objdungbutton() {
        label = "Enter dungeon";
        home = Vec2{button_x, button_first_y + row_pitch * N};
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back(dungeons[N].room); }
    void draw() override {
        MenuButton::draw();
        draw_sprite("sprpopupbar", gs().*dungeons[N].completed == 1 ? 1 : 0, x + marker_dx, y);
    }

protected:
    void on_release() override {  // no sound
        GameState& g = gs();
        const Dungeon& d = dungeons[N];
        g.dialog = first_dungeon_mode + N;
        g.chosenmap = d.chosenmap;
        if (d.typstromu >= 0) g.typstromu = d.typstromu;
        room_goto(d.room);
    }
};
using objdung1button = objdungbutton<0>;
using objdung2button = objdungbutton<1>;
using objdung3button = objdungbutton<2>;
using objdung4button = objdungbutton<3>;

class objdungeondraws : public Instance {
public:
    void create() override {
        sound_play("so_shopopen");
        const double level = gs().level;
        // Only the open dungeons get a button, made once as the screen opens.
        if (level >= dungeons[0].unlock_level) instance_create<objdung1button>(0, 0);
        if (level >= dungeons[1].unlock_level) instance_create<objdung2button>(0, 0);
        if (level >= dungeons[2].unlock_level) instance_create<objdung3button>(0, 0);
        if (level >= dungeons[3].unlock_level) instance_create<objdung4button>(0, 0);
    }
    void draw() override {
        draw_menu_panel();
        for (double y : band_ys)
            draw_sprite_stretched_ext("blackbox", 0, band_x, y, band_w, band_h, black, band_alpha);
        for (int k = 0; k < dungeon_count; ++k)
            draw_sprite("dungicon", k, icon_x, icon_first_y + row_pitch * k);
        shadowed_text(title_x, title_y, "Bosses", Font::fonttitle, HAlign::center);
        const double level = gs().level;
        for (int k = 0; k < dungeon_count; ++k) {
            const Dungeon& d = dungeons[static_cast<size_t>(k)];
            shadowed_text(row_text_x, row_text_first_y + row_pitch * k,
                          level < d.unlock_level ? d.locked : d.title, Font::fontsmall, HAlign::left);
        }
    }
};

namespace {
template <class T>
void dungeon_button(TypeBuilder<T>& t) {
    t.sprite("sprmenubutton");
}
const Registrar<objdungeondraws> r_draws("objdungeondraws", [](TypeBuilder<objdungeondraws>& t) {
    t.depth(menu_screen_depth).preloads("dungicon", "sprpopupbar", "bigborder", "blackbox", "sprmenubutton");
});
const Registrar<objdung1button> r_dung1("objdung1button", dungeon_button<objdung1button>);
const Registrar<objdung2button> r_dung2("objdung2button", dungeon_button<objdung2button>);
const Registrar<objdung3button> r_dung3("objdung3button", dungeon_button<objdung3button>);
const Registrar<objdung4button> r_dung4("objdung4button", dungeon_button<objdung4button>);
}  // namespace

}  // namespace cinder
