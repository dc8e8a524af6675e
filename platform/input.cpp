#include "platform/input.hpp"

#include <algorithm>

namespace cinder {

namespace {
constexpr uint64_t double_tap_steps = 9;  // 300 ms at 30 steps a second
constexpr double double_tap_distance = 20;
}  // namespace

// Presses and releases that no step has seen wait, at most this many of a key or of the pointer (two taps and
// the release of the one seen): a burst of taps in one slow frame plays out over the next steps, and the
// input never falls more than a few steps behind.
constexpr size_t most_unseen = 5;

namespace {
// One change more; beyond the bound (and one for the press the next step takes) a press and its release
// before the last change go, so what waits still alternates and ends as the input stands.
void count_change(uint8_t& unseen) {
    ++unseen;
    if (unseen > most_unseen + 1) unseen = static_cast<uint8_t>(unseen - 2);
}
template <class Change>
void keep_change(std::vector<Change>& changes, const Change& c) {
    changes.push_back(c);
    while (changes.size() > most_unseen + 1) changes.erase(changes.end() - 3, changes.end() - 1);
}
}  // namespace

void Input::key_down(int code) {
    if (!valid(code)) return;
    if (!phys_[code]) count_change(unseen_[code]);
    phys_[code] = true;
}

void Input::key_up(int code) {
    if (!valid(code)) return;
    if (phys_[code]) count_change(unseen_[code]);
    phys_[code] = false;
}

void Input::primary_press(double x, double y, bool secondary) {
    raw_pointer_ = {x, y};
    keep_change(pointer_changes_, {true, {x, y}, secondary});
}

void Input::primary_release(Vec2 at) {
    raw_pointer_ = at;
    primary_finger_ = -1;
    keep_change(pointer_changes_, {false, at, false});
}

void Input::mouse_move(double x, double y) {
    mouse_ = {x, y};
    if (primary_finger_ == -2 || primary_finger_ == -1) raw_pointer_ = mouse_;
}

void Input::mouse_down(double x, double y) {
    mouse_ = {x, y};
    mouse_down_ = true;
    taps_.push_back({x, y});
    if (primary_finger_ == -1) {
        primary_finger_ = -2;
        primary_press(x, y, false);
    }
}

void Input::mouse_up(double x, double y) {
    mouse_ = {x, y};
    mouse_down_ = false;
    if (primary_finger_ == -2) primary_release(mouse_);
}

void Input::mouse_secondary(double x, double y) {
    mouse_ = {x, y};
    if (primary_finger_ == -1 || primary_finger_ == -2) raw_pointer_ = mouse_;
    secondary_latch_ = true;
}

void Input::touch_down(int64_t finger, double x, double y) {
    touches_[finger] = {x, y};
    taps_.push_back({x, y});
    // Only a new touch takes the pointer; a second finger never takes over from a lifted first one.
    if (primary_finger_ == -1) {
        primary_finger_ = finger;
        const bool double_tap = step_ - last_tap_step_ <= double_tap_steps &&
                                point_distance(x, y, last_tap_.x, last_tap_.y) <= double_tap_distance;
        primary_press(x, y, double_tap);
        last_tap_step_ = step_;
        last_tap_ = {x, y};
    }
}

void Input::touch_move(int64_t finger, double x, double y) {
    auto it = touches_.find(finger);
    if (it == touches_.end()) return;
    it->second = {x, y};
    if (finger == primary_finger_) raw_pointer_ = {x, y};
}

void Input::touch_up(int64_t finger, double x, double y) {
    if (touches_.erase(finger) == 0) return;
    if (finger == primary_finger_) primary_release({x, y});
}

void Input::clear_held() {
    phys_.fill(false);
    seen_down_.fill(false);
    unseen_.fill(0);
    prev_held_.fill(false);
    held_.fill(false);
    touches_.clear();
    taps_.clear();
    mouse_down_ = false;
    primary_finger_ = -1;
    primary_down_ = false;
    pointer_changes_.clear();
    secondary_latch_ = false;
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
        // Presses and releases alternate: a release of a key seen down, then a press, and the step stops at
        // its press.
        bool press = false, release = false;
        uint8_t& unseen = unseen_[c];
        if (unseen > 0 && seen_down_[c]) {
            release = true;
            seen_down_[c] = false;
            --unseen;
        }
        if (unseen > 0 && !seen_down_[c]) {
            press = true;
            seen_down_[c] = true;
            --unseen;
        }
        if (unseen > most_unseen) unseen = static_cast<uint8_t>(unseen - 2);
        bool now = seen_down_[c] || virt[c];
        bool was = prev_held_[c];
        held_[c] = now;
        pressed_[c] = (now && !was) || press;
        released_[c] = (!now && was) || release;  // also a release and a new press between two steps
        prev_held_[c] = now;
        if (held_[c]) held_list_.push_back(c);
        if (pressed_[c]) pressed_list_.push_back(c);
        if (released_[c]) released_list_.push_back(c);
    }
    taps_.clear();
    // The pointer the same way: a release of the press seen, then a new press, and the rest waits.
    ptr_pressed_ = ptr_released_ = false;
    ptr_secondary_ = secondary_latch_;
    secondary_latch_ = false;
    size_t k = 0;
    const size_t n = pointer_changes_.size();
    if (k < n && !pointer_changes_[k].press) {
        ptr_released_ = true;
        primary_down_ = false;
        ++k;
    }
    if (k < n && pointer_changes_[k].press) {
        ptr_pressed_ = true;
        primary_down_ = true;
        ptr_secondary_ = ptr_secondary_ || pointer_changes_[k].secondary;
        ++k;
    }
    pointer_changes_.erase(pointer_changes_.begin(),
                           pointer_changes_.begin() + static_cast<std::ptrdiff_t>(k));
    // Beyond the bound a press and its release before the last change go, so the changes still alternate.
    if (pointer_changes_.size() > most_unseen)
        pointer_changes_.erase(pointer_changes_.end() - 3, pointer_changes_.end() - 1);
    // Held through a release still to come, the pointer is where it was lifted; otherwise where it is now.
    pointer_ = pointer_changes_.empty() ? raw_pointer_ : pointer_changes_.front().at;
}

}  // namespace cinder
