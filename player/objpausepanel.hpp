// The pause panel the HUD puts up while the game is paused: the darkening of the view, "continue", which
// resumes the game, and "back to camp", which gives the round up. Each fades in while the pause lasts and
// fades out after it.
#pragma once

#include "game/menubutton.hpp"

namespace cinder {

// What both buttons share: their place in the view and their fade.
class PauseButton : public MenuButton {
public:
    void create() override;

protected:
    // Keeps to its place in the view and fades; false once the button has destroyed itself.
    bool keep_and_fade(double view_x, double view_y);
};

// "continue": also draws the panels and the title, counts the pause and keeps the pause particles coming.
class objingamecontinuebutton : public PauseButton {
public:
    objingamecontinuebutton();
    void create() override;
    void step() override;
    void draw() override;

protected:
    void on_release() override;
};

// "back to camp": a give-up.
class objingamegiveupbutton : public PauseButton {
public:
    objingamegiveupbutton();
    void step() override;

protected:
    void on_release() override;
};

// The darkening over the whole view.
class objpausezatemneni : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
