// The step in its fixed order, the drawing, and the sweep of destroyed instances.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/draw.hpp"
#include "platform/http.hpp"
#include "platform/room_draw.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

namespace cinder {

// Advances the game by one step and draws it. step() runs its phases in a fixed order, from
// arrived events and input through motion and collisions to animation and views. Handlers may
// destroy instances or ask for another room, so the phases test alive_ before using an instance
// and stop_phase() after running handlers. Dead instances stay in the lists until sweep(), which
// step() and draw() call last, after any pending room change, so loops over those lists keep valid
// pointers.
template <class F>
void World::for_each_live(uint32_t bit, F&& f) {
    // The count is fixed before the first handler, so instances appended during the pass wait for
    // the next one. Indexing also survives order_ reallocating as it grows, where an iterator
    // would not.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k];
        if (!i->alive_ || !(i->info_->handles & bit)) continue;
        f(*i);
        if (stop_phase()) return;
    }
}

// Only queued here; handlers see it when phase_async next empties the inbox.
void World::post_http_reply(const HttpReply& r) { http_inbox_.push_back(r); }
void World::post_social(const SocialEvent& e) { social_inbox_.push_back(e); }

void World::phase_async() {
    if (poll_services) poll_services(*this);
    // Events not yet handed out when a handler changes the room wait for the new room's next step.
    auto replies = std::move(http_inbox_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Replies posted
    // by the handlers below collect in it for the next step.
    http_inbox_.clear();
    for (size_t k = 0; k < replies.size(); ++k) {
        for_each_live(ev_async_http, [&](Instance& i) { i.async_http(replies[k]); });
        if (stop_phase()) {
            // If the first of three replies changes the room, the second and third go back ahead
            // of any posted meanwhile. The first is not handed out again. The social inbox has not
            // been touched yet and waits as it is.
            http_inbox_.insert(http_inbox_.begin(), replies.begin() + k + 1, replies.end());
            return;
        }
    }
    auto social = std::move(social_inbox_);
    social_inbox_.clear();
    for (size_t k = 0; k < social.size(); ++k) {
        for_each_live(ev_async_social, [&](Instance& i) { i.async_social(social[k]); });
        if (stop_phase()) {
            social_inbox_.insert(social_inbox_.begin(), social.begin() + k + 1, social.end());
            return;
        }
    }
}

void World::phase_alarms() {
    for_each_live(ev_alarm, [&](Instance& i) {
        // Every alarm counts down first, so one set by another alarm's handler waits at least a step.
        bool due[alarm_count] = {};
        for (int a = 0; a < alarm_count; ++a) {
            if (i.alarm[a] < 0) continue;
            // An alarm set to 2 drops to 1 in one step and fires in the next; one set to 0 or 1
            // fires at its first countdown, and a negative one is off.
            if (i.alarm[a] > 0) --i.alarm[a];
            if (i.alarm[a] == 0) {
                // Switched off before the handler runs, so the handler can set the same alarm
                // again without losing the new value.
                i.alarm[a] = -1;
                due[a] = true;
            }
        }
        // An earlier alarm's handler may have destroyed the instance, which then gets no further
        // alarms.
        for (int a = 0; a < alarm_count && i.alive_; ++a) {
            if (!due[a]) continue;
            i.alarm_event(a);
            // Leaves only this instance's lambda; for_each_live then makes the same test and ends
            // the pass.
            if (stop_phase()) return;
        }
    });
}

void World::phase_keys() {
    const auto& held = input_.held_keys();
    const auto& pressed = input_.pressed_keys();
    const auto& released = input_.released_keys();
    if (!held.empty())
        for_each_live(ev_key_held, [&](Instance& i) {
            for (int k : held) {
                // Tested before each key, since the handler for the previous key may have
                // destroyed the instance or stopped the phase.
                if (!i.alive_ || stop_phase()) return;
                i.key_held(k);
            }
        });
    if (stop_phase()) return;
    if (!pressed.empty())
        for_each_live(ev_key_pressed, [&](Instance& i) {
            for (int k : pressed) {
                if (!i.alive_ || stop_phase()) return;
                i.key_pressed(k);
            }
        });
    if (stop_phase()) return;
    if (!released.empty())
        for_each_live(ev_key_released, [&](Instance& i) {
            for (int k : released) {
                if (!i.alive_ || stop_phase()) return;
                i.key_released(k);
            }
        });
}

void World::phase_pointer() {
    // One position serves both passes, so a handler that moves the view cannot make an instance
    // leave and enter by different points.
    const Vec2 p = pointer_room();
    // Every leave, then every enter, before the presses: a touch that lands on a button enters it before it
    // presses it, and moving from one button to another leaves the first before entering the second.
    for_each_live(ev_pointer_any, [&](Instance& i) {
        if (!i.pointer_inside_ || shape_contains(i.shape(), p)) return;
        // The flag is updated before the handler and even when the type has no leave handler, so
        // the next enter is still recognised.
        i.pointer_inside_ = false;
        if (i.info_->handles & ev_pointer_leave) i.pointer_leave();
    });
    if (stop_phase()) return;
    for_each_live(ev_pointer_any, [&](Instance& i) {
        if (i.pointer_inside_ || !shape_contains(i.shape(), p)) return;
        i.pointer_inside_ = true;
        if (i.info_->handles & ev_pointer_enter) i.pointer_enter();
    });
    if (stop_phase()) return;
    if (input_.pointer_down())
        for_each_live(ev_pointer_held_on, [&](Instance& i) {
            // Worked out afresh for each instance, so a view moved by an earlier handler counts at
            // once.
            if (shape_contains(i.shape(), pointer_room())) i.pointer_held_on();
        });
    if (stop_phase()) return;
    if (input_.pointer_pressed()) {
        // A new press belongs to this room, so its release will count here.
        pressed_in_earlier_room_ = false;
        for_each_live(ev_pointer_pressed_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_pressed_on();
        });
        if (stop_phase()) return;
        for_each_live(ev_global_pressed, [&](Instance& i) { i.global_pointer_pressed(); });
        if (stop_phase()) return;
    }
    if (input_.pointer_secondary()) {
        for_each_live(ev_pointer_secondary_on, [&](Instance& i) {
            if (shape_contains(i.shape(), pointer_room())) i.pointer_secondary_on();
        });
        if (stop_phase()) return;
    }
    if (input_.pointer_released()) {
        // A finger held through a room change (the thumb on the joystick as the tutorial ends) lifts onto
        // whatever the new screen has there: it releases nothing on that screen's buttons.
        const bool carried_over = pressed_in_earlier_room_;
        // The mark covers a single release; the global release handlers below run even for a
        // carried-over one.
        pressed_in_earlier_room_ = false;
        if (!carried_over)
            for_each_live(ev_pointer_released_on, [&](Instance& i) {
                if (shape_contains(i.shape(), pointer_room())) i.pointer_released_on();
            });
        if (stop_phase()) return;
        for_each_live(ev_global_released, [&](Instance& i) { i.global_pointer_released(); });
    }
}

void World::phase_motion() {
    // No handler runs in this loop, so order_ cannot change under it and a plain iteration is
    // enough.
    for (Instance* i : order_) {
        if (!i->alive_ || i->speed == 0) continue;
        i->x += i->speed * dcos(i->direction);
        // The sine is subtracted because y grows downwards: a positive sine moves the instance up.
        i->y -= i->speed * dsin(i->direction);
    }
}

void World::phase_outside() {
    const Box room{0, 0, room_w_, room_h_};
    for_each_live(ev_outside_room, [&](Instance& i) {
        const Box b = i.bbox();
        // Only a box wholly past an edge is outside: in a room 640 wide, a left side at 640 is
        // still in and 641 is out.
        if (b.right < room.left || b.left > room.right || b.bottom < room.top || b.top > room.bottom)
            i.outside_room();
    });
}

namespace {
// A type whose partners have at most this many instances in all tests their boxes directly, without the grid.
constexpr size_t direct_partners = 32;

// Asks for a partner's life, place and shape ahead of its test: a crowd's partners lie all over memory.
void prefetch(const Instance* i) {
    const char* p = reinterpret_cast<const char*>(i);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
    __builtin_prefetch(p + 192);
}
}  // namespace

void World::phase_collisions() {
    // The instances in the phase, numbered in creation order: a pair's partner goes by its number.
    CollisionScratch& c = collision_;
    c.inst.clear();
    c.box.clear();
    c.type.clear();
    for (Instance* i : order_) {
        if (!i->alive_ || !i->info_->in_collisions) continue;
        c.inst.push_back(i);
        c.box.push_back(i->bbox());
        c.type.push_back(i->type_);
    }
    if (c.inst.empty()) return;
    // Each type's numbers, in creation order.
    const size_t types_n = static_cast<size_t>(types().size());
    c.type_start.assign(types_n + 1, 0);
    for (int t : c.type) ++c.type_start[static_cast<size_t>(t) + 1];
    for (size_t t = 1; t <= types_n; ++t) c.type_start[t] += c.type_start[t - 1];
    c.by_type.resize(c.inst.size());
    c.fill.assign(c.type_start.begin(), c.type_start.end() - 1);
    for (uint32_t r = 0; r < c.inst.size(); ++r) c.by_type[c.fill[static_cast<size_t>(c.type[r])]++] = r;
    auto count_of = [&](int t) { return size_t(c.type_start[size_t(t) + 1] - c.type_start[size_t(t)]); };
    // A type with many partners searches the grid, which holds only the types such a type has for partners.
    c.searches.assign(types_n, 0);
    c.in_grid.assign(types_n, 0);
    for (size_t t = 0; t < types_n; ++t) {
        if (count_of(int(t)) == 0) continue;
        const TypeInfo& info = types().info(int(t));
        if (info.collisions.empty()) continue;
        size_t partners = 0;
        for (int d : info.partner_defs) partners += count_of(info.collisions[size_t(d)].partner);
        if (partners <= direct_partners) continue;
        c.searches[t] = 1;
        for (int d : info.partner_defs) c.in_grid[size_t(info.collisions[size_t(d)].partner)] = 1;
    }
    grid_.clear();
    for (uint32_t r = 0; r < c.inst.size(); ++r)
        if (c.in_grid[size_t(c.type[r])]) grid_.insert(c.inst[r], c.box[r], static_cast<int>(r));
    const size_t n = order_.size();
    uint32_t next = 0;
    for (size_t k = 0; k < n; ++k) {
        Instance* self = order_[k];
        uint32_t self_rank = UINT32_MAX;
        if (next < c.inst.size() && c.inst[next] == self) self_rank = next++;
        // The next instance's own data is asked for while this one's pairs run.
        if (next < c.inst.size()) prefetch(c.inst[next]);
        if (!self->alive_ || self->info_->collisions.empty()) continue;
        // The instance's partners; its handlers then run pair by pair in the order the type declared them,
        // each over its partners in creation order: a pair is the handler's index above its partner's number,
        // so one sort of numbers orders them.
        const TypeInfo& info = *self->info_;
        const std::vector<CollisionDef>& defs = info.collisions;
        const std::vector<int>& first = info.partner_first;
        const Box area = self->bbox();
        touching_.clear();
        if (static_cast<size_t>(self->type_) < types_n && c.searches[static_cast<size_t>(self->type_)]) {
            grid_.visit(area, [&](uint32_t, int rank) {
                const int type = c.type[static_cast<size_t>(rank)];
                if (static_cast<uint32_t>(rank) == self_rank || static_cast<size_t>(type) + 1 >= first.size())
                    return;
                if (first[type] == first[type + 1]) return;
                prefetch(c.inst[static_cast<size_t>(rank)]);
                for (int d = first[type]; d < first[type + 1]; ++d)
                    touching_.push_back(uint64_t(info.partner_defs[d]) << 32 | static_cast<uint32_t>(rank));
            });
        } else {
            for (int d : info.partner_defs) {
                const size_t p = static_cast<size_t>(defs[size_t(d)].partner);
                if (p >= types_n) continue;
                for (int at = c.type_start[p]; at < c.type_start[p + 1]; ++at) {
                    const uint32_t rank = c.by_type[size_t(at)];
                    if (rank != self_rank && c.box[rank].overlaps(area)) {
                        prefetch(c.inst[rank]);
                        touching_.push_back(uint64_t(d) << 32 | rank);
                    }
                }
            }
        }
        if (touching_.empty()) continue;
        std::sort(touching_.begin(), touching_.end());
        for (const uint64_t pair : touching_) {
            if (!self->alive_) break;
            Instance* other = c.inst[static_cast<uint32_t>(pair)];
            if (!other->alive_) continue;
            if (!shapes_overlap(self->shape(), other->shape())) continue;
            defs[pair >> 32].handler(*self, *other);
            if (stop_phase()) return;
        }
    }
}

void World::phase_animation() {
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k];
        if (!i->alive_ || !i->sprite_index || i->image_speed == 0) continue;
        const double frames = i->frame_count();
        i->image_index += i->image_speed;
        bool ended = false;
        // Tolerant, so that 0.3 added ten times ends a 3-frame pass in the tenth step, not the eleventh.
        if (i->image_index >= frames - real_epsilon) {
            // Whole passes are taken off: 6.5 in a 5-frame sprite becomes 1.5. An index just short
            // of the end, accepted by the tolerance, would come out slightly negative, so it is
            // held at 0.
            i->image_index =
                std::max(0.0, i->image_index - frames * std::floor((i->image_index + real_epsilon) / frames));
            ended = true;
        } else if (i->image_index < 0) {
            // Playing backwards wraps to the end: -0.5 with 4 frames becomes 3.5.
            i->image_index = std::fmod(i->image_index, frames) + frames;
            // An exact multiple such as -4 with 4 frames gives 4, which is past the last frame, so
            // it becomes 0.
            if (i->image_index >= frames) i->image_index = 0;
            ended = true;
        }
        if (ended && (i->info_->handles & ev_animation_end)) {
            i->animation_end();
            if (stop_phase()) return;
        }
    }
}

void World::phase_views() {
    for (View& v : views_) {
        if (v.follow.empty()) continue;
        TypeInfo* t = types().find(v.follow);
        if (!t) continue;
        Instance* f = first(t->id);
        if (!f) continue;
        follow_view(v, f->x, f->y, room_w_, room_h_);
    }
}

void World::step() {
    if (game_ended_) return;
    ++steps_;
    input_.begin_step(steps_);
    // Recorded before any phase runs, so xprevious and yprevious hold the position at the start of
    // the step for all its handlers.
    for (Instance* i : order_) {
        i->xprevious = i->x;
        i->yprevious = i->y;
    }
    solids_indexed_ = false;
    // A lambda, so that an early return skips only the remaining phases; the room change, the
    // sweep and after_step still follow.
    auto run = [&]() {
        phase_async();
        if (stop_phase()) return;
        phase_alarms();
        if (stop_phase()) return;
        phase_keys();
        if (stop_phase()) return;
        phase_pointer();
        if (stop_phase()) return;
        for_each_live(ev_step, [](Instance& i) { i.step(); });
        if (stop_phase()) return;
        phase_motion();
        // Motion has just changed positions, so the handlers that follow must not query the old
        // index.
        solids_indexed_ = false;
        phase_outside();
        if (stop_phase()) return;
        phase_collisions();
        if (stop_phase()) return;
        for_each_live(ev_end_step, [](Instance& i) { i.end_step(); });
        if (stop_phase()) return;
        phase_animation();
        if (stop_phase()) return;
        // Runs last, so the views follow where the instances ended the step.
        phase_views();
    };
    run();
    if (pending_room_) apply_room_change();
    sweep();
    if (after_step) after_step();
}

void World::draw() {
    if (game_ended_) return;
    const Vec2 corner = view_corner();
    Canvas& c = canvas();
    c.set_view_offset(corner.x, corner.y);
    const RoomDef* def = room_def(room_);
    const RoomData* data = def ? def->data.get() : nullptr;
    // The ground comes from its layer where it can, which covers the view: then the clear fills nothing.
    if (!ground_) ground_ = std::make_unique<GroundLayer>();
    const bool layered = data && ground_->usable(*data, corner.x, corner.y);
    c.clear(data ? data->background_bgr : 0, layered);
    if (layered)
        ground_->draw(*data, corner.x, corner.y, interface_width, interface_height);
    else if (data)
        draw_tile_layers(*data, corner.x, corner.y, interface_width, interface_height);
    scratch_.clear();
    for (Instance* i : order_)
        if (i->alive_ && i->visible) scratch_.push_back(i);
    std::stable_sort(scratch_.begin(), scratch_.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    // Drawn from a list of its own: a draw handler may run queries that use the scratch list.
    draw_list_.swap(scratch_);
    for (Instance* i : draw_list_) {
        if (!i->alive_ || !i->visible) continue;
        i->draw();
        if (stop_phase()) break;
    }
    c.flush();
    if (pending_room_) apply_room_change();
    sweep();
}

void World::sweep() {
    // Spares walking the lists when nothing has died. It must not run inside a loop over order_,
    // since it erases from it.
    if (!any_dead_) return;
    any_dead_ = false;
    solids_indexed_ = false;  // the index must not outlive the instances it points at
    std::erase_if(order_, [](Instance* i) { return !i->alive_; });
    for (auto& list : by_type_) std::erase_if(list, [](Instance* i) { return !i->alive_; });
    // The owners are erased last: freeing the instances first would leave the two predicates above
    // reading freed memory.
    std::erase_if(owned_, [](const std::unique_ptr<Instance>& i) { return !i->alive_; });
}

}  // namespace cinder
