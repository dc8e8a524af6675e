// The cost of one full step in a crowded room: moving instances of four types with collision handlers between
// them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/assets.hpp"
#include "platform/random.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

Sprite crowd_sprite() {
    Sprite s;
    s.name = "bench_crowd";
    s.width = s.height = 24;
    // Centres the mask on the instance's position, 12 to each side.
    s.origin_x = s.origin_y = 12;
    s.shape = Shape::box(0, 0, 24, 24);
    return s;
}
const Sprite crowd_mask = crowd_sprite();
// The room grows with the crowd, so the density (and the number of touching pairs per instance) stays the
// same.
double room_size = 4000;

template <int N>
struct Walker : Instance {
    double hits = 0;
    void create() override {
        mask_index = &crowd_mask;
        visible = false;
        // The four types move at speeds 1 to 4, so pairs keep forming and parting during the run.
        speed = 1 + N;
        direction = random(360);
    }
    void step() override {
        // Directions are in degrees. Past a side wall the horizontal part is mirrored, 30 becoming
        // 150; past the top or bottom the vertical part is, 30 becoming 330.
        if (x < 0 || x > room_size) direction = 180 - direction;
        if (y < 0 || y > room_size) direction = 360 - direction;
    }
    template <class U>
    void bump(U&) {
        hits += 1;
    }
};
using WalkerA = Walker<0>;
using WalkerB = Walker<1>;
using WalkerC = Walker<2>;
using WalkerD = Walker<3>;
// The handlers form a ring, A to B, B to C, C to D and D to A, with A also meeting its own type.
// Each mixed pair is declared from one side only.
const Registrar<WalkerA> reg_a("bench_walker_a", [](TypeBuilder<WalkerA>& t) {
    t.collide<WalkerB>(&WalkerA::bump<WalkerB>).collide<WalkerA>(&WalkerA::bump<WalkerA>);
});
const Registrar<WalkerB> reg_b("bench_walker_b",
                               [](TypeBuilder<WalkerB>& t) { t.collide<WalkerC>(&WalkerB::bump<WalkerC>); });
const Registrar<WalkerC> reg_c("bench_walker_c",
                               [](TypeBuilder<WalkerC>& t) { t.collide<WalkerD>(&WalkerC::bump<WalkerD>); });
const Registrar<WalkerD> reg_d("bench_walker_d",
                               [](TypeBuilder<WalkerD>& t) { t.collide<WalkerA>(&WalkerD::bump<WalkerA>); });

void crowded_step(benchmark::State& state) {
    const int n = int(state.range(0));
    // Gives each walker 90 by 90 of floor: 2000 walkers make a side of about 4025. Set before any
    // walker steps, since their turning at the edges reads it.
    room_size = std::sqrt(n) * 90.0;
    World w;
    set_world(&w);
    auto data = std::make_shared<RoomData>();
    data->width = data->height = int(room_size);
    w.add_room({"crowd", data, nullptr});
    w.start_room("crowd");
    random_seed(7);
    for (int k = 0; k < n; ++k) {
        double x = random(room_size), y = random(room_size);
        // Deals the types out in turn, so 2000 walkers are 500 of each.
        switch (k % 4) {
            case 0:
                instance_create<WalkerA>(x, y);
                break;
            case 1:
                instance_create<WalkerB>(x, y);
                break;
            case 2:
                instance_create<WalkerC>(x, y);
                break;
            default:
                instance_create<WalkerD>(x, y);
                break;
        }
    }
    // Nothing is put back between iterations; the crowd walks on from where the last step left it.
    for (auto _ : state) w.step();
    state.counters["instances"] = n;
    // Clears the current world before w is destroyed at the end of the function.
    set_world(nullptr);
}
BENCHMARK(crowded_step)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main for the benchmark program; a second one linked in would clash. The other benchmark
// sources only register their cases during static initialisation.
BENCHMARK_MAIN();
