/*
 * Opens the window, feeds SDL's events to the world and paces the game loop; while a modal dialog
 * is open, a nested loop takes over both events and drawing. run_game sets up SDL, the window, the
 * canvas, the dialogs and the engine in that order, then repeats input, step, present and wait.
 * Both loops empty the same SDL queue, so a window close seen inside a dialog is passed on through
 * quit_requested. The layout functions work from plain numbers and a measuring function, and need
 * no window themselves.
 */
#include "platform/app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/audio.hpp"
#include "platform/dialogs.hpp"
#include "platform/draw.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {

// The wait after each dialog frame, in milliseconds. The nested loop has no clock pacing of its
// own, so this holds it to about 60 frames a second.
constexpr int dialog_frame_ms = 16;
// Dialog text shrinks no further than this before it is left to overflow.
constexpr double smallest_text_scale = 0.4, text_scale_step = 0.05;

// Works from scancodes, the positions of the keys, so the player's keyboard layout does not change
// the result. Runs of neighbouring keys map by their offset: C is two after A and gives 65 + 2 =
// 67. Keys without a code give -1, which physical_key drops.
int key_code(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    // Zero cannot join this run: SDL numbers it after 9, while its code 48 comes before the 49 of
    // key 1. The keypad's zero has its own case for the same reason.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
        case SDL_SCANCODE_0:
            return 48;
        case SDL_SCANCODE_KP_0:
            return key::numpad0;
        case SDL_SCANCODE_SPACE:
            return key::space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return key::enter;
        case SDL_SCANCODE_ESCAPE:
            return key::escape;
        case SDL_SCANCODE_BACKSPACE:
            return key::backspace;
        case SDL_SCANCODE_TAB:
            return key::tab;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return key::shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return key::control;
        case SDL_SCANCODE_LEFT:
            return key::left;
        case SDL_SCANCODE_UP:
            return key::up;
        case SDL_SCANCODE_RIGHT:
            return key::right;
        case SDL_SCANCODE_DOWN:
            return key::down;
        default:
            return -1;
    }
}

// Set once in run_game before any loop runs; fullscreen_toggle uses it from the game loop and from
// the dialogs alike.
SDL_Window* window = nullptr;

// SDL hands the renderer's events over in its logical 1280x720 area already (the letterbox taken off): mouse
// positions in its pixels, touches as fractions of it.
Vec2 touch_to_interface(float nx, float ny) { return {nx * interface_width, ny * interface_height}; }

// Physical keys held per game key code: both Shift keys, both Enter keys ... share one code.
std::map<int, int> held_per_code;
// The game sees a key go down with the first physical key and up with the last. With both Shift
// keys held the count is 2; letting one go makes it 1 and Shift stays down for the game.
void physical_key(Input& in, int code, bool down) {
    if (code < 0) return;
    // A code seen for the first time starts at 0. A release at 0 is ignored, as when F11's press
    // went to the full-screen switch and only its release arrives here.
    int& n = held_per_code[code];
    if (down) {
        if (n++ == 0) in.key_down(code);
    } else if (n > 0 && --n == 0) {
        in.key_up(code);
    }
}

// F11 or Alt+Enter switches between the window and the desktop's full screen; the game does not see the key.
bool fullscreen_toggle(const SDL_Event& e) {
    // Auto-repeat does not count as a press, or holding the keys would flip the mode back and
    // forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode k = e.key.keysym.scancode;
    const bool alt_enter =
        (k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (k != SDL_SCANCODE_F11 && !alt_enter) return false;
    // The current mode is asked of SDL each time instead of being remembered here, so there is no
    // second copy to fall out of step.
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
}

// Input that the game loop passes to the world. Returns false when the window closes.
bool pump_events(Input& in) {
    SDL_Event e;
    // Empties the queue before the step, so whatever arrived since the last frame reaches the same
    // step.
    while (SDL_PollEvent(&e)) {
        if (fullscreen_toggle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
                // SDL sends further KEYDOWN events while a key is held. Counting them would leave
                // the count above 0 after the single release, and the key would stay down.
                if (!e.key.repeat) physical_key(in, key_code(e.key.keysym.scancode), true);
                break;
            case SDL_KEYUP:
                physical_key(in, key_code(e.key.keysym.scancode), false);
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL derives from a touch are skipped here and at the buttons
                // below: the same finger also arrives as a finger event and would act twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) in.mouse_move(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    in.mouse_down(e.button.x, e.button.y);
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    in.mouse_secondary(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                // Only the left button reports its release; the right one acts on its press alone.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.mouse_up(e.button.x, e.button.y);
                break;
            case SDL_FINGERDOWN: {
                Vec2 p = touch_to_interface(e.tfinger.x, e.tfinger.y);
                // The finger's id goes with its press, moves and lift, so that they can be matched
                // up while several fingers are down.
                in.touch_down(e.tfinger.fingerId, p.x, p.y);
                break;
            }
            case SDL_FINGERMOTION: {
                Vec2 p = touch_to_interface(e.tfinger.x, e.tfinger.y);
                in.touch_move(e.tfinger.fingerId, p.x, p.y);
                break;
            }
            case SDL_FINGERUP: {
                Vec2 p = touch_to_interface(e.tfinger.x, e.tfinger.y);
                in.touch_up(e.tfinger.fingerId, p.x, p.y);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

// The modal dialogs of the window: a nested loop over the frozen last frame.
class WindowDialogs : public DialogProvider {
public:
    // Runs until the answer is confirmed, cancelled or the window closes. A cancel returns
    // `initial`, so the caller cannot tell it from an answer left unchanged; a confirmed answer
    // may be empty.
    std::string get_string(const std::string& message, const std::string& initial) override {
        std::string text = initial;
        // The initial text starts selected, as in any text box: the first key typed replaces it.
        selected_ = !initial.empty();
        shifted_ = false;
        bool done = false, cancelled = false;
        const std::vector<ScreenKey> lower = screen_keyboard(false), upper = screen_keyboard(true);
        SDL_StartTextInput();
        canvas().freeze_frame();
        while (!done) {
            // The layout is picked once per pass, so all clicks handled in one pass are matched
            // against the keys that were on show.
            const std::vector<ScreenKey>& keys = shifted_ ? upper : lower;
            if (!frame_loop(
                    [&](const SDL_Event& e) {
                        // Typed text is taken from SDL_TEXTINPUT, which has the keyboard layout
                        // and composed characters applied; the KEYDOWN branch handles just the
                        // editing keys.
                        if (e.type == SDL_TEXTINPUT) type(text, e.text.text);
                        if (e.type == SDL_KEYDOWN) {
                            auto k = e.key.keysym.scancode;
                            if (k == SDL_SCANCODE_BACKSPACE) erase(text);
                            // There is no caret inside the text, so these keys merely drop the
                            // selection: what is typed next is added at the end instead of
                            // replacing the initial text.
                            if (k == SDL_SCANCODE_LEFT || k == SDL_SCANCODE_RIGHT || k == SDL_SCANCODE_END)
                                selected_ = false;
                            if (k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER) done = true;
                            if (k == SDL_SCANCODE_ESCAPE) done = cancelled = true;
                        }
                        if (auto p = click_point(e)) click_keyboard(keys, *p, text, done, cancelled);
                    },
                    [&]() { draw_prompt(message, text, keys); }))
                done = cancelled = true;
        }
        // The loop has no other way out, so the frozen frame and the text input are released after
        // a cancel or a window close too.
        canvas().release_frozen_frame();
        SDL_StopTextInput();
        world().input().clear_held();
        return cancelled ? initial : text;
    }

    // Enter, Escape, Space, a press on OK or closing the window ends it; a click elsewhere does
    // nothing.
    void show_message(const std::string& text) override {
        bool done = false;
        canvas().freeze_frame();
        while (!done) {
            if (!frame_loop(
                    [&](const SDL_Event& e) {
                        if (e.type == SDL_KEYDOWN && (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                      e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                                      e.key.keysym.scancode == SDL_SCANCODE_SPACE))
                            done = true;
                        if (auto p = click_point(e); p && ok_box.contains(*p)) done = true;
                    },
                    [&]() { draw_message(text); }))
                done = true;
        }
        canvas().release_frozen_frame();
        world().input().clear_held();
    }

    // Set when the window is closed inside a dialog. The nested loop has then already taken
    // SDL_QUIT off the queue, so pump_events will not see it; run_game checks this flag after each
    // frame.
    bool quit_requested = false;

private:
    // The prompt's message above its answer field; the message box's text above its button.
    static constexpr Box prompt_text_box{140, 40, 1140, 210};
    static constexpr Box field_box{240, 220, 1040, 290};
    static constexpr double field_padding = 16;
    static constexpr Box message_box{290, 200, 990, 520};
    static constexpr Box message_text_box{310, 220, 970, 430};
    // Serves both for drawing the button and for testing clicks, so the visible button and its
    // active area stay the same.
    static constexpr Box ok_box{560, 444, 720, 504};

    // With "Hero" selected, typing B leaves "B"; typing o after that appends and gives "Bo".
    void type(std::string& text, const std::string& typed) {
        if (selected_) text.clear();
        selected_ = false;
        text += typed;
    }
    // With "Hero" selected this empties the text; without a selection it leaves "Her".
    void erase(std::string& text) {
        if (selected_)
            text.clear();
        else
            pop_char(text);
        selected_ = false;
    }
    // The whole text is selected or none of it. Typing, erasing and the arrow keys clear this, and
    // only opening a new prompt sets it.
    bool selected_ = false;
    bool shifted_ = false;  // the on-screen shift: the next letter is a capital

    // A left click or a touch in the dialog, in interface coordinates.
    static std::optional<Vec2> click_point(const SDL_Event& e) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
            e.button.which != SDL_TOUCH_MOUSEID)
            return Vec2{double(e.button.x), double(e.button.y)};
        if (e.type == SDL_FINGERDOWN) return touch_to_interface(e.tfinger.x, e.tfinger.y);
        return std::nullopt;
    }

    // Removes one UTF-8 character, not one byte: first the continuation bytes (10xxxxxx), then the
    // lead byte. Of the bytes 61 C3 A9 the loop drops A9, the last line drops C3, and "a" remains.
    // Empty text stays empty.
    static void pop_char(std::string& s) {
        while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
        if (!s.empty()) s.pop_back();
    }

    void click_keyboard(const std::vector<ScreenKey>& keys, Vec2 p, std::string& text, bool& done,
                        bool& cancelled) {
        for (const ScreenKey& k : keys) {
            if (!k.box.contains(p)) continue;
            switch (k.kind) {
                case ScreenKey::Kind::character:
                    type(text, k.types);
                    // The shift holds for one character. The space key leaves it on, so Shift,
                    // Space, A gives a space and a capital A.
                    shifted_ = false;
                    break;
                case ScreenKey::Kind::space:
                    type(text, k.types);
                    break;
                case ScreenKey::Kind::shift:
                    shifted_ = !shifted_;
                    break;
                case ScreenKey::Kind::erase:
                    erase(text);
                    break;
                case ScreenKey::Kind::enter:
                    done = true;
                    break;
                case ScreenKey::Kind::cancel:
                    done = cancelled = true;
                    break;
            }
            // The keys do not overlap, so the search ends at the first box that holds the point. A
            // click in a gap between keys reaches no key and changes nothing.
            return;
        }
    }

    static void button(const Box& b, const std::string& label, bool lit = false) {
        // The lit fill is the same brass as the selection band in draw_prompt.
        draw_set_color(lit ? 3564948 : 3355443);
        draw_set_alpha(1);
        draw_rectangle(b.left, b.top, b.right, b.bottom, false);
        draw_set_color(10066329);
        draw_rectangle(b.left, b.top, b.right, b.bottom, true);
        draw_set_color(16777215);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        draw_text((b.left + b.right) / 2, (b.top + b.bottom) / 2, label);
    }

    // Darkens the frozen game, then puts alpha back to 1. The panels and text drawn next rely on
    // that, as most of them set no alpha themselves.
    void backdrop() {
        draw_set_color(0);
        draw_set_alpha(0.6);
        draw_rectangle(0, 0, interface_width, interface_height, false);
        draw_set_alpha(1);
    }

    // Text wrapped, and shrunk when need be, to fit the box, centred in it.
    static void boxed_text(const Box& box, const std::string& text) {
        // Line height and widths are measured in the current font, so the caller must set the font
        // first, as both callers do.
        const FittedText fit = fit_text(text, box.width(), box.height(), string_height("A"),
                                        [](std::string_view line) { return string_width(line); });
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
        // An exact comparison is enough: fit_text starts from exactly 1 and returns that value
        // untouched when the text fits at full size.
        if (fit.scale == 1)
            draw_text(x, y, fit.text);
        else
            draw_text_transformed(x, y, fit.text, fit.scale, fit.scale, 0);
    }

    void draw_prompt(const std::string& message, const std::string& text,
                     const std::vector<ScreenKey>& keys) {
        backdrop();
        draw_set_font(Font::fonttitle);
        draw_set_color(16777215);
        boxed_text(prompt_text_box, message);
        const Box& f = field_box;
        draw_set_color(1644825);
        draw_rectangle(f.left, f.top, f.right, f.bottom, false);
        draw_set_color(16777215);
        draw_rectangle(f.left, f.top, f.right, f.bottom, true);
        // A long answer shows its end, where the typing is; it starts at the field's left edge once it fills
        // it.
        const double room = f.width() - 2 * field_padding;
        // Visible for half of each second: at 1200 ms the division gives 2, even, and the
        // underscore shows; at 1700 ms it gives 3 and a space takes its place. A selected text has
        // no caret.
        const std::string caret = selected_ ? "" : ((SDL_GetTicks() / 500) % 2 == 0 ? "_" : " ");
        // The field leaves 800 - 2 * 16 = 768 px. The caret's width is taken off in both halves of
        // the blink, so the visible part does not change with it.
        const std::string_view shown =
            visible_tail(text, room - string_width("_"), [](std::string_view s) { return string_width(s); });
        // Measured without the caret, so a short, centred answer does not shift as the caret
        // blinks.
        const double width = string_width(shown);
        const double mid_y = (f.top + f.bottom) / 2;
        // `shown` is shorter than `text` only when its beginning was cut off; then it is set
        // against the left edge, otherwise centred.
        const double left =
            shown.size() < text.size() ? f.left + field_padding : (f.left + f.right - width) / 2;
        draw_set_halign(HAlign::left);
        draw_set_valign(VAlign::middle);
        if (selected_) {
            draw_set_color(3564948);  // a brass selection band
            draw_rectangle(left - 6, f.top + 12, left + width + 6, f.bottom - 12, false);
            draw_set_color(16777215);
        }
        draw_text(left, mid_y, std::string(shown) + caret);
        draw_set_font(Font::fontbutton);
        for (const ScreenKey& k : keys) button(k.box, k.label, k.kind == ScreenKey::Kind::shift && shifted_);
    }

    void draw_message(const std::string& text) {
        backdrop();
        const Box& b = message_box;
        draw_set_color(1644825);
        draw_rectangle(b.left, b.top, b.right, b.bottom, false);
        draw_set_color(16777215);
        draw_rectangle(b.left, b.top, b.right, b.bottom, true);
        draw_set_font(Font::fonttitle);
        boxed_text(message_text_box, text);
        draw_set_font(Font::fontbutton);
        button(ok_box, "OK");
    }

    // One pass of a dialog: hands over the waiting events, then draws the frozen game with the
    // dialog on top. Returns false only when the window closes, and then draws nothing.
    template <class OnEvent, class Draw>
    bool frame_loop(OnEvent&& on_event, Draw&& draw) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit_requested = true;
                return false;
            }
            if (fullscreen_toggle(e)) continue;
            on_event(e);
        }
        // Replies keep arriving while the dialog is open; the world hands them out at its next step.
        if (world().poll_services) world().poll_services(world());
        // The frozen game under the dialog; the drawing state of the game is kept and restored.
        const unsigned col = draw_get_color();
        const double alpha = draw_get_alpha();
        const Font font = draw_get_font();
        const HAlign halign = draw_get_halign();
        const VAlign valign = draw_get_valign();
        const double view_x = canvas().view_x(), view_y = canvas().view_y();
        canvas().draw_frozen_frame();
        // The dialog's boxes are in interface coordinates, so the game's view offset must be 0
        // while they are drawn; it is put back after present.
        canvas().set_view_offset(0, 0);
        draw();
        canvas().present();
        canvas().set_view_offset(view_x, view_y);
        draw_set_color(col);
        draw_set_alpha(alpha);
        draw_set_font(font);
        draw_set_halign(halign);
        draw_set_valign(valign);
        SDL_Delay(dialog_frame_ms);
        return true;
    }
};

}  // namespace

// ---- Dialog layout
// -------------------------------------------------------------------------------------------------

namespace {

// The byte length of the UTF-8 character starting at s[i].
size_t char_length(std::string_view s, size_t i) {
    // Starts at 1 so that loops stepping by the result move on even when s[i] is itself a stray
    // continuation byte. For the bytes C3 A9 the result is 2.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Breaks one paragraph (no line breaks in it) into lines no wider than `width`.
void wrap_paragraph(std::string_view para, double width, const MeasureText& measure,
                    std::vector<std::string>& out) {
    // Fills each line with as many words as fit. With every character 1 wide and a width of 10,
    // "one two three" keeps "one two" (7), since adding "three" would make 13, and "three" starts
    // the next line.
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        const size_t space = para.find(' ', i);
        const std::string_view word = para.substr(i, space == std::string_view::npos ? para.npos : space - i);
        i = space == std::string_view::npos ? para.size() : space + 1;
        // Two spaces in a row give an empty word, which still adds its space, so inner spacing
        // survives. At the start of a line an empty word adds nothing, so leading spaces vanish.
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // A word wider than the box breaks between its characters.
        std::string piece;
        for (size_t k = 0; k < word.size();) {
            const size_t n = char_length(word, k);
            const std::string longer = piece + std::string(word.substr(k, n));
            // A piece is closed only once it holds a character, so a box narrower than a single
            // character still gets one per line and the loop goes on.
            if (!piece.empty() && measure(longer) > width) {
                out.push_back(piece);
                piece = std::string(word.substr(k, n));
            } else {
                piece = longer;
            }
            k += n;
        }
        // The rest of the word opens the next line and later words may join it: at width 4,
        // "abcdefghij" puts out "abcd" and "efgh" and carries on with "ij".
        line = piece;
    }
    // Runs for an empty paragraph as well, which keeps blank lines in the text.
    out.push_back(line);
}

// Wraps each paragraph separately and reports the number of lines, from which fit_text works out
// the height. A blank line counts: "a", an empty line and "b" make 3, and empty text makes 1.
std::string wrapped(std::string_view text, double width, const MeasureText& measure, size_t& lines) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        // Text with CR LF line ends leaves the CR here, where it would be measured and drawn.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrap_paragraph(para, width, measure, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    lines = out.size();
    std::string joined;
    for (size_t k = 0; k < out.size(); ++k) joined += (k ? "\n" : "") + out[k];
    return joined;
}

}  // namespace

// Tries ever smaller scales until the wrapped text fits the height. With a box 210 high, lines of
// 40 and six lines at each try, 0.9 needs 216 and fails, 0.85 needs 204 and is taken. If none
// fits, the result of the smallest scale is returned.
FittedText fit_text(std::string_view text, double box_width, double box_height, double line_height,
                    const MeasureText& measure) {
    FittedText fit;
    // Repeated subtraction of 0.05 is not exact in binary, so the small tolerance keeps the last
    // step at 0.4 from being lost to rounding.
    for (double scale = 1; scale >= smallest_text_scale - 1e-9; scale -= text_scale_step) {
        size_t lines = 0;
        // Wrapping measures unscaled text, so the limit grows as the scale shrinks: at 0.5 a box
        // 660 wide takes lines of 1320, which are drawn 660 wide.
        fit.text = wrapped(text, box_width / scale, measure, lines);
        fit.scale = scale;
        if (lines * line_height * scale <= box_height) break;
    }
    return fit;
}

std::string_view visible_tail(std::string_view text, double width, const MeasureText& measure) {
    if (measure(text) <= width) return text;
    // The starts of the characters, then the first start whose tail fits (tails narrow as they shorten).
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i += char_length(text, i)) starts.push_back(i);
    // The tail from starts[lo] is too wide throughout, known for the whole text from the test
    // above. For "abcde" at width 3, 1 per character: "cde" fits and hi becomes 2, "bcde" does not
    // and lo becomes 1, so "cde" is the answer.
    size_t lo = 0, hi = starts.size();  // the tail from starts[hi] (or the empty tail) fits
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (measure(text.substr(starts[mid])) <= width)
            hi = mid;
        else
            lo = mid;
    }
    // When not even the last character fits, hi is still past the end and the result is empty.
    return hi < starts.size() ? text.substr(starts[hi]) : text.substr(text.size());
}

std::vector<ScreenKey> screen_keyboard(bool shifted) {
    // Keys of 64 x 58 on a 70 x 64 pitch, each row centred; the shift, delete, space, cancel and OK keys
    // wider.
    constexpr double key_w = 64, key_h = 58, pitch_x = 70, pitch_y = 64, top = 310,
                     centre = interface_width / 2.0;
    constexpr double wide = 134, space_w = 414, action_w = 204;
    constexpr const char* rows[4] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    std::vector<ScreenKey> keys;
    auto row_of = [&](int row, double width_of_row) {
        return std::pair{centre - width_of_row / 2, top + row * pitch_y};
    };
    for (int r = 0; r < 4; ++r) {
        const std::string_view chars = rows[r];
        const double n = double(chars.size());
        const double extra =
            r == 3 ? 2 * (wide + pitch_x - key_w) : 0;  // shift and delete flank the last row
        // Ten keys take 10 * 70 - 6 = 694, as the last has no gap after it, so the row starts at
        // 640 - 347 = 293. The last letter row adds 280 for its two wide keys and their gaps.
        auto [x, y] = row_of(r, n * pitch_x - (pitch_x - key_w) + extra);
        if (r == 3) {
            keys.push_back({ScreenKey::Kind::shift, "Shift", "", {x, y, x + wide, y + key_h}});
            x += wide + pitch_x - key_w;
        }
        for (char c : chars) {
            // Only letters change with the shift; the digit row is the same in both layouts.
            const char shown = shifted && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            keys.push_back({ScreenKey::Kind::character,
                            std::string(1, shown),
                            std::string(1, shown),
                            {x, y, x + key_w, y + key_h}});
            x += pitch_x;
        }
        // The loop has left x one gap past the last letter, just where this key begins.
        if (r == 3) keys.push_back({ScreenKey::Kind::erase, "Delete", "", {x, y, x + wide, y + key_h}});
    }
    const double gap = pitch_x - key_w;
    // Row 4 lies under the letters: 204 + 414 + 204 and two gaps of 6 make 834, so it starts at x
    // 223.
    auto [x, y] = row_of(4, action_w + space_w + action_w + 2 * gap);
    keys.push_back({ScreenKey::Kind::cancel, "Cancel", "", {x, y, x + action_w, y + key_h}});
    x += action_w + gap;
    keys.push_back({ScreenKey::Kind::space, "Space", " ", {x, y, x + space_w, y + key_h}});
    x += space_w + gap;
    keys.push_back({ScreenKey::Kind::enter, "OK", "", {x, y, x + action_w, y + key_h}});
    return keys;
}

// An icon that cannot be read costs a log line and a false result, which run_game ignores: the
// game starts without it.
bool set_window_icon(SDL_Window* window, const std::filesystem::path& svg) {
    SDL_Surface* icon = IMG_Load(svg.string().c_str());
    if (!icon) {
        debug_log("window icon: cannot read " + svg.string() + ": " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so this surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

void limit_malloc_arenas() {
#if defined(__GLIBC__)
    // glibc gives each thread that allocates an arena of its own, up to eight a core, and each keeps the
    // memory it once held; the game's few workers share two. A player's own setting stays in force.
    if (!std::getenv("MALLOC_ARENA_MAX") && !std::getenv("GLIBC_TUNABLES")) mallopt(M_ARENA_MAX, 2);
#endif
}

int run_game() {
    // Comes first, before SDL or the engine can start threads that would open arenas of their own.
    limit_malloc_arenas();
    const uint64_t launched = SDL_GetPerformanceCounter();
    // Stops SDL from deriving mouse events from touches and touches from the mouse. Set before
    // SDL_Init so that it holds from the first event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "cinderholt: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The window fits the display's usable area (taskbars and docks left out); it opens on the first display.
    WindowSize size{interface_width, interface_height};
    SDL_Rect usable;
    // If the display's bounds cannot be read, the window keeps the full interface size.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = window_size_for(usable.w, usable.h);
    window = SDL_CreateWindow("Cinderholt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "cinderholt: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (!canvas().attach_window(window, interface_width, interface_height)) {
        std::fprintf(stderr, "cinderholt: cannot create a renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    // Declared before the engine, so it outlives it; the loop below also reads its quit_requested.
    WindowDialogs dialogs;
    set_dialogs(&dialogs);
    Engine eng;
    EngineOptions opt;
    opt.headless = false;
    opt.real_audio = true;
    std::string error;
    if (!eng.init(opt, &error)) {
        std::fprintf(stderr, "cinderholt: %s\n", error.c_str());
        // Shown in a box as well, because a player who starts the game from the desktop sees no
        // stderr.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cinderholt", error.c_str(), window);
        SDL_Quit();
        return 1;
    }
    set_window_icon(window, eng.asset_dir() / "cinderholt.svg");
    eng.start();

    const double freq = double(SDL_GetPerformanceFrequency());
    uint64_t next = SDL_GetPerformanceCounter();
    bool running = true;
    bool first_frame = true;
    while (running) {
        running = pump_events(eng.world.input());
        if (!running) break;
        eng.frame();
        // Tested before present, so the frame in which the game ended or the window was closed is
        // not shown.
        if (eng.world.game_ended() || dialogs.quit_requested) break;
        canvas().present();
        if (first_frame) {
            first_frame = false;
            debug_log("first frame drawn " +
                      std::to_string((SDL_GetPerformanceCounter() - launched) * 1000 /
                                     SDL_GetPerformanceFrequency()) +
                      " ms after launch");
            // For timing the launch from outside (scripts/launch-time.sh): the wall clock, then quit.
            if (std::getenv("CINDER_EXIT_AFTER_FIRST_FRAME")) {
                std::printf("first frame at %lld ns\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                       std::chrono::system_clock::now().time_since_epoch())
                                                       .count()));
                break;
            }
        }
        // Pace by the clock; when late, start again from now instead of bursting to catch up. The time left
        // before the next step goes to the work for the rooms ahead, a slice at a time.
        next += uint64_t(step_seconds * freq);
        // The deadline lies a margin before the next step, which leaves room for a slice of work
        // that runs over.
        eng.between_frames(next - uint64_t(between_frames_margin * freq));
        uint64_t now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Rounds down to whole milliseconds: 7.8 ms left waits 7. As `next` advances by whole
            // steps from its own last value, such small errors do not add up.
            SDL_Delay(uint32_t((next - now) * 1000 / freq));
        } else {
            next = now;
        }
    }
    // The canvas lets go of the window while it still exists; destroying it and closing SDL come
    // after.
    canvas().detach();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace cinder
