// The five on-screen action buttons on the right of the screen. Each registers one 120 by 120 virtual key of
// the 1280 by 720 interface layer at its creation and draws itself with the state of the player's action; the
// player's key handlers decide what a key does.
#pragma once

#include <string>

#include "platform/input.hpp"
#include "platform/instance.hpp"

namespace cinder {

class objplayer;

inline constexpr double touch_button_size = 120;

// What every button shares: the key it registers, where it lies, and its drawing gate.
class TouchButton : public Instance {
public:
    void create() override;
    void draw() override;

    // True while the button is drawn: a player exists, the input gate is open, no death runs, and the
    // button's own condition holds.
    bool shown() const;
    // The frame the button shows for the player's present state.
    virtual double shown_frame(const objplayer& p) const = 0;
    // The cooldown digit drawn over the button ("" for none).
    virtual std::string digit(const objplayer&) const { return {}; }

    virtual int key_code() const = 0;
    // Top-left corner, in the interface layer (the key) and from the view's top-left corner (the drawing).
    virtual Vec2 corner() const = 0;

protected:
    virtual bool shown_for(const objplayer&) const { return true; }
    virtual double art_alpha() const { return 1; }
    // Where the digit's top centre lies, from the view's top-left corner.
    virtual Vec2 digit_at() const { return {}; }
};

class objshotbutton : public TouchButton {
public:
    double shown_frame(const objplayer& p) const override;
    int key_code() const override { return key::numpad0; }
    Vec2 corner() const override { return {1150, 495}; }
};

class objminabutton : public TouchButton {
public:
    double shown_frame(const objplayer& p) const override;
    std::string digit(const objplayer& p) const override;
    int key_code() const override { return key::numpad1; }
    Vec2 corner() const override { return {1150, 365}; }

protected:
    Vec2 digit_at() const override { return {1210, 400}; }
};

class objbarikadabutton : public TouchButton {
public:
    double shown_frame(const objplayer& p) const override;
    std::string digit(const objplayer& p) const override;
    int key_code() const override { return key::numpad2; }
    Vec2 corner() const override { return {1150, 235}; }

protected:
    Vec2 digit_at() const override { return {1210, 270}; }
};

class objconstructbutton : public TouchButton {
public:
    double shown_frame(const objplayer& p) const override;
    int key_code() const override { return key::numpad3; }
    Vec2 corner() const override { return {1150, 105}; }

protected:
    bool shown_for(const objplayer& p) const override;
};

class objsprintbutton : public TouchButton {
public:
    double shown_frame(const objplayer& p) const override;
    int key_code() const override { return key::numpad4; }
    Vec2 corner() const override { return {1020, 495}; }

protected:
    bool shown_for(const objplayer& p) const override;
    double art_alpha() const override { return 0.82; }
};

// The cooldown digit of a counter: none at 0 or below, else the larger of 1 and `count_from` minus the whole
// seconds (30 steps) counted.
std::string cooldown_digit(double counter, int count_from);

}  // namespace cinder
