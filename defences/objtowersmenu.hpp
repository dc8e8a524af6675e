// The tower menu's choices of kind and its upgrade button.
#pragma once

#include <string>

#include "defences/defencemenu.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"

namespace cinder {

class TowerChoice : public ChoiceButton {
protected:
    explicit TowerChoice(int kind) : kind_(kind) {}
    int kind() const override;
    double& chosen() const override;
    bool unlocked() const override;
    double level() const override;
    std::string title() const override;
    void draw_picture() const override;

private:
    int kind_;
};

class objnotowerbutton : public TowerChoice {
public:
    objnotowerbutton() : TowerChoice(0) {}
    void create() override;
};
class objtower1button : public TowerChoice {
public:
    objtower1button() : TowerChoice(1) {}
};
class objtower2button : public TowerChoice {
public:
    objtower2button() : TowerChoice(2) {}
};

class objupgradebutton : public MenuButton {
public:
    double timer = 50;  // steps since the last accepted press

    objupgradebutton();
    void create() override;
    void step() override;
    void pointer_leave() override;
    void draw() override;

protected:
    void on_release() override;
};

// The line under the upgrade button: "no cost", "cost: " and the price, or "maximum level".
std::string upgrade_price_line(const GameState& g);

}  // namespace cinder
