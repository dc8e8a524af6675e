// The behaviour every button of the menus shares: frame 0 idle and 1 while the pointer is over it or pressing
// it, a click on entering and on a press, the action on a release over it, a white label above its centre.
#pragma once

#include <optional>
#include <string>

#include "platform/canvas.hpp"
#include "platform/geometry.hpp"
#include "platform/instance.hpp"

namespace cinder {

inline constexpr double button_label_margin = 12;  // px kept clear between a label and its button's edges

class MenuButton : public Instance {
public:
    // Which presses play so_buttonhit1.
    enum class PressSound { when_idle, every_press, never };

    void create() override;
    void pointer_enter() override;
    void pointer_pressed_on() override;
    void pointer_leave() override;
    void pointer_released_on() override;
    void global_pointer_released() override;
    void draw() override;

    // Plays so_buttonhit2, the sound several actions make before they act.
    static void play_click();
    // Starts the music so_human1 again whenever it is not playing (the screens that keep it going).
    static void keep_music_playing();
    // White text centred on (x, y), optionally outlined by four black copies one pixel off diagonally, and
    // kept `width` wide at most when a width is given; the drawing state is left as it was.
    static void draw_white_text(double x, double y, const std::string& text, Font font, bool outlined = false,
                                double width = 0);

    // The label it draws now ("" for none), in label_font, and how wide it may be: the button's box less a
    // margin on either hand.
    virtual std::string shown_label() const { return label; }
    Font shown_label_font() const { return label_font; }
    double shown_label_rise() const { return label_rise; }
    double label_width() const;

protected:
    // What a release over the button does; the button already shows frame 0.
    virtual void on_release() {}
    // Drawn after the image: by default the shown label in white, centred `label_rise` pixels above the
    // button and kept inside it.
    virtual void draw_label() const;

    // Set by each button's constructor.
    std::string label;
    Font label_font = Font::fontbutton;
    double label_rise = 10;
    PressSound press_sound = PressSound::when_idle;
    bool reacts_to_enter = true;  // entering sounds and lights it
    std::optional<Vec2> home;     // the fixed position it takes at creation
};

}  // namespace cinder
