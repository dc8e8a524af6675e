/*
 * Gathers key, mouse and touch events as they arrive and turns them into one set of key states and
 * pointer flags per step. Handlers update the live state and set latches; begin_step merges the
 * latches with the live keys and the virtual keys, then clears them. One contact at a time owns
 * the pointer, recorded in primary_finger_, while others can still reach virtual keys. The
 * pointer's position and down state change at once, without waiting for a step.
 */
#include "platform/input.hpp"

#include <algorithm>

namespace cinder {

namespace {
constexpr uint64_t double_tap_steps = 9;  // 300 ms at 30 steps a second
constexpr double double_tap_distance = 20;
}  // namespace

void Input::key_down(int code) {
    if (!valid(code)) return;
    // A repeated down event for a key already held sets no latch, so it makes no second press.
    if (!phys_[code]) down_latch_[code] = true;
    phys_[code] = true;
}

void Input::key_up(int code) {
    if (!valid(code)) return;
    if (phys_[code]) up_latch_[code] = true;
    phys_[code] = false;
}

void Input::primary_press(double x, double y) {
    pointer_ = {x, y};
    primary_down_ = true;
    press_latch_ = true;
}

void Input::mouse_move(double x, double y) {
    mouse_ = {x, y};
    if (primary_finger_ == -2 || primary_finger_ == -1) pointer_ = mouse_;
}

void Input::mouse_down(double x, double y) {
    mouse_ = {x, y};
    mouse_down_ = true;
    taps_.push_back({x, y});
    if (primary_finger_ == -1) {
        primary_finger_ = -2;
        primary_press(x, y);
    }
}

void Input::mouse_up(double x, double y) {
    mouse_ = {x, y};
    mouse_down_ = false;
    if (primary_finger_ == -2) {
        pointer_ = mouse_;
        primary_down_ = false;
        primary_finger_ = -1;
        release_latch_ = true;
    }
}

void Input::mouse_secondary(double x, double y) {
    mouse_ = {x, y};
    if (primary_finger_ == -1 || primary_finger_ == -2) pointer_ = mouse_;
    secondary_latch_ = true;
}

void Input::touch_down(int64_t finger, double x, double y) {
    touches_[finger] = {x, y};
    taps_.push_back({x, y});
    // Only a new touch takes the pointer; a second finger never takes over from a lifted first one.
    if (primary_finger_ == -1) {
        primary_finger_ = finger;
        primary_press(x, y);
        // Counts a second tap at most 9 steps after the last: taps at steps 100 and 109 pair, 100
        // and 110 do not. last_tap_ starts far outside the layer so that a first tap, with both
        // step numbers near 0, pairs with nothing.
        if (step_ - last_tap_step_ <= double_tap_steps &&
            point_distance(x, y, last_tap_.x, last_tap_.y) <= double_tap_distance)
            secondary_latch_ = true;
        last_tap_step_ = step_;
        last_tap_ = {x, y};
    }
}

void Input::touch_move(int64_t finger, double x, double y) {
    auto it = touches_.find(finger);
    if (it == touches_.end()) return;
    it->second = {x, y};
    if (finger == primary_finger_) pointer_ = {x, y};
}

void Input::touch_up(int64_t finger, double x, double y) {
    // A finger dropped by clear_held is no longer listed, so its late lift makes no release.
    if (touches_.erase(finger) == 0) return;
    if (finger == primary_finger_) {
        pointer_ = {x, y};
        primary_down_ = false;
        primary_finger_ = -1;
        release_latch_ = true;
    }
}

void Input::clear_held() {
    phys_.fill(false);
    down_latch_.fill(false);
    up_latch_.fill(false);
    // With the previous state cleared too, the next step sees no change from held to not held and
    // reports no release.
    prev_held_.fill(false);
    held_.fill(false);
    touches_.clear();
    taps_.clear();
    mouse_down_ = false;
    primary_finger_ = -1;
    primary_down_ = false;
    press_latch_ = release_latch_ = secondary_latch_ = false;
}

namespace {
// A key's rectangle takes its left and top edges, not its right and bottom ones, so keys side by side never
// share a pixel.
bool key_rect_contains(const Box& r, Vec2 p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

bool Input::in_virtual_key(const VirtualKey& k) const {
    if (mouse_down_ && key_rect_contains(k.rect, mouse_)) return true;
    for (const auto& [id, p] : touches_)
        if (key_rect_contains(k.rect, p)) return true;
    for (const auto& p : taps_)
        if (key_rect_contains(k.rect, p)) return true;
    return false;
}

void Input::remove_virtual_keys_of(int owner) {
    std::erase_if(vkeys_, [owner](const VirtualKey& k) { return k.owner == owner; });
}

void Input::begin_step(uint64_t step) {
    step_ = step;
    std::array<bool, key_count> virt{};
    for (const auto& k : vkeys_)
        if (valid(k.code) && in_virtual_key(k)) virt[k.code] = true;
    held_list_.clear();
    pressed_list_.clear();
    released_list_.clear();
    for (int c = 0; c < key_count; ++c) {
        bool now = phys_[c] || virt[c];
        bool was = prev_held_[c];
        held_[c] = now;
        // A key tapped wholly between two steps has now and was both false; the latches still
        // report it pressed and released in this step, with held false.
        pressed_[c] = (now && !was) || down_latch_[c];
        released_[c] = (!now && was) || up_latch_[c];  // also a release and a new press between two steps
        prev_held_[c] = now;
        if (held_[c]) held_list_.push_back(c);
        if (pressed_[c]) pressed_list_.push_back(c);
        if (released_[c]) released_list_.push_back(c);
    }
    down_latch_.fill(false);
    up_latch_.fill(false);
    // Must follow the virtual-key pass above, which reads the taps. A quick tap thus holds its key
    // for one step, and the next step reports the release.
    taps_.clear();
    ptr_pressed_ = press_latch_;
    ptr_released_ = release_latch_;
    ptr_secondary_ = secondary_latch_;
    press_latch_ = release_latch_ = secondary_latch_ = false;
}

}  // namespace cinder
