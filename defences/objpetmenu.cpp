/*
 * Runs the pet screen, where the player picks a bear, a wolf or no pet, feeds the chosen one for
 * gold and names those he has. The choice, levels, experience and names live in the shared game
 * state, so cards, name bars and feed button agree without talking to each other. A meal adds
 * experience on release, but the level is raised later, in the feed button's step, once a full bar
 * has been held for a short while. Drawing caps the experience as well, so it does not rely on
 * that step having run.
 */
#include "defences/objpetmenu.hpp"

#include "defences/defencekit.hpp"
#include "effects/objnotificationbanners.hpp"
#include "effects/objpetlevelupeffect.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/menupanel.hpp"
#include "game/sound.hpp"
#include "platform/dialogs.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double exp_full = 500, exp_per_meal = 100, cost_per_level = 2;
constexpr double hold_above = 17;          // the level lands when the hold counter passes this
constexpr double nothing_wait_above = 39;  // "Nothing to Feed" at most once every 40 steps
constexpr double top_level = 50;           // from here on the cards show no experience bar
constexpr int bursts = 2;

constexpr double namebar_dx = 250, namebar_dy = 50, namebar_scale = 0.9, namebar_text_rise = 15;
constexpr Vec2 drawname_home{445, 690};
constexpr double checkbox_dx = 145;

constexpr double picture_scale = 0.95, picture_dy = 44;
constexpr double exp_bar_dx = 85, exp_bar_dy = -26;

constexpr double card_yscale = 1.1, tall_card_yscale = 1.4;
constexpr double card_icon_dx = 24, card_icon_scale = 0.6, card_bar_dx = 18, card_bar_dy = 12;
constexpr double card_name_dy = -18, tall_card_name_dy = -30;

constexpr const char* prompt_text = " Your pet name: ";
constexpr const char* refused_text = "Name is not usable. Your pet name is ";
constexpr const char* accepted_text = "Your pet name is ";
constexpr size_t shortest_name = 3;

const char* default_name(int kind) { return kind == 1 ? "bear" : "wolf"; }

// The chosen kind, or 0 for none and for a value that names no pet.
int chosen_kind() { return is_known_kind(gs().pet) ? static_cast<int>(gs().pet) : 0; }

// Experience above a full bar is held at 500, whatever brought it there.
void hold_full_bars() {
    GameState& g = gs();
    // Anything over 499 counts as full, by the same test as in holding: 499.5 becomes 500.
    for (int k = 1; k <= pet_kind_count; ++k)
        if (g.pet_kind(k).exp > exp_full - 1) g.pet_kind(k).exp = exp_full;
}

// A pet below the player's level with a full bar is on its way to a level; one at or above it never is.
bool holding(int kind) {
    const GameState& g = gs();
    const auto p = g.pet_kind(kind);
    return p.exp > exp_full - 1 && p.level < g.level;
}
}  // namespace

int PetChoice::kind() const { return kind_; }
double& PetChoice::chosen() const { return gs().pet; }
bool PetChoice::unlocked() const { return kind_ == 0 || gs().pet_kind(kind_).have == 1; }
double PetChoice::level() const { return kind_ == 0 ? 0 : gs().pet_kind(kind_).level; }
std::string PetChoice::title() const { return kind_ == 0 ? "No pet" : ""; }  // a pet's name is on its bar
void PetChoice::draw_picture() const {
    if (kind_ == 0) {
        draw_sprite("sprnochoice", 0, x, y);
        return;
    }
    draw_sprite_ext(kind_ == 1 ? "bearstand270" : "vlkstand270", 0, x, y + picture_dy, picture_scale,
                    picture_scale, 0, untinted, 1);
}
void PetChoice::draw_extra() const {
    const auto p = gs().pet_kind(kind_);
    if (p.level < top_level) draw_exp_bar(x + exp_bar_dx, y + exp_bar_dy, p.exp);
}
void PetChoice::draw() {
    // The cap goes before the base draw, so whatever that draws reads a bar of 500 at most.
    hold_full_bars();
    ChoiceButton::draw();
}

void objnopetbutton::create() {
    ChoiceButton::create();
    instance_create<objdrawpetnamebutton>(drawname_home.x, drawname_home.y);
}
void objbearicon::create() {
    ChoiceButton::create();
    // The test is made only at creation: a pet gained while the card is up gets no name bar from
    // it.
    if (gs().pet1have == 1) instance_create<objpet1namebar>(x + namebar_dx, y + namebar_dy);
}
void objvlkicon::create() {
    ChoiceButton::create();
    if (gs().pet2have == 1) instance_create<objpet2namebar>(x + namebar_dx, y + namebar_dy);
}

objfeedbutton::objfeedbutton() {
    press_sound = PressSound::every_press;
    reacts_to_enter = false;
}

void objfeedbutton::create() {
    MenuButton::create();
    levelup = 0;
    // At 1 the banner for feeding without a pet may be shown; on_release clears the flag and step
    // sets it again after the wait.
    pet0press = 1;
    pet0counter = 0;
}

void objfeedbutton::pointer_leave() {}  // only a release puts the frame back

void objfeedbutton::on_release() {
    GameState& g = gs();
    const int k = chosen_kind();
    if (k != 0) {
        // p is declared with plain auto and then written through, so what pet_kind returns has to
        // refer to the state's own fields; with a plain copy the meal would be lost.
        auto p = g.pet_kind(k);
        // A level takes five meals from an empty bar. At level 10 each costs 20 gold, so the whole
        // level costs 100; at level 0 meals are free.
        const double cost = cost_per_level * p.level;
        // The experience test keeps the player from paying for meals while a full bar waits for
        // its level. A meal at 450 gives 550, which is then cut to 500, so the surplus is not
        // carried over.
        if (p.level < g.level && p.exp < exp_full && g.penize >= cost) {
            p.exp += exp_per_meal;
            g.penize -= cost;
            sound_play("so_receivegold");
        }
        return;
    }
    // The state's value is tested again because chosen_kind also gives 0 for one that names no
    // pet; such a value gets neither a meal nor the banner.
    if (g.pet == 0 && pet0press == 1) {
        instance_create<objpetlevelup>(x + menu_banner_dx, y + menu_banner_dy);
        pet0press = 0;
    }
}

void objfeedbutton::step() {
    GameState& g = gs();
    if (pet0press == 0) {
        pet0counter += 1;
        if (pet0counter > nothing_wait_above) {
            pet0press = 1;
            pet0counter = 0;
        }
    }
    hold_full_bars();
    // One counter serves both pets. With one full bar it passes 17 on the 18th step; with two it
    // gains 2 a step and passes on the 9th.
    for (int k = 1; k <= pet_kind_count; ++k)
        if (holding(k)) levelup += 1;
    if (!(levelup > hold_above)) return;
    // Each pet that is holding rises, chosen or not, and its emptied bar ends the hold. One sound
    // and one banner serve them all.
    for (int k = 1; k <= pet_kind_count; ++k) {
        if (!holding(k)) continue;
        auto p = g.pet_kind(k);
        p.exp = 0;
        p.level += 1;
    }
    levelup = 0;
    sound_play("so_queststarted");
    for (int b = 0; b < bursts; ++b) instance_create<objpetlevelupeffect>(menu_burst_x, menu_burst_y);
    instance_create<objpetlevelup>(x + menu_banner_dx, y + menu_banner_dy);
}

std::string feed_price_line(const GameState& g) {
    const int k = is_known_kind(g.pet) ? static_cast<int>(g.pet) : 0;
    if (k == 0) return "no cost";
    const double lv = g.pet_kind(k).level;
    // The feed button's draw looks for the leading "cost: " to tell a price from the other two
    // texts, so the wording must change in both places together.
    if (lv < g.level) return "cost: " + format_real(cost_per_level * lv);
    return "maximum level";  // also for a pet above the player's level, which an edited save can hold
}

void objfeedbutton::draw() {
    hold_full_bars();
    const GameState& g = gs();
    const std::string price = feed_price_line(g);
    draw_price_line(x, y, price, price.starts_with("cost: "));
    draw_gold_readout();
    draw_choice_frame();
    draw_self();
    const int k = chosen_kind();
    if (k == 0) return;
    const auto p = g.pet_kind(k);
    const bool top = p.level >= top_level;
    const CardPlace c = draw_card_frame(x, y, top ? tall_card_yscale : card_yscale);
    const double mid = c.top + c.height / 2;
    draw_level_icon(c.left + card_icon_dx, mid, card_icon_scale, p.level, Font::fontsmall);
    // The bar is placed 42 px from the card's left edge, 24 to the icon and 18 more, and 6 px
    // above the middle.
    if (!top) draw_exp_bar(c.left + card_icon_dx + card_bar_dx, mid - card_bar_dy / 2, p.exp);
    draw_card_text(c.left + c.width / 2, c.top + (top ? tall_card_name_dy : card_name_dy),
                   pet_name_shown(p.name), Font::fontbutton);
}

void ask_pet_name(int kind) {
    GameState& g = gs();
    // This is a reference into the game state, so the typed text is stored before it is tested,
    // and both branches below have to leave the name they want kept.
    std::string& name = g.pet_kind(kind).name;
    // Cleared first, since a 1 left from an earlier question would let a name of the wrong length
    // pass.
    g.posible = 0;
    name = get_string(prompt_text, name);
    // Counted before the cut, so an accepted name may end shorter than 3 characters, or empty.
    const size_t typed = utf8_length(name);
    if (typed >= shortest_name && typed <= static_cast<size_t>(longest_pet_name)) g.posible = 1;
    if (g.posible == 0) {
        name = default_name(kind);
        show_message(refused_text + name);
    } else {
        name = keep_letters_digits(name);
        // The message quotes the name after the cut, so the player sees what was really kept.
        show_message(accepted_text + name);
    }
}

void PetNameBar::create() {
    // With image_speed at 0 the frame shows the press alone: 1 while held down, 0 otherwise.
    image_speed = 0;
    image_index = 0;
    image_xscale = image_yscale = namebar_scale;
}
void PetNameBar::pointer_pressed_on() { image_index = 1; }
void PetNameBar::pointer_leave() { image_index = 0; }
// This also covers a release away from the bar, which would not reach pointer_released_on.
void PetNameBar::global_pointer_released() { image_index = 0; }
void PetNameBar::pointer_released_on() {
    image_index = 0;
    ask_pet_name(kind_);
}
void PetNameBar::draw() {
    draw_self();
    draw_menu_text(x, y - namebar_text_rise, pet_name_shown(gs().pet_kind(kind_).name), Font::fontlist, white,
                   HAlign::center);
}

objdrawpetnamebutton::objdrawpetnamebutton() {
    label = "draw pet name";
    home = drawname_home;
}
void objdrawpetnamebutton::on_release() {
    GameState& g = gs();
    // Any value other than 0 turns to 0, so a press always leaves 0 or 1, and the checkbox and the
    // name over the pet both test for 1.
    g.drawpetname = g.drawpetname == 0 ? 1 : 0;
}
void objdrawpetnamebutton::draw() {
    MenuButton::draw();
    draw_sprite("sprcheckbox", gs().drawpetname == 1 ? 1 : 0, x + checkbox_dx, y);
}

namespace {
template <class T>
void choice(TypeBuilder<T>& t) {
    t.sprite("sprchoicecard")
        .preloads("sprnochoice", "sprquestionmarkicon", "bearstand270", "vlkstand270", "levelkolo", "bghud",
                  "exphud", "sprragebarframe");
}
const Registrar<objnopetbutton> r_none("objnopetbutton", [](TypeBuilder<objnopetbutton>& t) {
    choice(t);
    t.preloads("objdrawpetnamebutton");
});
const Registrar<objbearicon> r_bear("objbearicon", [](TypeBuilder<objbearicon>& t) {
    choice(t);
    t.preloads("objpet1namebar");
});
const Registrar<objvlkicon> r_wolf("objvlkicon", [](TypeBuilder<objvlkicon>& t) {
    choice(t);
    t.preloads("objpet2namebar");
});
const Registrar<objfeedbutton> r_feed("objfeedbutton", [](TypeBuilder<objfeedbutton>& t) {
    // A lower depth is drawn nearer the viewer, so one less than the screen's depth keeps the
    // button in front of it.
    t.sprite("sprfeedbutton").depth(menu_screen_depth - 1);
    t.preloads("objpetlevelup", "objpetlevelupeffect", "newsprintingbg", "sprnamebar", "gold", "bigborder",
               "sproboustranyborder", "levelkolo", "bghud", "exphud", "sprragebarframe");
    t.var("levelup", &objfeedbutton::levelup);
    t.var("pet0press", &objfeedbutton::pet0press);
    t.var("pet0counter", &objfeedbutton::pet0counter);
});
const Registrar<objpet1namebar> r_bar1("objpet1namebar",
                                       [](TypeBuilder<objpet1namebar>& t) { t.sprite("sprnamebar"); });
const Registrar<objpet2namebar> r_bar2("objpet2namebar",
                                       [](TypeBuilder<objpet2namebar>& t) { t.sprite("sprnamebar"); });
const Registrar<objdrawpetnamebutton> r_drawname("objdrawpetnamebutton",
                                                 [](TypeBuilder<objdrawpetnamebutton>& t) {
                                                     t.sprite("sprmenubutton").preloads("sprcheckbox");
                                                 });
}  // namespace

}  // namespace cinder
