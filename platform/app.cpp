#include "platform/app.hpp"

#include "platform/audio.hpp"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <optional>

#include "platform/dialogs.hpp"
#include "platform/draw.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {

constexpr double step_seconds = 1.0 / 30.0;
constexpr double long_sound_seconds = 8;  // sounds longer than this are synthesised right after the first frame

int key_code(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
        case SDL_SCANCODE_0: return 48;
        case SDL_SCANCODE_KP_0: return key::numpad0;
        case SDL_SCANCODE_SPACE: return key::space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return key::enter;
        case SDL_SCANCODE_ESCAPE: return key::escape;
        case SDL_SCANCODE_BACKSPACE: return key::backspace;
        case SDL_SCANCODE_TAB: return key::tab;
        case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return key::shift;
        case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return key::control;
        case SDL_SCANCODE_LEFT: return key::left;
        case SDL_SCANCODE_UP: return key::up;
        case SDL_SCANCODE_RIGHT: return key::right;
        case SDL_SCANCODE_DOWN: return key::down;
        default: return -1;
    }
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;  // the 1280x720 picture of the last drawn frame
};
Window win;

// SDL hands the renderer's events over in its logical 1280x720 area already: mouse positions in its pixels,
// touches as fractions of it.
Vec2 touch_to_interface(float nx, float ny) { return {nx * interface_width, ny * interface_height}; }

// Physical keys held per game key code: both Shift keys, both Enter keys ... share one code.
std::map<int, int> held_per_code;
void physical_key(Input& in, int code, bool down) {
    if (code < 0) return;
    int& n = held_per_code[code];
    if (down) {
        if (n++ == 0) in.key_down(code);
    } else if (n > 0 && --n == 0) {
        in.key_up(code);
    }
}

void present() {
    SDL_SetRenderTarget(win.renderer, nullptr);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.frame, nullptr, nullptr);
    SDL_RenderPresent(win.renderer);
}

// Input that the game loop passes to the world. Returns false when the window closes.
bool pump_events(Input& in) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                if (!e.key.repeat) physical_key(in, key_code(e.key.keysym.scancode), true);
                break;
            case SDL_KEYUP: physical_key(in, key_code(e.key.keysym.scancode), false); break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) in.mouse_move(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT) in.mouse_down(e.button.x, e.button.y);
                else if (e.button.button == SDL_BUTTON_RIGHT) in.mouse_secondary(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.mouse_up(e.button.x, e.button.y);
                break;
            case SDL_FINGERDOWN: {
                Vec2 p = touch_to_interface(e.tfinger.x, e.tfinger.y);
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
            default: break;
        }
    }
    return true;
}

// The modal dialogs of the window: a nested loop over the frozen last frame.
class WindowDialogs : public DialogProvider {
public:
    std::string get_string(const std::string& message, const std::string& initial) override {
        std::string text = initial;
        // The initial text starts selected, as in any text box: the first key typed replaces it.
        selected_ = !initial.empty();
        bool done = false, cancelled = false;
        SDL_StartTextInput();
        while (!done) {
            if (!frame_loop([&](const SDL_Event& e) {
                    if (e.type == SDL_TEXTINPUT) type(text, e.text.text);
                    if (e.type == SDL_KEYDOWN) {
                        auto k = e.key.keysym.scancode;
                        if (k == SDL_SCANCODE_BACKSPACE) erase(text);
                        if (k == SDL_SCANCODE_LEFT || k == SDL_SCANCODE_RIGHT || k == SDL_SCANCODE_END)
                            selected_ = false;
                        if (k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER) done = true;
                        if (k == SDL_SCANCODE_ESCAPE) done = cancelled = true;
                    }
                    if (auto p = click_point(e)) click_keyboard(*p, text, done, cancelled);
                }, [&]() { draw_prompt(message, text); }))
                done = cancelled = true;
        }
        SDL_StopTextInput();
        world().input().clear_held();
        return cancelled ? initial : text;
    }

    void show_message(const std::string& text) override {
        bool done = false;
        while (!done) {
            if (!frame_loop([&](const SDL_Event& e) {
                    if (e.type == SDL_KEYDOWN && (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                                  e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                                  e.key.keysym.scancode == SDL_SCANCODE_SPACE))
                        done = true;
                    if (auto p = click_point(e); p && ok_box().contains(*p)) done = true;
                }, [&]() { draw_message(text); }))
                done = true;
        }
        world().input().clear_held();
    }

    bool quit_requested = false;

private:
    void type(std::string& text, const char* typed) {
        if (selected_) text.clear();
        selected_ = false;
        text += typed;
    }
    void erase(std::string& text) {
        if (selected_) text.clear();
        else pop_char(text);
        selected_ = false;
    }
    bool selected_ = false;

    // A left click or a touch in the dialog, in interface coordinates.
    static std::optional<Vec2> click_point(const SDL_Event& e) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            return Vec2{double(e.button.x), double(e.button.y)};
        if (e.type == SDL_FINGERDOWN) return touch_to_interface(e.tfinger.x, e.tfinger.y);
        return std::nullopt;
    }

    static void pop_char(std::string& s) {
        while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
        if (!s.empty()) s.pop_back();
    }
    static Box ok_box() { return {560, 440, 720, 500}; }
    static constexpr const char* rows[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static Box key_box(int row, int col) {
        double x0 = 640 - std::char_traits<char>::length(rows[row]) * 35.0;
        return {x0 + col * 70, 380.0 + row * 64, x0 + col * 70 + 64, 380.0 + row * 64 + 58};
    }
    static Box back_box() { return {900, 572, 1060, 630}; }
    static Box enter_box() { return {900, 636, 1060, 694}; }
    static Box cancel_box() { return {220, 636, 380, 694}; }

    void click_keyboard(Vec2 p, std::string& text, bool& done, bool& cancelled) {
        for (int r = 0; r < 4; ++r)
            for (size_t c = 0; c < std::char_traits<char>::length(rows[r]); ++c)
                if (key_box(r, int(c)).contains(p)) {
                    char ch = rows[r][c];
                    bool shift = SDL_GetModState() & KMOD_SHIFT;
                    const char typed[2] = {(ch >= 'A' && ch <= 'Z' && !shift) ? char(ch - 'A' + 'a') : ch, 0};
                    type(text, typed);
                }
        if (back_box().contains(p)) erase(text);
        if (enter_box().contains(p)) done = true;
        if (cancel_box().contains(p)) done = cancelled = true;
    }

    static void button(const Box& b, const std::string& label) {
        draw_set_color(3355443);
        draw_set_alpha(1);
        draw_rectangle(b.left, b.top, b.right, b.bottom, false);
        draw_set_color(10066329);
        draw_rectangle(b.left, b.top, b.right, b.bottom, true);
        draw_set_color(16777215);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        draw_text((b.left + b.right) / 2, (b.top + b.bottom) / 2, label);
    }

    void backdrop() {
        draw_set_color(0);
        draw_set_alpha(0.6);
        draw_rectangle(0, 0, interface_width, interface_height, false);
        draw_set_alpha(1);
    }

    void draw_prompt(const std::string& message, const std::string& text) {
        backdrop();
        draw_set_font(Font::fonttitle);
        draw_set_color(16777215);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::top);
        draw_text(640, 150, message);
        draw_set_color(1644825);
        draw_rectangle(340, 230, 940, 300, false);
        draw_set_color(16777215);
        draw_rectangle(340, 230, 940, 300, true);
        draw_set_valign(VAlign::middle);
        if (selected_) {
            const double w = string_width(text) / 2 + 6;
            draw_set_color(3564948);  // a brass selection band
            draw_rectangle(640 - w, 242, 640 + w, 288, false);
            draw_set_color(16777215);
            draw_text(640, 265, text);
        } else {
            bool caret = (SDL_GetTicks() / 500) % 2 == 0;
            draw_text(640, 265, text + (caret ? "_" : " "));
        }
        draw_set_font(Font::fontbutton);
        for (int r = 0; r < 4; ++r)
            for (size_t c = 0; c < std::char_traits<char>::length(rows[r]); ++c)
                button(key_box(r, int(c)), std::string(1, rows[r][c]));
        button(back_box(), "Delete");
        button(enter_box(), "OK");
        button(cancel_box(), "Cancel");
    }

    void draw_message(const std::string& text) {
        backdrop();
        draw_set_color(1644825);
        draw_rectangle(290, 220, 990, 520, false);
        draw_set_color(16777215);
        draw_rectangle(290, 220, 990, 520, true);
        draw_set_font(Font::fonttitle);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        draw_text(640, 330, text);
        draw_set_font(Font::fontbutton);
        button(ok_box(), "OK");
    }

    template <class OnEvent, class Draw>
    bool frame_loop(OnEvent&& on_event, Draw&& draw) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit_requested = true;
                return false;
            }
            on_event(e);
        }
        // Replies keep arriving while the dialog is open; the world hands them out at its next step.
        if (world().poll_services) world().poll_services(world());
        // The frozen game under the dialog; the drawing state of the game is kept and restored.
        unsigned col = draw_get_color();
        double alpha = draw_get_alpha();
        Font font = draw_get_font();
        SDL_Texture* shot = overlay();
        SDL_SetRenderTarget(win.renderer, shot);
        SDL_RenderCopy(win.renderer, win.frame, nullptr, nullptr);
        canvas().set_view_offset(0, 0);
        draw();
        SDL_SetRenderTarget(win.renderer, nullptr);
        SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
        SDL_RenderClear(win.renderer);
        SDL_RenderCopy(win.renderer, shot, nullptr, nullptr);
        SDL_RenderPresent(win.renderer);
        SDL_SetRenderTarget(win.renderer, win.frame);
        draw_set_color(col);
        draw_set_alpha(alpha);
        draw_set_font(font);
        SDL_Delay(16);
        return true;
    }

    SDL_Texture* overlay() {
        if (!overlay_)
            overlay_ = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         interface_width, interface_height);
        return overlay_;
    }
    SDL_Texture* overlay_ = nullptr;
};

}  // namespace

int run_game() {
    const uint64_t launched = SDL_GetPerformanceCounter();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "cinderholt: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    win.window = SDL_CreateWindow("Cinderholt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, interface_width,
                                  interface_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        std::fprintf(stderr, "cinderholt: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "cinderholt: cannot create a renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(win.renderer, interface_width, interface_height);
    win.frame = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, interface_width,
                                  interface_height);
    canvas().attach(win.renderer);

    WindowDialogs dialogs;
    set_dialogs(&dialogs);
    Engine eng;
    EngineOptions opt;
    opt.headless = false;
    opt.real_audio = true;
    std::string error;
    if (!eng.init(opt, &error)) {
        std::fprintf(stderr, "cinderholt: %s\n", error.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cinderholt", error.c_str(), win.window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderTarget(win.renderer, win.frame);
    eng.start();

    const double freq = double(SDL_GetPerformanceFrequency());
    uint64_t next = SDL_GetPerformanceCounter();
    bool running = true;
    bool first_frame = true;
    while (running) {
        running = pump_events(eng.world.input());
        if (!running) break;
        SDL_SetRenderTarget(win.renderer, win.frame);
        eng.frame();
        if (eng.world.game_ended() || dialogs.quit_requested) break;
        present();
        if (first_frame) {
            first_frame = false;
            debug_log("first frame drawn " +
                      std::to_string((SDL_GetPerformanceCounter() - launched) * 1000 / SDL_GetPerformanceFrequency()) +
                      " ms after launch");
            // The long pieces (music, wind) take a noticeable moment to synthesise: do it now, behind the still
            // first frame, rather than as a stutter when they first play.
            for (const std::string& name : eng.audio().names())
                if (eng.audio().duration_seconds(name) > long_sound_seconds) eng.audio().pcm(name);
        }
        SDL_SetRenderTarget(win.renderer, win.frame);
        // Pace by the clock; when late, start again from now instead of bursting to catch up.
        next += uint64_t(step_seconds * freq);
        uint64_t now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(uint32_t((next - now) * 1000 / freq));
        } else {
            next = now;
        }
    }
    canvas().detach();
    SDL_DestroyTexture(win.frame);
    SDL_DestroyRenderer(win.renderer);
    SDL_DestroyWindow(win.window);
    SDL_Quit();
    return 0;
}

}  // namespace cinder
