/*
 * Runs four self-ending caption banners on one shared fade. Create sets the alpha to 0.01 and the
 * phase to rising; each step places the banner and calls fade, which moves the alpha and destroys
 * the banner when it runs out. Draw adds the words at full strength while the alpha is above the
 * word limit. The two centre banners follow the view, and the cooldowns banner yields to a
 * level-up banner. The two side banners climb and push away from those they overlap, the tower's
 * also from the pet's.
 */
#include "effects/objnotificationbanners.hpp"

#include <array>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text_fit.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double banner_xscale = 2.4;
constexpr int start_alpha100 = 1;
constexpr int rise100 = 2;          // the alpha gained each rising step
constexpr int words_above100 = 35;  // words show above this alpha
constexpr int gone_below100 = 1;

// Centre banners: at the view's (640, 250), rising below 0.75, turning above 0.73, falling 0.01 a step.
constexpr double centre_x = 640, centre_y = 250;
// The hundredths go 1, 3 and so on to 75 in 37 steps. As 75 is above 73, that step also takes 1
// off and leaves 74, and 74 more steps reach 0: 111 steps in all, with the words showing after
// steps 18 to 75.
constexpr int centre_rise_below = 75, centre_turn_above = 73, centre_fall = 1;
constexpr double title_y = 200, line_y = 270, cooldowns_title_y = 210;

// Side banners: x 870, rising 1 px a step, below 0.95 / above 0.93; the pet's falls 0.01, the tower's 0.02.
constexpr double side_x = 870, side_rise_px = 1, side_push_px = 6;
// Both kinds reach 95 in 47 steps; the pet's banner lasts 141 steps in all, the tower's, falling
// twice as fast, 94.
constexpr int side_rise_below = 95, side_turn_above = 93, pet_fall = 1, tower_fall = 2;
constexpr double card_dx = -215, card_dy = -2, card_xscale = 1, card_yscale = 1.2;
constexpr double side_text_dx = -10, side_text_dy = -20;

struct Unlock {
    double level;
    const char* line;
};
constexpr const char* fortress = "New fortress improvements unlocked!";
constexpr const char* weapon = "New weapon unlocked!";
constexpr const char* dungeon = "New dungeon unlocked!";
constexpr const char* pet = "New pet unlocked!";
// clang-format off
constexpr std::array<Unlock, 27> unlocks = {{
    {2, fortress}, {3, "cloth armor unlocked!"}, {4, fortress}, {5, weapon}, {6, fortress},
    {7, "Scout tower unlocked!"}, {8, dungeon}, {9, fortress}, {10, pet}, {12, "leather armor unlocked!"},
    {14, fortress}, {15, fortress}, {16, weapon}, {18, "Guard tower unlocked!"}, {20, pet}, {21, fortress},
    {23, fortress}, {24, weapon}, {27, dungeon}, {30, "mail armor unlocked!"}, {32, fortress}, {35, weapon},
    {40, "plate armor unlocked!"}, {42, fortress}, {44, dungeon}, {46, fortress}, {50, dungeon},
}};
// clang-format on

void text_at(double x, double y, const std::string& s, Font font, double width) {
    // Alignment is put back to left and top for later drawing, but font and colour stay changed;
    // the alpha is the caller's to set.
    draw_set_font(font);
    draw_set_color(white);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_text_in_box(x, y, s, width);
    draw_set_halign(HAlign::left);
    draw_set_valign(VAlign::top);
}

// Called each step so that a centre banner keeps its place on a moving view.
void to_view(Instance& self) {
    const Vec2 c = world().view_corner();
    self.x = c.x + centre_x;
    self.y = c.y + centre_y;
}
}  // namespace

std::string unlock_line(double level) {
    // Only an exact match counts: level 10 gives the pet line, level 11 an empty string.
    for (const Unlock& u : unlocks)
        if (u.level == level) return u.line;
    return {};
}

void NotificationBanner::create() {
    image_xscale = banner_xscale;
    alpha100 = start_alpha100;
    image_alpha = alpha100 / 100.0;
    chod = 0;
    image_speed = 0;
}

bool NotificationBanner::words_shown() const { return alpha100 > words_above100; }

bool NotificationBanner::fade(int rise_below, int turn_above, int fall) {
    // The turn is tested after the rise and acted on at once, so the step that reaches the top
    // also falls; chod then stays 1 and bars another rise. turn_above must lie below the highest
    // value the rise can reach, or the banner would stay up for good.
    if (chod == 0 && alpha100 < rise_below) alpha100 += rise100;
    if (alpha100 > turn_above) chod = 1;
    if (chod == 1) alpha100 -= fall;
    image_alpha = alpha100 / 100.0;
    if (alpha100 < gone_below100) {
        destroy_self();
        return false;
    }
    return true;
}

void objnewlevelbg::create() {
    NotificationBanner::create();
    sound_play("so_levelupreal");
    sound_play("so_levelup");
}

void objnewlevelbg::step() {
    to_view(*this);
    fade(centre_rise_below, centre_turn_above, centre_fall);
}

void objnewlevelbg::draw() {
    draw_self();
    if (!words_shown()) return;
    const Vec2 c = world().view_corner();
    const double old = draw_get_alpha();
    draw_set_alpha(1);
    text_at(c.x + centre_x, c.y + title_y, "LEVEL UP!", Font::fonttitle, centre_banner_text_width);
    const std::string line = unlock_line(gs().level);
    if (!line.empty()) text_at(c.x + centre_x, c.y + line_y, line, Font::fontsmall, centre_banner_text_width);
    draw_set_alpha(old);
}

void objcdsrestored::create() {
    NotificationBanner::create();
    sound_play("so_cdsrestored");
    // This covers a level-up banner already present, the test in step one that appears later. The
    // sound has been started either way.
    if (count<objnewlevelbg>() > 0) destroy_self();
}

void objcdsrestored::step() {
    if (count<objnewlevelbg>() > 0) {
        destroy_self();
        return;
    }
    to_view(*this);
    fade(centre_rise_below, centre_turn_above, centre_fall);
}

void objcdsrestored::draw() {
    // Only the drawing stops for a pause; step has no such test, so the fade runs on.
    if (gs().heawen != 0) return;
    draw_self();
    if (!words_shown()) return;
    const Vec2 c = world().view_corner();
    const double old = draw_get_alpha();
    draw_set_alpha(1);
    text_at(c.x + centre_x, c.y + cooldowns_title_y, "COOLDOWNS RESTORED!", Font::fonttitle,
            centre_banner_text_width);
    draw_set_alpha(old);
}

namespace {
// Moves `self` 6 px away from every banner of type T it overlaps: down when it is lower, up when higher.
template <class T>
void keep_apart(Instance& self) {
    // All comparisons use the height before any push, and pushes add up: a banner that overlaps
    // two others above it moves down 12 px. One at exactly the same height causes no push.
    const double y0 = self.y;
    double shift = 0;
    each<T>([&](T& other) {
        if (&other == &self || !shapes_overlap(self.shape(), other.shape())) return;
        if (y0 > other.y)
            shift += side_push_px;
        else if (y0 < other.y)
            shift -= side_push_px;
    });
    self.y += shift;
}
}  // namespace

bool SideBanner::rise(int turn_limit_above, int fall) {
    y -= side_rise_px;
    x = side_x;
    return fade(side_rise_below, turn_limit_above, fall);
}

void SideBanner::draw() {
    // The card is drawn in place of the banner's own sprite and carries the fade.
    draw_sprite_ext("sproboustranyborder", 0, x + card_dx, y + card_dy, card_xscale, card_yscale, 0, white,
                    image_alpha);
    if (!words_shown()) return;
    const double old = draw_get_alpha();
    draw_set_alpha(1);
    text_at(x + side_text_dx, y + side_text_dy, line(), Font::fontsmall, side_banner_text_width);
    draw_set_alpha(old);
}

namespace {
// Any value other than 1 or 2 becomes 3, whose line says there is nothing to feed or upgrade.
double petted_of(double chosen) { return chosen == 1 ? 1 : chosen == 2 ? 2 : 3; }
}  // namespace

void objpetlevelup::create() {
    NotificationBanner::create();
    // The kind is fixed here, so a later change of choice does not alter a banner already up.
    petted = petted_of(gs().pet);
}

void objpetlevelup::step() {
    if (!rise(side_turn_above, pet_fall)) return;
    keep_apart<objpetlevelup>(*this);
}

std::string objpetlevelup::line() const {
    const GameState& g = gs();  // the name is read afresh each frame
    if (petted == 1) return g.pet1name + " LEVELED UP!";
    if (petted == 2) return g.pet2name + " LEVELED UP!";
    return "Nothing to Feed";
}

void objtowerlevelup::create() {
    NotificationBanner::create();
    petted = petted_of(gs().tower);
}

void objtowerlevelup::step() {
    if (!rise(side_turn_above, tower_fall)) return;
    // The second call starts from the height the first one left. Pet banners do not look for tower
    // banners, so between the two it is the tower's that gives way.
    keep_apart<objtowerlevelup>(*this);
    keep_apart<objpetlevelup>(*this);
}

std::string objtowerlevelup::line() const {
    if (petted == 1) return "SCOUT TOWER UPGRADED!";
    if (petted == 2) return "GUARD TOWER UPGRADED!";
    return "Nothing to upgrade!";
}

namespace {
// Over the field, its effects, the HUD and the touch controls; under the pause panel and the screen covers.

template <class T>
void banner_vars(TypeBuilder<T>& t) {
    t.depth(banner_depth);
    t.template var<double>("alpha100", &T::alpha100);
    t.template var<double>("chod", &T::chod);
}
const Registrar<objnewlevelbg> r_level("objnewlevelbg", [](TypeBuilder<objnewlevelbg>& t) {
    t.sprite("sprnewlevelbg");
    banner_vars(t);
});
const Registrar<objcdsrestored> r_cds("objcdsrestored", [](TypeBuilder<objcdsrestored>& t) {
    t.sprite("sprnewlevelbg");
    banner_vars(t);
});
const Registrar<objpetlevelup> r_pet("objpetlevelup", [](TypeBuilder<objpetlevelup>& t) {
    t.sprite("sprsidebanner");
    banner_vars(t);
    t.template var<double>("petted", &objpetlevelup::petted);
});
const Registrar<objtowerlevelup> r_tower("objtowerlevelup", [](TypeBuilder<objtowerlevelup>& t) {
    t.sprite("sprsidebanner");
    banner_vars(t);
    t.template var<double>("petted", &objtowerlevelup::petted);
});
}  // namespace

}  // namespace cinder
