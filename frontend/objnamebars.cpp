// The name bars of the new-character screen and of the camp, and "Continue" from the new-character screen.
#include "frontend/nameprompt.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double name_rise = 28;          // the name, above the bar's origin
constexpr double prompt_label_rise = 90;  // "enter your name:", above the bar
constexpr double continue_label_rise = 15;
}  // namespace

// The new-character screen's bar: starts the name over as "player", clicks on every press, keeps the music.
class objnewnamebar : public MenuButton {
public:
    objnewnamebar() { press_sound = PressSound::every_press; }
    void create() override {
        gs().name = default_player_name;
        MenuButton::create();
    }
    void step() override { keep_music_playing(); }

protected:
    void on_release() override {
        play_click();
        ask_player_name();
    }
    void draw_label() const override {
        draw_white_text(x, y - prompt_label_rise, "enter your name:", Font::fontbutton, true);
        draw_white_text(x, y - name_rise, gs().name, Font::fonttitle);
    }
};

// The camp's renaming bar: silent, lit only while pressed.
class objmenunamebar : public MenuButton {
public:
    objmenunamebar() {
        press_sound = PressSound::never;
        reacts_to_enter = false;
    }

protected:
    void on_release() override { ask_player_name(); }
    void draw_label() const override { draw_white_text(x, y - name_rise, gs().name, Font::fonttitle); }
};

// "Continue": on to the camp, which writes the first save with the chosen name.
class objcreatecharbutton : public MenuButton {
public:
    objcreatecharbutton() {
        label = "Continue";
        label_font = Font::fontsmall;
        label_rise = continue_label_rise;
    }

protected:
    void on_release() override {
        play_click();
        room_goto("gamemenu");
    }
};

namespace {
const Registrar<objnewnamebar> r_newnamebar("objnewnamebar",
                                            [](TypeBuilder<objnewnamebar>& t) { t.sprite("sprnamebar"); });
const Registrar<objmenunamebar> r_menunamebar("objmenunamebar",
                                              [](TypeBuilder<objmenunamebar>& t) { t.sprite("sprnamebar"); });
const Registrar<objcreatecharbutton> r_createchar("objcreatecharbutton",
                                                  [](TypeBuilder<objcreatecharbutton>& t) {
                                                      t.sprite("sprcontinuebutton");
                                                  });
}  // namespace

}  // namespace cinder
