// The collision phase with many partner types, and crowds that chase around solid obstacles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>

#include "platform/assets.hpp"
#include "platform/random.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

Sprite box_sprite(const char* name, double size) {
    Sprite s;
    s.name = name;
    s.width = s.height = int(size);
    // The origin sits at the middle of the box, so an instance's x and y are the centre of its
    // mask: a body of 24 reaches 12 to each side.
    s.origin_x = s.origin_y = size / 2;
    s.shape = Shape::box(0, 0, size, size);
    return s;
}
// The instances hold pointers to these two masks, so the masks live at namespace scope and outlast
// every World built in a benchmark.
const Sprite body_mask = box_sprite("bench_body", 24);
const Sprite wall_mask = box_sprite("bench_wall", 96);

// Leaves the current world pointing at the caller's local World, so a caller must end with
// set_world(nullptr) before that World goes out of scope. Fractions of the size are cut off for
// the room.
void open_room(World& w, double width, double height) {
    set_world(&w);
    auto data = std::make_shared<RoomData>();
    data->width = int(width);
    data->height = int(height);
    w.add_room({"bench", data, nullptr});
    w.start_room("bench");
}

// ---- One owner type against many partner types -----------------------------------------------------------

template <int N>
struct Partner : Instance {
    void create() override {
        mask_index = &body_mask;
        visible = false;
    }
};

struct Owner : Instance {
    double hits = 0;
    void create() override {
        mask_index = &body_mask;
        visible = false;
    }
    // A template, so each partner type gets a handler of its own. The body is one addition, which
    // leaves the timing to the collision phase around it.
    template <class U>
    void touch(U&) {
        hits += 1;
    }
};
// The same owner with one partner type, for the same touches.
struct SingleOwner : Owner {};

constexpr int partner_types = 24;
template <int... K>
void register_partners(TypeBuilder<Owner>& t, std::integer_sequence<int, K...>) {
    (t.collide<Partner<K>>(&Owner::touch<Partner<K>>), ...);
}
template <int... K>
void register_partner_types(std::integer_sequence<int, K...>) {
    // The comma with true keeps the && fold going through every K, so names bench_partner_0 to
    // bench_partner_23 are all registered. The static makes a second call do nothing.
    static const bool done =
        ((Registrar<Partner<K>>(("bench_partner_" + std::to_string(K)).c_str()), true) && ...);
    (void)done;
}
// Objects at namespace scope in one source file are initialised from top to bottom, so the partner
// types are registered before the owners whose handlers name them. Keep this order.
const bool partners_registered = [] {
    register_partner_types(std::make_integer_sequence<int, partner_types>{});
    return true;
}();
const Registrar<Owner> reg_owner("bench_owner", [](TypeBuilder<Owner>& t) {
    register_partners(t, std::make_integer_sequence<int, partner_types>{});
});
const Registrar<SingleOwner> reg_single("bench_single_owner", [](TypeBuilder<SingleOwner>& t) {
    t.collide<Partner<0>>(&SingleOwner::touch<Partner<0>>);
});

// Turns a run-time number into a compile-time type: with kind 5 only the Partner<5> branch creates
// anything. A kind outside the sequence creates nothing.
template <int... K>
void create_partner(int kind, double x, double y, std::integer_sequence<int, K...>) {
    ((kind == K ? (void)instance_create<Partner<K>>(x, y) : (void)0), ...);
}

// 300 owners among 300 partners; `spread` says over how many partner types the partners are shared.
void partner_types_case(benchmark::State& state, bool many) {
    constexpr int owners = 300, partners = 300;
    const double size = std::sqrt(owners + partners) * 60.0;
    World w;
    open_room(w, size, size);
    random_seed(11);
    for (int k = 0; k < owners; ++k) {
        const double ox = random(size);
        const double oy = random(size);
        if (many)
            instance_create<Owner>(ox, oy);
        else
            instance_create<SingleOwner>(ox, oy);
    }
    for (int k = 0; k < partners; ++k) {
        const double px = random(size);
        const double py = random(size);
        create_partner(many ? k % partner_types : 0, px, py,
                       std::make_integer_sequence<int, partner_types>{});
    }
    for (auto _ : state) w.step();
    state.counters["partner_types"] = many ? partner_types : 1;
    set_world(nullptr);
}
void collisions_24_partner_types(benchmark::State& state) { partner_types_case(state, true); }
void collisions_1_partner_type(benchmark::State& state) { partner_types_case(state, false); }
BENCHMARK(collisions_24_partner_types)->Unit(benchmark::kMicrosecond);
BENCHMARK(collisions_1_partner_type)->Unit(benchmark::kMicrosecond);

// ---- Chasers around solid obstacles ---------------------------------------------------------------------

constexpr double chase_step = 2;
// Shared by all the chasers and read on each step; set it before the world first steps.
double target_x = 0, target_y = 0;

struct Wall : Instance {
    void create() override {
        mask_index = &wall_mask;
        visible = false;
        solid = true;
    }
};
const Registrar<Wall> reg_wall("bench_wall");

struct Chaser : Instance {
    void create() override {
        mask_index = &body_mask;
        visible = false;
    }
    void step() override {
        // The avoiding move comes first; the contact move then goes by whatever direction holds
        // after it.
        world().step_avoiding(*this, target_x, target_y, chase_step);
        world().move_contact_solid(*this, direction, 1);
    }
};
const Registrar<Chaser> reg_chaser("bench_chaser");

// A wave room's size with its scattered obstacles (the second argument); the chasers start all over it and
// close on its middle.
void chasers(benchmark::State& state) {
    const int n = int(state.range(0)), walls = int(state.range(1));
    constexpr double width = 2560, height = 1440;
    World w;
    open_room(w, width, height);
    random_seed(5);
    for (int k = 0; k < walls; ++k) {
        const double wx = random(width - 256);
        const double wy = random(height - 256);
        instance_create<Wall>(128 + wx, 128 + wy);
    }
    target_x = width / 2;
    target_y = height / 2;
    for (int k = 0; k < n; ++k) {
        double x = random(width), y = random(height);
        Instance* c = instance_create<Chaser>(x, y);
        if (!w.place_free_of_solids(*c, x, y)) c->destroy_self();
    }
    for (auto _ : state) {
        // Steps from the same start each time, so the crowd never piles up on the target.
        state.PauseTiming();
        int k = 0;
        for (Instance* i : w.instances())
            if (i->type() == type_id<Chaser>()) {
                i->x = i->xstart;
                i->y = i->ystart;
                ++k;
            }
        state.ResumeTiming();
        for (int s = 0; s < 10; ++s) w.step();
    }
    state.counters["chasers"] = w.count(type_id<Chaser>());
    state.counters["per_step_us"] =
        benchmark::Counter(10, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    set_world(nullptr);
}
// 40 obstacles, as a wave map has; then twice as many, which must not double the step.
BENCHMARK(chasers)
    ->Args({300, 40})
    ->Args({800, 40})
    ->Args({1800, 40})
    ->Args({300, 80})
    ->Unit(benchmark::kMillisecond);

}  // namespace
