// The on-screen action buttons: one shared behaviour (the virtual key, the drawing gate, the stretched art
// and the cooldown digit) and, per button, its key, its place and what its art shows of the player's state.
#include "player/objtouchbuttons.hpp"

#include <algorithm>
#include <cmath>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double steps_per_second = 30;
constexpr int mine_count_from = 10, barricade_count_from = 20;
constexpr double barricade_digit_below = 650;  // hides a refused barricade's refund until the next step
}  // namespace

// The digit falls as the counter grows: with count_from 10, a counter of 1 to 29 gives 10, 95
// gives 10 - 3 = 7, and from 270 on it stays at 1 until the counter is back at 0 or below.
std::string cooldown_digit(double counter, int count_from) {
    if (!(counter > 0)) return {};
    const double whole = std::floor(counter / steps_per_second);
    return std::to_string(static_cast<int>(std::max(1.0, count_from - whole)));
}

// key_code() and corner() are virtual, so they are asked here and not in a constructor, where the
// derived button's answers would not be reached yet.
void TouchButton::create() {
    World& w = world();
    w.set_interface_size(interface_width, interface_height);
    const Vec2 c = corner();
    // The box is in interface coordinates, without the view's corner that draw() adds. The key is
    // registered whether or not the button is shown, so the key handlers must do their own gating.
    w.input().add_virtual_key(
        {Box{c.x, c.y, c.x + touch_button_size, c.y + touch_button_size}, key_code(), id});
}

bool TouchButton::shown() const {
    const objplayer* p = first<objplayer>();
    // The null test must stay first, since shown_for() takes a reference; draw() also relies on it
    // when it dereferences the player without a test.
    return p && player_input_open() && count(player_death_type) == 0 && shown_for(*p);
}

void TouchButton::draw() {
    if (!shown() || !sprite_index) return;
    const objplayer& p = *first<objplayer>();
    const Vec2 view = world().view_corner(), c = corner();
    draw_sprite_stretched_ext(*sprite_index, shown_frame(p), view.x + c.x, view.y + c.y, touch_button_size,
                              touch_button_size, untinted, art_alpha());
    const std::string d = digit(p);
    // Leaves before any drawing state is changed for the text.
    if (d.empty()) return;
    const DrawStateGuard keep;
    draw_set_color(white);
    draw_set_alpha(1);
    draw_set_font(Font::fonttitle);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::top);
    const Vec2 at = digit_at();
    draw_text(view.x + at.x, view.y + at.y, d);
}

// chodim is 0 from the accepted fire key on, so the second frame marks a shot under way.
double objshotbutton::shown_frame(const objplayer& p) const { return p.chodim == 0 ? 1 : 0; }

double objminabutton::shown_frame(const objplayer& p) const { return p.mamminu == 1 ? 1 : 0; }
std::string objminabutton::digit(const objplayer& p) const {
    return cooldown_digit(p.minaodpocet, mine_count_from);
}

double objbarikadabutton::shown_frame(const objplayer& p) const { return p.mambarikadu == 1 ? 1 : 0; }
std::string objbarikadabutton::digit(const objplayer& p) const {
    // A counter of 600 to 649 still shows 1; from 650 on nothing is drawn.
    if (!(p.barikadaodpocet < barricade_digit_below)) return {};
    return cooldown_digit(p.barikadaodpocet, barricade_count_from);
}

double objconstructbutton::shown_frame(const objplayer& p) const { return p.barikadapressed == 1 ? 1 : 0; }
// The same flag that the construct preview needs in the player's draw(), so the button is there
// only when a preview can be.
bool objconstructbutton::shown_for(const objplayer& p) const { return p.mambarikadu == 1; }

double objsprintbutton::shown_frame(const objplayer&) const { return image_index; }  // its own glow animation
// start_sprint() sets ragestate to 0, which takes the button away as soon as the sprint starts.
bool objsprintbutton::shown_for(const objplayer& p) const { return p.ragestate == 1; }

namespace {
// Builds the registration step the five buttons share; the lambda keeps only the pointer to the
// art's name, so pass a string literal or something else that lives as long.
template <class T>
auto button_type(const char* art) {
    return [art](TypeBuilder<T>& t) { t.sprite(art).depth(controls_depth); };
}
const Registrar<objshotbutton> registered_shot("objshotbutton", button_type<objshotbutton>("shotbutton"));
const Registrar<objminabutton> registered_mine("objminabutton", button_type<objminabutton>("minebutton"));
const Registrar<objbarikadabutton> registered_barricade("objbarikadabutton",
                                                        button_type<objbarikadabutton>("barikadabutton"));
const Registrar<objconstructbutton> registered_construct("objconstructbutton",
                                                         button_type<objconstructbutton>("constructbutton"));
const Registrar<objsprintbutton> registered_sprint("objsprintbutton",
                                                   button_type<objsprintbutton>("sprintingiconglowing"));
}  // namespace

}  // namespace cinder
