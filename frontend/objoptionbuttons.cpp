// The options screen's five buttons (objjoystickbutton, objfogbutton, objeffectsbutton, objshadowsbutton,
// objsoundsbutton): each release steps its setting to the next value, and the step wraps it to the first.
#include "frontend/options.hpp"
#include "game/menubutton.hpp"
#include "game/menupanel.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double button_x = 800;
constexpr int sounds_row = 4;
}  // namespace

template <int Row>
class OptionButton : public MenuButton {
public:
    OptionButton() {
        press_sound = PressSound::every_press;
        home = Vec2{button_x, menu_row_centre(Row)};
    }

    // Past the last value (or NaN from a damaged save) the setting becomes the first value.
    void step() override {
        double& v = gs().*row().setting;
        if (!(v <= row().last())) v = 0;
    }

protected:
    static const OptionRow& row() { return option_rows()[Row]; }

    void on_release() override {
        // The click comes before the change, so switching the sound off clicks and switching it on is silent.
        play_click();
        double& v = gs().*row().setting;
        v = option_next_value(row(), v);
        // Every switch of the sound stops the music; "Back" starts it again in this step when the sound is
        // on.
        if (Row == sounds_row) sound_stop("so_human1");
    }

public:
    std::string shown_label() const override {
        const char* text = option_value_text(row(), gs().*row().setting);
        return text ? text : "";
    }
};

class objjoystickbutton : public OptionButton<0> {};
class objfogbutton : public OptionButton<1> {};
class objeffectsbutton : public OptionButton<2> {};
class objshadowsbutton : public OptionButton<3> {};
class objsoundsbutton : public OptionButton<sounds_row> {};

namespace {
template <class T>
void button(TypeBuilder<T>& t) {
    t.sprite("sprmenubutton");
}
const Registrar<objjoystickbutton> r_joystick("objjoystickbutton", button<objjoystickbutton>);
const Registrar<objfogbutton> r_fog("objfogbutton", button<objfogbutton>);
const Registrar<objeffectsbutton> r_effects("objeffectsbutton", button<objeffectsbutton>);
const Registrar<objshadowsbutton> r_shadows("objshadowsbutton", button<objshadowsbutton>);
const Registrar<objsoundsbutton> r_sounds("objsoundsbutton", button<objsoundsbutton>);
}  // namespace

}  // namespace cinder
