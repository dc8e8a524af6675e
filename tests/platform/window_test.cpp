// The window target: drawing straight to a letterboxed window, its pointer and touch mapping, the frame
// frozen under a dialog, the window's first size, and the dialogs' layout helpers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app.hpp"
#include "platform/canvas.hpp"
#include "platform/dialogs.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"

using namespace cinder;

namespace {

constexpr unsigned red = 255, blue = 16711680, white = 16777215;
constexpr uint32_t red_px = 0xFF0000, blue_px = 0x0000FF, white_px = 0xFFFFFF, black_px = 0;

uint32_t rgb(const Pixels& px, int x, int y) { return px.at(x, y) & 0xFFFFFF; }

// A window of w x h on SDL's dummy video driver, drawn to straight through the canvas.
class WindowTarget : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video is already in use";
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const auto [w, h] = GetParam();
        window_ = SDL_CreateWindow("window", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        ASSERT_TRUE(canvas().attach_window(window_, interface_width, interface_height)) << SDL_GetError();
        canvas().set_view_offset(0, 0);
        draw_set_alpha(1);
        // Where the interface lands: the largest 16:9 area, centred.
        scale_ = std::min(w / double(interface_width), h / double(interface_height));
        left_ = (w - interface_width * scale_) / 2;
        top_ = (h - interface_height * scale_) / 2;
    }
    void TearDown() override {
        canvas().detach();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The window pixel an interface point lands on.
    int wx(double x) const { return int(left_ + x * scale_); }
    int wy(double y) const { return int(top_ + y * scale_); }
    Pixels read() {
        Pixels px;
        EXPECT_TRUE(canvas().read_pixels(px));
        return px;
    }
    // A scene: the room's background in red, a white square at interface (600, 300)-(680, 380).
    void draw_scene() {
        draw_clear(red);
        draw_set_color(white);
        draw_rectangle(600, 300, 680, 380, false);
    }

    // White pixels of text over the red background, in the interface's area (100, 100)-(300, 130).
    int text_pixels(const Pixels& px) const {
        int n = 0;
        for (int y = wy(100); y < wy(130); ++y)
            for (int x = wx(100); x < wx(300); ++x) n += (px.at(x, y) >> 8 & 0xFF) > 128;
        return n;
    }

    SDL_Window* window_ = nullptr;
    double scale_ = 1, left_ = 0, top_ = 0;
};

TEST_P(WindowTarget, DrawsTheInterfaceLetterboxedWithBlackBars) {
    draw_scene();
    const Pixels px = read();
    const auto [w, h] = GetParam();
    ASSERT_EQ(px.width, w);
    ASSERT_EQ(px.height, h);
    EXPECT_EQ(rgb(px, wx(640), wy(340)), white_px);
    EXPECT_EQ(rgb(px, wx(10), wy(10)), red_px);
    EXPECT_EQ(rgb(px, wx(1270), wy(710)), red_px);
    // The clear colours the interface only: the bars stay black.
    if (top_ >= 2) {
        EXPECT_EQ(rgb(px, w / 2, 0), black_px);
        EXPECT_EQ(rgb(px, w / 2, h - 1), black_px);
    }
    if (left_ >= 2) {
        EXPECT_EQ(rgb(px, 0, h / 2), black_px);
    }
}

TEST_P(WindowTarget, PointerAndTouchArriveInInterfaceCoordinates) {
    const Vec2 points[] = {{0, 0}, {640, 360}, {1000, 600}, {1279, 719}};
    for (Vec2 p : points) {
        SDL_Event old;
        while (SDL_PollEvent(&old)) {
        }  // the window's own events, and the end of the last poll
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(left_ + (p.x + 0.5) * scale_);
        e.button.y = int(top_ + (p.y + 0.5) * scale_);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const auto [w, h] = GetParam();
        SDL_Event t{};
        t.type = SDL_FINGERDOWN;
        t.tfinger.x = float((left_ + p.x * scale_) / w);
        t.tfinger.y = float((top_ + p.y * scale_) / h);
        ASSERT_EQ(SDL_PushEvent(&t), 1) << SDL_GetError();
        SDL_Event got;
        ASSERT_EQ(SDL_PollEvent(&got), 1);
        ASSERT_EQ(got.type, SDL_MOUSEBUTTONDOWN);
        EXPECT_NEAR(got.button.x, p.x, 1.0) << p.x << "," << p.y;
        EXPECT_NEAR(got.button.y, p.y, 1.0) << p.x << "," << p.y;
        ASSERT_EQ(SDL_PollEvent(&got), 1);
        ASSERT_EQ(got.type, SDL_FINGERDOWN);
        // Touches arrive as fractions of the interface.
        EXPECT_NEAR(got.tfinger.x * interface_width, p.x, 1.0) << p.x << "," << p.y;
        EXPECT_NEAR(got.tfinger.y * interface_height, p.y, 1.0) << p.x << "," << p.y;
    }
    // A touch on a bar lands on the interface's edge.
    if (top_ >= 2) {
        SDL_Event old;
        while (SDL_PollEvent(&old)) {
        }
        SDL_Event t{};
        t.type = SDL_FINGERDOWN;
        t.tfinger.x = 0.5f;
        t.tfinger.y = 0.0f;
        SDL_PushEvent(&t);
        SDL_Event got;
        ASSERT_EQ(SDL_PollEvent(&got), 1);
        EXPECT_EQ(got.tfinger.y, 0.0f);
    }
}

TEST_P(WindowTarget, ADialogShowsTheFrozenFrameUnderItself) {
    draw_set_font(Font::fontbutton);
    draw_scene();
    draw_set_color(white);
    draw_text(100, 100, "kept under the dialog");
    const Pixels drawn = read();
    canvas().present();  // the window's picture is gone: the dialog draws the kept frame again

    for (int dialog = 0; dialog < 2; ++dialog) {  // a message box right after a prompt keeps the same frame
        ASSERT_TRUE(canvas().freeze_frame());
        for (int frame = 0; frame < 2; ++frame) {
            canvas().draw_frozen_frame();
            Pixels px = read();
            EXPECT_EQ(rgb(px, wx(640), wy(340)), white_px);
            EXPECT_EQ(rgb(px, wx(300), wy(500)), red_px);
            // The text is there (redrawn at the interface's size, then scaled: near the same pixels).
            EXPECT_NEAR(text_pixels(px), text_pixels(drawn), text_pixels(drawn) * 0.2);
            EXPECT_GT(text_pixels(drawn), 100);
            // The dialog's own drawing: over the frozen frame, and not kept in it.
            draw_clear(blue);
            draw_set_color(blue);
            draw_text(100, 400, "dialog " + std::to_string(dialog) + " frame " + std::to_string(frame));
            EXPECT_EQ(rgb(read(), wx(300), wy(500)), blue_px);
            canvas().present();
        }
        canvas().release_frozen_frame();
    }
    // After the dialog the next clear starts a frame of its own.
    draw_clear(blue);
    ASSERT_TRUE(canvas().freeze_frame());
    canvas().draw_frozen_frame();
    EXPECT_EQ(rgb(read(), wx(640), wy(340)), blue_px);
    canvas().release_frozen_frame();
}

// Flashes over the whole view one after another are one fill of their combined colour and opacity: each
// channel within two levels of 255 for every flash merged after the first (each blend rounds on its own), the
// same picture to the bit with one flash, and a frozen frame keeps the one fill.
TEST_P(WindowTarget, FlashesOverTheViewAreOneFillWithinTheirRounding) {
    const double strengths[] = {0.1, 0.02, 0.07, 0.1, 0.04, 0.01};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::vector<Pixels> shots;
        for (bool merge : {false, true}) {
            canvas().merge_whole_fills(merge);
            draw_scene();
            draw_set_color(0x1E22C0);
            for (int k = 0; k < n; ++k) {
                draw_set_alpha(strengths[k]);
                draw_rectangle(-250, -250, 1670, 1030, false);
            }
            draw_set_alpha(1);
            shots.push_back(read());
        }
        int most = 0;
        for (size_t k = 0; k < shots[0].argb.size(); ++k)
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(shots[0].argb[k] >> shift & 255) -
                                               int(shots[1].argb[k] >> shift & 255)));
        EXPECT_LE(most, 2 * (n - 1)) << "largest difference of a channel";
        EXPECT_NE(rgb(shots[1], wx(300), wy(500)), red_px) << "the flashes show";
        ASSERT_TRUE(canvas().freeze_frame());
        canvas().draw_frozen_frame();
        const Pixels frozen = read();
        for (auto [x, y] : {std::pair{300, 500}, std::pair{640, 340}})
            EXPECT_EQ(rgb(frozen, wx(x), wy(y)), rgb(shots[1], wx(x), wy(y)));
        canvas().release_frozen_frame();
        canvas().present();
    }
    canvas().merge_whole_fills(true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowTarget,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// The game's own icon is read from its SVG and given to the window; a missing picture is refused, and the
// window keeps going without one.
TEST(WindowIcon, TheGamesIconIsReadFromItsPicture) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video is already in use";
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("window", 0, 0, 640, 360, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const std::filesystem::path assets = CINDER_ASSET_DIR;
    EXPECT_TRUE(set_window_icon(window, assets / "cinderholt.svg"));
    EXPECT_FALSE(set_window_icon(window, assets / "no-such-icon.svg"));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowSize, TheLargestSixteenByNineThatFitsTheUsableArea) {
    struct Case {
        int usable_w, usable_h, w, h;
    };
    const Case cases[] = {
        {1920, 1040, 1728, 972},  // a taskbar below, room for the title bar
        {1280, 720, 1152, 648},  {1366, 728, 1168, 657}, {3840, 2120, 3648, 2052},
        {800, 600, 784, 441},    {400, 300, 480, 270},  // never smaller than this
    };
    for (const Case& c : cases) {
        const WindowSize s = window_size_for(c.usable_w, c.usable_h);
        EXPECT_EQ(s.w, c.w) << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(s.h, c.h) << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(s.w * 9, s.h * 16);
    }
}

// Ten pixels a character (a UTF-8 character counts once).
double ten_per_char(std::string_view s) {
    double n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return 10 * n;
}

TEST(DialogLayout, MessagesWrapAtSpacesThenShrinkToFitTheBox) {
    // 100 px wide: ten characters a line; 20 px lines.
    FittedText f = fit_text("Name is not usable. Your Name Is Player", 100, 200, 20, ten_per_char);
    EXPECT_EQ(f.text, "Name is\nnot\nusable.\nYour Name\nIs Player");
    EXPECT_EQ(f.scale, 1);
    f = fit_text("short", 100, 200, 20, ten_per_char);
    EXPECT_EQ(f.text, "short");
    // The text's own line breaks stay; a word wider than the box breaks between characters.
    f = fit_text("one\ntwo abcdefghijklmnop", 100, 200, 20, ten_per_char);
    EXPECT_EQ(f.text, "one\ntwo\nabcdefghij\nklmnop");
    // Too tall: it shrinks until the lines (broken again at the wider measure) fit.
    f = fit_text("aaaa bbbb cccc dddd eeee ffff", 100, 40, 20, ten_per_char);
    EXPECT_LT(f.scale, 1);
    int lines = 1;
    for (char c : f.text) lines += c == '\n';
    EXPECT_LE(lines * 20 * f.scale, 40 + 1e-9);
    size_t start = 0;
    while (start <= f.text.size()) {
        size_t nl = f.text.find('\n', start);
        if (nl == std::string::npos) nl = f.text.size();
        EXPECT_LE(ten_per_char(std::string_view(f.text).substr(start, nl - start)) * f.scale, 100 + 1e-9)
            << f.text;
        start = nl + 1;
    }
}

TEST(DialogLayout, ALongAnswerShowsItsEnd) {
    EXPECT_EQ(visible_tail("player", 100, ten_per_char), "player");
    EXPECT_EQ(visible_tail("abcdefghijklmno", 100, ten_per_char), "fghijklmno");
    EXPECT_EQ(visible_tail("", 100, ten_per_char), "");
    // Whole characters only.
    EXPECT_EQ(visible_tail("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 25, ten_per_char), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(visible_tail("abc", 5, ten_per_char), "");
}

TEST(DialogLayout, OnScreenKeysTypeTheCaseTheyShow) {
    for (bool shifted : {false, true}) {
        const std::vector<ScreenKey> keys = screen_keyboard(shifted);
        int letters = 0, digits = 0, shifts = 0, spaces = 0, erases = 0, enters = 0, cancels = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const ScreenKey& k = keys[i];
            switch (k.kind) {
                case ScreenKey::Kind::character: {
                    ASSERT_EQ(k.types.size(), 1u);
                    EXPECT_EQ(k.label, k.types);
                    const char c = k.types[0];
                    if (c >= '0' && c <= '9')
                        ++digits;
                    else if (shifted ? (c >= 'A' && c <= 'Z') : (c >= 'a' && c <= 'z'))
                        ++letters;
                    else
                        ADD_FAILURE() << "key " << k.label << (shifted ? " with shift" : "");
                    break;
                }
                case ScreenKey::Kind::space:
                    ++spaces;
                    EXPECT_EQ(k.types, " ");
                    break;
                case ScreenKey::Kind::shift:
                    ++shifts;
                    break;
                case ScreenKey::Kind::erase:
                    ++erases;
                    break;
                case ScreenKey::Kind::enter:
                    ++enters;
                    break;
                case ScreenKey::Kind::cancel:
                    ++cancels;
                    break;
            }
            // On the screen, and no two keys overlap.
            EXPECT_GE(k.box.left, 0);
            EXPECT_GE(k.box.top, 0);
            EXPECT_LE(k.box.right, interface_width);
            EXPECT_LE(k.box.bottom, interface_height);
            for (size_t j = i + 1; j < keys.size(); ++j)
                EXPECT_FALSE(k.box.overlaps(keys[j].box)) << k.label << " and " << keys[j].label;
        }
        EXPECT_EQ(letters, 26);
        EXPECT_EQ(digits, 10);
        EXPECT_EQ(shifts + spaces + erases + enters + cancels, 5);
        EXPECT_EQ(shifts * spaces * erases * enters * cancels, 1);
    }
}

}  // namespace
