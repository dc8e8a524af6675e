// The tower menu: "No tower" (which grants the kinds by level when the screen opens), the scout and guard
// choices, and the upgrade button with the chosen kind's card, its price and the gold.
#include "defences/objtowersmenu.hpp"

#include "defences/defencemenu.hpp"
#include "effects/objnotificationbanners.hpp"
#include "effects/objpetlevelupeffect.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
// Strictly above: level 6 does not grant the scout, level 7 does.
constexpr double scout_from_above = 6, guard_from_above = 17;  // the player's level that grants each kind
// Starting at 50, past the 25 needed, lets the first press through at once; an accepted press puts
// the timer at 0, and it passes 25 at the 26th step.
constexpr double timer_start = 50, accept_above = 25;
constexpr double cost_per_level = 5;
constexpr int bursts = 2;
constexpr double picture_scale = 0.7, picture_dy = 46;
constexpr double card_yscale = 1.4;
constexpr double card_icon_dx = 40, card_icon_scale = 0.8, card_name_dy = -22;

// Anything but 1 reads as the guard, so callers rule out kind 0 first.
const char* kind_name(int k) { return k == 1 ? "scout tower" : "guard tower"; }
}  // namespace

int TowerChoice::kind() const { return kind_; }
// Hands out the game state's own field, so a write through the reference changes the kind that
// objtower builds.
double& TowerChoice::chosen() const { return gs().tower; }
// The test for kind 0 comes first, so tower_kind is asked only for 1 or 2.
bool TowerChoice::unlocked() const { return kind_ == 0 || gs().tower_kind(kind_).have == 1; }
double TowerChoice::level() const { return kind_ == 0 ? 0 : gs().tower_kind(kind_).level; }
std::string TowerChoice::title() const { return kind_ == 0 ? "No tower" : kind_name(kind_); }
void TowerChoice::draw_picture() const {
    if (kind_ == 0) {
        draw_sprite("sprnochoice", 0, x, y);
        return;
    }
    draw_sprite_ext(kind_ == 1 ? "sprtower1" : "sprtower2", 0, x, y + picture_dy, picture_scale,
                    picture_scale, 0, 16777215, 1);
}

void objnotowerbutton::create() {
    ChoiceButton::create();
    GameState& g = gs();
    // The flags are only ever set, so a kind once granted is not taken back here; unlocked() reads
    // them at each call.
    if (g.level > scout_from_above) g.tower1have = 1;
    if (g.level > guard_from_above) g.tower2have = 1;
}

objupgradebutton::objupgradebutton() {
    press_sound = PressSound::every_press;
    reacts_to_enter = false;
}

void objupgradebutton::create() {
    MenuButton::create();
    timer = timer_start;
}

void objupgradebutton::step() { timer += 1; }

void objupgradebutton::pointer_leave() {}  // only a release puts the frame back

void objupgradebutton::on_release() {
    if (!(timer > accept_above)) return;
    GameState& g = gs();
    const double chosen = g.tower;
    if (chosen == 1 || chosen == 2) {
        // A reference, so raising lv below raises the stored level.
        double& lv = g.tower_kind(static_cast<int>(chosen)).level;
        const double cost = cost_per_level * lv;
        // At tower level 3 the cost is 5 * 3 = 15, and the press needs a player's level above 3
        // and at least 15 gold. Both are checked before anything changes, so a refusal leaves gold
        // and level alone.
        if (!(lv < g.level) || !(g.penize >= cost)) return;  // refused: the wait does not start
        g.penize -= cost;
        lv += 1;
        timer = 0;
        sound_play("so_queststarted");
        for (int k = 0; k < bursts; ++k) instance_create<objpetlevelupeffect>(menu_burst_x, menu_burst_y);
        instance_create<objtowerlevelup>(x + menu_banner_dx, y + menu_banner_dy);
        sound_play("so_receivegold");
        return;
    }
    // With no tower chosen nothing is paid, yet the banner appears and the wait starts, so quick
    // presses do not pile up banners.
    if (chosen == 0) {
        instance_create<objtowerlevelup>(x + menu_banner_dx, y + menu_banner_dy);
        timer = 0;
    }
}

std::string upgrade_price_line(const GameState& g) {
    const double chosen = g.tower;
    if (chosen != 1 && chosen != 2) return "no cost";
    const double lv = g.tower_kind(static_cast<int>(chosen)).level;
    // Uses the same limit and formula as on_release and must change with them, or the price shown
    // would differ from the one charged. Gold is not looked at, so a price too high to pay is
    // shown as well.
    if (lv < g.level) return "cost: " + format_real(cost_per_level * lv);
    return "maximum level";
}

void objupgradebutton::draw() {
    const GameState& g = gs();
    const std::string price = upgrade_price_line(g);
    // The flag is taken from the text, so this prefix must stay the same as in upgrade_price_line.
    draw_price_line(x, y, price, price.starts_with("cost: "));
    draw_gold_readout();
    draw_choice_frame();
    draw_self();
    const double chosen = g.tower;
    // Without a tower there is no level to show, and kind_name would answer "guard tower".
    if (chosen != 1 && chosen != 2) return;
    const int k = static_cast<int>(chosen);
    const CardPlace c = draw_card_frame(x, y, card_yscale);
    draw_level_icon(c.left + card_icon_dx, c.top + c.height / 2, card_icon_scale, g.tower_kind(k).level,
                    Font::fontsmall);
    draw_card_text(c.left + c.width / 2, c.top + card_name_dy, kind_name(k), Font::fontbutton);
}

namespace {
template <class T>
void choice(TypeBuilder<T>& t) {
    t.sprite("sprchoicecard")
        .preloads("sprnochoice", "sprquestionmarkicon", "sprtower1", "sprtower2", "levelkolo");
}
const Registrar<objnotowerbutton> r_none("objnotowerbutton", choice<objnotowerbutton>);
const Registrar<objtower1button> r_scout("objtower1button", choice<objtower1button>);
const Registrar<objtower2button> r_guard("objtower2button", choice<objtower2button>);
const Registrar<objupgradebutton> r_upgrade("objupgradebutton", [](TypeBuilder<objupgradebutton>& t) {
    t.sprite("sprupgradebutton").depth(menu_screen_depth - 1);
    t.preloads("objtowerlevelup", "objpetlevelupeffect", "newsprintingbg", "sprnamebar", "gold", "bigborder",
               "sproboustranyborder", "levelkolo");
    t.var("timer", &objupgradebutton::timer);
});
}  // namespace

}  // namespace cinder
