// Keys, the primary pointer, touches and virtual keys, gathered between steps and read by the world in a
// step.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

// Key codes the game uses.
namespace key {
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, escape = 27, space = 32;
inline constexpr int left = 37, up = 38, right = 39, down = 40;
inline constexpr int numpad0 = 96, numpad1 = 97, numpad2 = 98, numpad3 = 99, numpad4 = 100;
}  // namespace key

inline constexpr int key_count = 256;
inline constexpr int interface_width = 1280, interface_height = 720;

struct VirtualKey {
    Box rect;  // in the 1280 by 720 interface layer
    int code = 0;
    int owner = 0;  // instance id whose destruction removes the key; 0 for none
};

class Input {
public:
    // Raw input, as it arrives (from SDL or from a script), in interface-layer coordinates.
    void key_down(int code);
    void key_up(int code);
    void mouse_move(double x, double y);
    void mouse_down(double x, double y);
    void mouse_up(double x, double y);
    void mouse_secondary(double x, double y);
    void touch_down(int64_t finger, double x, double y);
    void touch_move(int64_t finger, double x, double y);
    void touch_up(int64_t finger, double x, double y);
    void clear_held();  // after a modal dialog: nothing stays held, nothing is pending

    // Called by the world at the start of a step: folds what arrived into this step's state. A step sees at
    // most one press of a key or of the pointer; a release that came after that press waits for the next
    // step, so a press and a release between two steps (a quick tap, or a slow frame) hold for one step.
    void begin_step(uint64_t step);

    // This step's state.
    bool held(int code) const { return valid(code) && held_[code]; }
    bool pressed(int code) const { return valid(code) && pressed_[code]; }
    bool released(int code) const { return valid(code) && released_[code]; }
    Vec2 pointer() const { return pointer_; }  // interface coordinates; kept after a release
    bool pointer_down() const { return primary_down_; }
    bool pointer_pressed() const { return ptr_pressed_; }
    bool pointer_released() const { return ptr_released_; }
    bool pointer_secondary() const { return ptr_secondary_; }
    const std::vector<int>& held_keys() const { return held_list_; }
    const std::vector<int>& pressed_keys() const { return pressed_list_; }
    const std::vector<int>& released_keys() const { return released_list_; }
    size_t touch_count() const { return touches_.size(); }

    // Virtual keys: screen rectangles that count as a held key while a pressed pointer or any touch lies in
    // them.
    void add_virtual_key(const VirtualKey& k) { vkeys_.push_back(k); }
    void remove_virtual_keys_of(int owner);
    void clear_virtual_keys() { vkeys_.clear(); }
    const std::vector<VirtualKey>& virtual_keys() const { return vkeys_; }

private:
    // A press or a release of the pointer that no step has seen yet.
    struct PointerChange {
        bool press;
        Vec2 at;
        bool secondary;  // a touch's press that makes a double tap
    };

    static bool valid(int c) { return c >= 0 && c < key_count; }
    void primary_press(double x, double y, bool secondary);
    void primary_release(Vec2 at);
    bool in_virtual_key(const VirtualKey& k) const;

    std::array<bool, key_count> phys_{}, seen_down_{};
    std::array<uint8_t, key_count> unseen_{};  // presses and releases of a key that no step has seen yet
    std::array<bool, key_count> held_{}, pressed_{}, released_{}, prev_held_{};
    std::vector<int> held_list_, pressed_list_, released_list_;

    bool mouse_down_ = false;
    Vec2 mouse_{};
    std::map<int64_t, Vec2> touches_;
    std::vector<Vec2> taps_;  // touch-downs since the last step, so a quick tap on a virtual key still counts
    int64_t primary_finger_ = -1;  // -1 none, -2 the mouse
    Vec2 raw_pointer_{};           // where the pointer is now; pointer_ is where this step sees it
    std::vector<PointerChange> pointer_changes_;
    bool primary_down_ = false;
    Vec2 pointer_{};
    bool secondary_latch_ = false;
    bool ptr_pressed_ = false, ptr_released_ = false, ptr_secondary_ = false;
    uint64_t step_ = 0, last_tap_step_ = 0;
    Vec2 last_tap_{-1000, -1000};
    std::vector<VirtualKey> vkeys_;
};

}  // namespace cinder
