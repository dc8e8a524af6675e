/*
 * Steers the tutorial through one shared number, `gs().dialog`. Taps move it along the spoken
 * lines in `global_pointer_pressed`, while `step` watches counters and the room to end the
 * shooting, preview and barrel tasks. `step` also makes the dialogue box and the speaker's face
 * when they are absent, so those objects can remove themselves and be made again. `draw` turns the
 * same step and counters into the quest panel, whose content `quest_panel` works out apart from
 * the drawing.
 */
#include "story/objdialogplayer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "effects/objquestacceptedeffect.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text_fit.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"
#include "story/objbombbarrel.hpp"
#include "story/objdialoguebg.hpp"
#include "story/objportraits.hpp"
#include "story/objstewart.hpp"
#include "story/objtutorialprops.hpp"

namespace cinder {

namespace {
constexpr double shooting_task = 21, preview_task = 27, barrel_task = 38;
// Where each of the three tasks leads: the step right after it.
constexpr double after_shooting = 22, after_preview = 28, after_barrel = 39;
// The test is "more than 4", so the fifth hit ends the task, in line with the panel's "/5".
constexpr double hits_needed_above = 4;
constexpr double task_reserve = 24;       // the reserve kept full at the shooting and barrel tasks
constexpr double guide_near = 50;         // the preview task ends only beside the guide
constexpr double build_sound_quiet = 30;  // the first steps silence the build sound of placed barricades
constexpr double arrow_start = -200;      // the guide arrow starts outside the room

// The line steps a tap moves on, highest first, so that one tap moves exactly one step.
constexpr std::array<double, 32> tap_steps = {43, 42, 41, 40, 37, 36, 35, 34, 33, 32, 31, 30, 28, 26, 25, 22,
                                              20, 18, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3};
// None of these stands in `tap_steps`, so a tap can't skip a task.
constexpr std::array<double, 9> task_steps = {2, 17, 21, 23, 27, 29, 38, 39, 44};
constexpr std::array<double, 9> player_steps = {1, 4, 7, 9, 11, 15, 30, 36, 40};

// The quest panel: where it sits on the view, and the glows over the touch buttons.
constexpr double badge_size = 60, mark_w = 22, mark_h = 42;
constexpr double bar_gap = 2, bar_alpha = 0.4;
struct Glow {
    double x, y;
};
// Offsets from the view's corner; `glow` adds the corner so the marks stay over the buttons as the
// view moves.
constexpr Glow fire_button = {1150, 495}, preview_button = {1150, 105}, barricade_button = {1150, 235},
               mine_button = {1150, 365};
}  // namespace

bool dialog_is_task_step(double dialog) {
    for (double s : task_steps)
        if (dialog == s) return true;
    return false;
}

bool dialog_player_speaks(double dialog) {
    for (double s : player_steps)
        if (dialog == s) return true;
    return false;
}

// The three globals are cleared even when there is no player in the room.
void freeze_player() {
    GameState& g = gs();
    if (objplayer* p = first<objplayer>()) p->hold_still();
    g.acting = 0;
    g.vybirej = 0;
    g.dir = 0;
}

void quest_burst() { instance_create<objquestacceptedeffect>(0, 0); }

void objdialogplayer::create() { gs().dialog = story_start; }

void objdialogplayer::step() {
    GameState& g = gs();
    // Stays at 1 once set. A barrel shot before its task therefore ends that task on the first
    // step that finds it current.
    if (count<objbombbarrel>() == 0) bdestroyed = 1;
    if (g.dialog == barrel_task && bdestroyed == 1) g.dialog = after_barrel;
    // Tested after the line above, so a task that has just ended doesn't call up a new arrow.
    if (g.dialog == barrel_task && count<objsipkanavodgo>() == 0)
        instance_create<objsipkanavodgo>(arrow_start, arrow_start);
    // A refused build leaves -1; it goes back to 0 here so the panel counts from zero.
    if (mbuild < 0) mbuild = 0;
    if (bbuild < 0) bbuild = 0;
    if (g.dialog == shooting_task || g.dialog == barrel_task)
        if (objplayer* p = first<objplayer>()) p->top_up_reserve(task_reserve);
    if (g.dialog == shooting_task && zasazen > hits_needed_above) {
        g.dialog = after_shooting;
        quest_burst();
    }
    mutetime += 1;
    // The counter is raised before the test, so the sound is stopped on steps 1 to 29.
    if (mutetime < build_sound_quiet) sound_stop("so_buildsound");
    // Read after the barrel and shooting tests, so a task that ended above already gets its box
    // and face in this step.
    const bool line = dialog_is_line_step(g.dialog);
    // The shooting task asks for the box too, since the box also draws that task's hint.
    if ((line || g.dialog == shooting_task) && count<objdialoguebg>() == 0)
        instance_create<objdialoguebg>(0, 0);
    if (line) {
        if (dialog_player_speaks(g.dialog)) {
            if (count<objingamesquare>() == 0) instance_create<objingamesquare>(0, 0);
        } else if (count<objstevesquare>() == 0) {
            instance_create<objstevesquare>(0, 0);
        }
    }
    // Holds the counter at its top, so the bar can't grow past its frame and the test below still
    // passes.
    if (g.dialog == preview_task && constructerusing > constructermax) constructerusing = constructermax;
    // The box tests above saw `story_start` in this step; they meet `first_tutorial_step` on the
    // next one.
    if (g.dialog == story_start) g.dialog = first_tutorial_step;
    if (g.dialog == preview_task) {
        objstewart* guide = first<objstewart>();
        // Both conditions must hold in the same step: the preview held for the full count, and the
        // player less than 50 px from the guide. Holding it far away fills the bar but leaves the
        // task open until he walks back.
        if (guide && gap_to<objplayer>(*guide) < guide_near && constructerusing >= constructermax) {
            quest_burst();
            // The next step is a spoken line, so he is stopped before `dialog` moves on.
            freeze_player();
            g.dialog = after_preview;
        }
    }
}

void objdialogplayer::global_pointer_pressed() {
    GameState& g = gs();
    // The loop goes on after a match, so the order matters. At 3 the last entry matches and
    // `dialog` becomes 4, which has already been passed; in rising order the same tap would run on
    // from 3 to 17.
    for (double s : tap_steps) {
        if (g.dialog != s) continue;
        g.dialog += 1;
        // Tests the step just reached: a tap at 16 lands on 17, a task, and gets the ring and the
        // quest sound instead of the beep.
        if (dialog_is_task_step(g.dialog)) {
            quest_burst();
            sound_play("so_queststarted");
        } else {
            sound_play("so_txtbeep");
        }
    }
    // Restarts the wait for the "Tap to continue" banner, even when the tap moved nothing.
    if (objdialoguebg* box = first<objdialoguebg>()) box->hintshow = 0;
}

void objdialogplayer::draw() { draw_quest_panel(); }

namespace {
// Goes through a whole number because `std::to_string` on a double would write 3 as "3.000000".
std::string whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

void glow(Glow at, Vec2 view) { draw_sprite("Glowbutton", 0, view.x + at.x, view.y + at.y); }
}  // namespace

// Builds the panel's content from the step and the counters without drawing, starting from the
// default 235 by 85 frame and changing just what differs.
objdialogplayer::QuestPanel objdialogplayer::quest_panel(int step) const {
    const bool previewing = constructerusing < constructermax;
    QuestPanel p;
    double& w = p.w;
    double& h = p.h;
    std::string &title = p.title, &line1 = p.line1, &line2 = p.line2;
    p.bar = step == preview_task && previewing;
    switch (step) {
        case 2:
            title = "lone survivor", line1 = "follow the path";
            break;
        case 17:
            w = 230, title = "I can help you", line1 = "follow thorin";
            break;
        case 21:
            w = 230, title = "Sniper", line1 = "Target hitted " + whole(zasazen) + "/5";
            break;
        case 23:
            w = 192, title = "Follower", line1 = "follow Thorin";
            break;
        case 27:
            // The frame is tall while the goal line and the bar are shown, then shrinks to fit the
            // title alone once the count is full.
            w = 275, h = previewing ? 115 : 55, title = "Constructer eye";
            if (previewing) line1 = "use constructer vision";
            break;
        case 29:
            w = 270, h = 105, title = "engineer";
            line1 = "barricades built:   " + whole(bbuild) + "/1";
            line2 = "mines layed:   " + whole(mbuild) + "/1";
            break;
        case 38:
            w = 270, h = 105, title = "destroy barrel",
            line1 = "barrel destroyed: " + whole(bdestroyed) + "/1";
            break;
        case 39:
            title = "I'm done there", line1 = "talk to thorin";
            break;
        // Step 44 is the task that lands here, as the other eight have their own case.
        default:
            title = "Rest is best", line1 = "find your tent";
            break;
    }
    return p;
}

void objdialogplayer::draw_quest_panel() {
    const GameState& g = gs();
    if (g.heawen != 0 || !dialog_is_task_step(g.dialog)) return;
    const DrawStateGuard keep;
    const Vec2 v = world().view_corner();
    // Loses nothing: a step that passed the task test above equals a whole number.
    const int step = static_cast<int>(g.dialog);
    const bool previewing = constructerusing < constructermax;
    const QuestPanel p = quest_panel(step);
    const double fx = v.x + quest_panel_x, fy = v.y + quest_panel_y;
    draw_set_alpha(1);
    draw_sprite_stretched("bigborder", 0, fx, fy, p.w, p.h);
    draw_set_color(white);
    draw_set_halign(HAlign::left);
    draw_set_valign(VAlign::top);
    // The title, the goal lines and the bar with its label, one under another, centred in the frame's height.
    draw_set_font(Font::fontbutton);
    // `string_height` measures in the current font, so each font is set just before its height is
    // taken.
    const double title_h = string_height("A");
    draw_set_font(Font::fontname);
    const double line_h = string_height("A");
    // Each true value counts as 1, and the bar adds one for its "Progress:" label. During the
    // preview that makes 2: the goal line and the label.
    const int lines = !p.line1.empty() + !p.line2.empty() + p.bar;
    const double block = title_h + line_h * lines + (p.bar ? bar_gap + quest_bar_h : 0);
    // For the default frame this leaves 235 - 40 - 14 = 181 px.
    const double text_w = p.w - quest_text_dx - quest_text_margin;
    // Centres the block but keeps at least 7 px above it. In a frame of 85 a block of 60 starts
    // 12.5 px down; one of 80 would start at 2.5 and is held at 7.
    double ty = fy + std::max(quest_text_margin / 2, (p.h - block) / 2);
    draw_set_font(Font::fontbutton);
    draw_text_in_box(fx + quest_text_dx, ty, p.title, text_w);
    ty += title_h;
    draw_set_font(Font::fontname);
    for (const std::string* line : {&p.line1, &p.line2}) {
        // An empty line takes no height, which matches the count used for centring.
        if (line->empty()) continue;
        draw_text_in_box(fx + quest_text_dx, ty, *line, text_w);
        ty += line_h;
    }
    if (step == shooting_task) glow(fire_button, v);
    if (step == preview_task && previewing) {
        glow(preview_button, v);
        // "Progress:" on its own line over the bar, which stands centred in the frame's width.
        const double bx = fx + (p.w - quest_bar_w) / 2, by = ty + line_h + bar_gap;
        draw_set_color(white);
        draw_set_font(Font::fontname);
        draw_text_in_box(bx, ty, "Progress:", quest_bar_w);
        draw_sprite_stretched_ext("blackbox", 0, bx, by, quest_bar_w, quest_bar_h, black, bar_alpha);
        // The fill grows with the count: 25 of 50 gives 115 of the 230 px.
        draw_sprite_stretched("exphud", 0, bx, by, quest_bar_w * constructerusing / constructermax,
                              quest_bar_h);
        draw_sprite("barload", 0, bx, by);
    }
    if (step == 29) {
        // Each glow goes out as soon as its own piece is built, in either order.
        if (bbuild == 0) glow(barricade_button, v);
        if (mbuild == 0) glow(mine_button, v);
    }
    // Stretched sprites are laid by their top-left corner: the badge is centred on the frame's corner.
    draw_sprite_stretched("levelkolo", 0, fx - badge_size / 2, fy - badge_size / 2, badge_size, badge_size);
    draw_sprite_stretched("sprquestvykricnik", 0, fx - mark_w / 2, fy - mark_h / 2, mark_w, mark_h);
}

namespace {
const Registrar<objdialogplayer> registered("objdialogplayer", [](TypeBuilder<objdialogplayer>& t) {
    t.depth(controls_depth - 1);  // the panel's glows lie over the touch buttons
    // Makes the counters reachable by name as well as through the class.
    t.var("zasazen", &objdialogplayer::zasazen);
    t.var("constructerusing", &objdialogplayer::constructerusing);
    t.var("constructermax", &objdialogplayer::constructermax);
    t.var("bbuild", &objdialogplayer::bbuild);
    t.var("mbuild", &objdialogplayer::mbuild);
    t.var("bdestroyed", &objdialogplayer::bdestroyed);
    t.var("mutetime", &objdialogplayer::mutetime);
});
}  // namespace

}  // namespace cinder
