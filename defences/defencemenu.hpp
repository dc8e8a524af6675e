// What the pet menu and the tower menu share: the choice cards (frame 1 while their kind is chosen, a click
// on release, the locked kind's question mark), the price line, the gold readout, the screen frame and the
// chosen kind's card.
#pragma once

#include <string>

#include "platform/canvas.hpp"
#include "platform/instance.hpp"

namespace cinder {

inline constexpr double menu_burst_x = 910, menu_burst_y = 352;        // the level-up bursts over the card
inline constexpr double menu_banner_dx = -215, menu_banner_dy = -250;  // the side banner, from its button

class ChoiceButton : public Instance {
public:
    void create() override;
    void step() override;
    void pointer_released_on() override;
    void draw() override;

protected:
    // The kind this card chooses (0 for none), its global (`pet` or `tower`), whether it is unlocked, its
    // picture, its label when unlocked, and its level (drawn on the badge when unlocked).
    virtual int kind() const = 0;
    virtual double& chosen() const = 0;
    virtual bool unlocked() const = 0;
    virtual void draw_picture() const = 0;
    virtual std::string title() const = 0;
    virtual double level() const { return 0; }
    // Drawn after the badge for an unlocked kind: the pets' experience bars.
    virtual void draw_extra() const {}
};

// The choice labels: white over a black copy 2 px up and to the left, left-aligned fontlist.
void draw_choice_label(double x, double y, const std::string& text);
// A 165 x 12 experience bar with its frame, its left end at (x, y).
void draw_exp_bar(double x, double y, double exp);
// Under a feed or upgrade button at (bx, by): the strip and the price line, with a coin before "cost: ".
void draw_price_line(double bx, double by, const std::string& text, bool coin);
// The gold readout at the top right of the screen.
void draw_gold_readout();
// The frame over the choices at the upper left.
void draw_choice_frame();
// The side-banner frame of the chosen kind's card, left of a button at (bx, by), at this vertical scale; its
// left end and its top.
struct CardPlace {
    double left, top, width, height;
};
CardPlace draw_card_frame(double bx, double by, double yscale);
// Text centred on (x, y) in white over a black copy 2 px left and 2 px down.
void draw_card_text(double x, double y, const std::string& text, Font font);
// The level icon with the number on it.
void draw_level_icon(double x, double y, double scale, double level, Font font);

}  // namespace cinder
