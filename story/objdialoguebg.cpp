/*
 * Shows the tutorial's spoken lines, the task hints and the "Tap to continue" banner, all chosen
 * by `gs().dialog`. `step` reveals the current line one character at a time, keeps the box on the
 * view and removes it when the step has neither line nor hint; `draw` shows as much as `step` has
 * revealed. `text` and `str` run in parallel, one entry per line: the words and how many
 * characters are out. The tutorial's controller creates the box and resets its banner counter on
 * taps.
 */
#include "story/objdialoguebg.hpp"

#include <algorithm>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text_fit.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "story/objdialogplayer.hpp"

namespace cinder {

namespace {
constexpr double box_xscale = 2.4, box_alpha = 0.65;
constexpr double banner_after = 90;     // counted steps after the last tap before "Tap to continue"
constexpr double box_from_bottom = 10;  // the box's origin sits at the view's bottom centre, this far up
constexpr double label_dx = -470, label_dy = -118, line_dy = -78;  // from the box's origin
constexpr double hint_from_bottom = 150;
constexpr double banner_y = 300, banner_h = 30, banner_alpha = 0.5;
constexpr unsigned banner_tint = 3355443;  // a dark grey strip under the banner's words
constexpr double view_w = 1280, view_h = 720;
constexpr const char* self_intro = "I'm ";  // line 3's lead-in, then the player's name

// The line of each step, in the order the story tells them; 0 where no line is spoken.
int line_at(int step) {
    static const std::array<int, 45> lines = [] {
        std::array<int, 45> a{};
        int n = 0;
        for (int s = 1; s <= 44; ++s)
            if (dialog_is_line_step(s)) a[static_cast<size_t>(s)] = ++n;
        return a;
    }();
    // The range is tested before indexing, so a step below 0 or above 44 reads as "no line".
    return step >= 0 && step <= 44 ? lines[static_cast<size_t>(step)] : 0;
}

struct Hint {
    double step;
    const char* text;
};
// These are task steps without a spoken line, so the hint appears without the box and its words.
constexpr std::array<Hint, 3> hints = {{{21, "Press glowing gun button to shoot"},
                                        {27, "Press glowing button to use constructer vision"},
                                        {29, "Press glowing buttons to complete"}}};
const char* hint_at(double dialog) {
    for (const Hint& h : hints)
        if (h.step == dialog) return h.text;
    return nullptr;
}

// The 35 lines; line 3 is put together from the player's name when the box is made.
const std::array<const char*, dialogue_lines> story_lines = {
    "Where am I? Is anyone still alive out here?",            // 1, the player
    "Easy, stranger! Lower that gun. Who are you?",           // 2, the guide
    "",                                                       // 3, the player names himself
    "Well met. I am Thorin. This camp is all that's left.",   // 4
    "The dead took the valley a month ago. Few got out.",     // 5
    "I walked for days. I thought I was the last one.",       // 6, the player
    "Not yet. Ulfar and Aldin made it here with me.",         // 7
    "Can I stay? I have nowhere left to go.",                 // 8, the player
    "Anyone who can fight is welcome by our fire.",           // 9
    "I can hold a gun. I'm not sure I can aim it.",           // 10, the player
    "Then you will learn. Nobody lasts long out here.",       // 11
    "I'll show you how we shoot, build and blow things up.",  // 12
    "Keep close to me and watch what I do.",                  // 13
    "Lead the way. I'm right behind you.",                    // 14, the player
    "Follow me to the range. Come up behind me.",             // 15
    "This is our range. Watch those targets up north.",       // 16
    "Aim, breathe, squeeze. Three shots, three holes.",       // 17
    "Now you. Stand well back, or it does not count.",        // 18
    "Good shooting! Now follow me to the east wall.",         // 19
    "Bullets run out. Walls don't. Watch me build one.",      // 20
    "A barricade holds the dead back while you shoot.",       // 21
    "Before you build, look at where it will stand.",         // 22
    "Now put up one barricade and lay one mine by me.",       // 23
    "That wasn't so hard. Will it really stop them?",         // 24, the player
    "For a while. Nothing stops them for good.",              // 25
    "The mine is for when they break through anyway.",        // 26
    "Step on it and it is gone, and so are they.",            // 27
    "One last thing. See that barrel past the fence?",        // 28
    "Ulfar caught some of the dead and chained them by it.",  // 29
    "You keep the dead tied up? Are you mad?",                // 30, the player
    "They are for practice. Shoot the barrel, end them.",     // 31
    "Done. They won't get up from that.",                     // 32, the player
    "Well done. You will make a fine guard for this camp.",   // 33
    "It's getting dark. We start for real at dawn.",          // 34
    "Your tent is ready. Go and get some rest.",              // 35
};

// Cuts the name to `dialogue_name_max` characters; a shorter one passes whole.
std::string clipped_name() { return gs().name.substr(0, std::min(gs().name.size(), dialogue_name_max)); }

// Counting the hint steps lets a box made for a line live on into the task after it, where it
// draws the hint.
bool box_lives_at(double d) { return dialog_is_line_step(d) || hint_at(d) != nullptr; }
}  // namespace

int dialogue_line_of(double dialog) {
    // A fractional step has no line: 3.5 is cut to 3, the two differ, and the result is 0.
    return dialog == static_cast<int>(dialog) ? line_at(static_cast<int>(dialog)) : 0;
}

objdialoguebg::objdialoguebg() {
    for (size_t k = 0; k < text.size(); ++k) text[k] = story_lines[k];
}

void objdialoguebg::create() {
    image_xscale = box_xscale;
    image_alpha = box_alpha;
    sound_play("so_cdsrestored");
    // The name is taken here, so a later change of name shows once a new box is made.
    text[2] = std::string(self_intro) + clipped_name();
    // A new box types its lines from the start.
    str.fill(0);
    hintshow = 0;
}

void objdialoguebg::step() {
    const double d = gs().dialog;
    if (const int line = dialogue_line_of(d); line > 0) {
        double& shown = str[static_cast<size_t>(line - 1)];
        // Stops at the line's length: 40 characters take 40 steps, after which the count stands
        // still.
        if (shown < static_cast<double>(text[static_cast<size_t>(line - 1)].size())) shown += 1;
    }
    if (!box_lives_at(d)) {
        destroy_self();
        return;
    }
    // Steps 19 and 24 are spoken, but a tap doesn't move them on, so the banner must not invite
    // one.
    if (dialog_is_line_step(d) && d != 19 && d != 24) hintshow += 1;
    const Vec2 v = world().view_corner();
    // Set again on each step, as the view moves: 640 px from its left edge and 710 px down.
    x = v.x + view_w / 2;
    y = v.y + view_h - box_from_bottom;
}

// Ends the opening line on release. That step isn't among the controller's tap steps, so a press
// alone doesn't move it.
void objdialoguebg::global_pointer_released() {
    GameState& g = gs();
    if (g.dialog != first_tutorial_step) return;
    g.dialog = 2;
    sound_play("so_queststarted");
    // Without the reset a banner already due would stay up over the task that starts here.
    hintshow = 0;
    quest_burst();
}

void objdialoguebg::draw() {
    const GameState& g = gs();
    if (g.heawen != 0) return;
    const DrawStateGuard keep;
    const Vec2 v = world().view_corner();
    const int line = dialogue_line_of(g.dialog);
    if (line > 0) {
        draw_self();
        draw_set_alpha(1);
        draw_set_color(white);
        draw_set_halign(HAlign::left);
        draw_set_valign(VAlign::top);
        draw_set_font(Font::fonttitle);
        draw_text_in_box(x + label_dx, y + label_dy,
                         dialog_player_speaks(g.dialog) ? clipped_name() : "Thorin", dialogue_text_width);
        // The line types at the size its whole fits the box at, so it never shrinks as it grows.
        draw_set_font(Font::fontlist);
        const std::string& t = text[static_cast<size_t>(line - 1)];
        // Measured on the whole line, while the text drawn below is the part revealed so far.
        const double scale = fit_in_box(t, dialogue_text_width).scale;
        draw_fitted(x + label_dx, y + line_dy,
                    {t.substr(0, static_cast<size_t>(str[static_cast<size_t>(line - 1)])), scale});
    }
    if (const char* hint = hint_at(g.dialog)) {
        draw_set_alpha(1);
        draw_set_font(Font::fontbutton);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        const double hx = v.x + view_w / 2, hy = v.y + view_h - hint_from_bottom;
        draw_set_color(black);
        // Four black copies, one px off on each diagonal, give the white words an outline; the
        // white copy must come last.
        for (double dx : {-1.0, 1.0})
            for (double dy : {-1.0, 1.0}) draw_text(hx + dx, hy + dy, hint);
        draw_set_color(white);
        draw_text(hx, hy, hint);
    }
    // With the limit at 90, the banner comes up at the 91st counted step. Its strip covers 300 to
    // 330 px down the view, with the words centred at 315.
    if (hintshow > banner_after) {
        draw_sprite_stretched_ext("newlevelbg", 0, v.x, v.y + banner_y, view_w, banner_h, banner_tint,
                                  banner_alpha);
        draw_set_alpha(1);
        draw_set_color(white);
        draw_set_font(Font::fontbutton);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        draw_text(v.x + view_w / 2, v.y + banner_y + banner_h / 2, "Tap to continue");
    }
}

namespace {
const Registrar<objdialoguebg> registered("objdialoguebg", [](TypeBuilder<objdialoguebg>& t) {
    t.sprite("sprdialoguebg").depth(hud_depth + 1);
    t.var("hintshow", &objdialoguebg::hintshow);
    for (int k = 0; k < dialogue_lines; ++k) {
        // The names count from 1 and the arrays from 0, so `text3` is `text[2]`. The index is
        // captured by value because the accessors are used after the loop has ended.
        const size_t i = static_cast<size_t>(k);
        t.var_fn(
            "text" + std::to_string(k + 1), [i](const objdialoguebg& b) { return Value(b.text[i]); },
            [i](objdialoguebg& b, const Value& v) { b.text[i] = v.str; });
        t.var_fn(
            "str" + std::to_string(k + 1), [i](const objdialoguebg& b) { return Value(b.str[i]); },
            [i](objdialoguebg& b, const Value& v) { b.str[i] = v.num; });
    }
});
}  // namespace

}  // namespace cinder
