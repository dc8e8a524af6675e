// The pet menu: the choices of pet, the feed button that also runs the level step, the name bars and the
// name tag switch.
#pragma once

#include <string>

#include "defences/defencemenu.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"

namespace cinder {

class PetChoice : public ChoiceButton {
protected:
    explicit PetChoice(int kind) : kind_(kind) {}
    int kind() const override;
    double& chosen() const override;
    bool unlocked() const override;
    double level() const override;
    std::string title() const override;
    void draw_picture() const override;
    void draw_extra() const override;
    void draw() override;

private:
    int kind_;
};

class objnopetbutton : public PetChoice {
public:
    objnopetbutton() : PetChoice(0) {}
    void create() override;
};
class objbearicon : public PetChoice {
public:
    objbearicon() : PetChoice(1) {}
    void create() override;
};
class objvlkicon : public PetChoice {
public:
    objvlkicon() : PetChoice(2) {}
    void create() override;
};

class objfeedbutton : public MenuButton {
public:
    double levelup = 0;      // the hold counter of the level step
    double pet0press = 1;    // 1 while a "Nothing to Feed" banner may be made
    double pet0counter = 0;  // steps since the last such banner

    objfeedbutton();
    void create() override;
    void step() override;
    void pointer_leave() override;
    void draw() override;

protected:
    void on_release() override;
};

// The name bar of one pet: a release asks for the name.
class PetNameBar : public Instance {
public:
    void create() override;
    void pointer_pressed_on() override;
    void pointer_leave() override;
    void pointer_released_on() override;
    void global_pointer_released() override;
    void draw() override;

protected:
    explicit PetNameBar(int kind) : kind_(kind) {}

private:
    int kind_;
};
class objpet1namebar : public PetNameBar {
public:
    objpet1namebar() : PetNameBar(1) {}
};
class objpet2namebar : public PetNameBar {
public:
    objpet2namebar() : PetNameBar(2) {}
};

class objdrawpetnamebutton : public MenuButton {
public:
    objdrawpetnamebutton();
    void draw() override;

protected:
    void on_release() override;
};

// Asks for a pet's name and applies the rule: 3 to 8 characters as typed are accepted and cut to letters
// and digits, anything else becomes "bear" or "wolf"; answers with a message box.
void ask_pet_name(int kind);
// The line under the feed button: "no cost", "cost: " and the price, or "maximum level".
std::string feed_price_line(const GameState& g);

}  // namespace cinder
