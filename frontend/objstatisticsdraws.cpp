// The lifetime statistics screen: the saved figures and the total play time; while it is open the play
// clock ticks at every second.
#include "frontend/objcasovac.hpp"
#include "frontend/statspanel.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

StatsRows lifetime_stats_rows(const GameState& g) {
    return {{
        {"total kills", whole_text(g.totalkills)},
        {"total starts", whole_text(g.totalstarts)},
        {"total deaths", whole_text(g.totaldeaths)},
        {"total give ups", whole_text(g.totalgiveups)},
        {"total landmine kills", whole_text(g.landminekills)},
        {"total barricades builded", whole_text(g.barricades)},
        {"total barricades destroyed", whole_text(g.barricadesdestroyed)},
        {"highest wave reached", whole_text(g.wavessurvived)},
        {"Total time played", time_text(g.h, g.m, g.s)},
    }};
}

class objstatisticsdraws : public Instance {
public:
    void create() override { sound_play("so_shopopen"); }

    // Before the drawing, so a negative count is never shown; the repaired values are what the next save
    // writes.
    void end_step() override {
        GameState& g = gs();
        if (g.barricades < 0) g.barricades = 0;
        if (g.barricadesdestroyed < 0) g.barricadesdestroyed = 0;
        each<objcasovac>([](objcasovac& c) { c.tikej = 1; });
    }

    void draw() override {
        const GameState& g = gs();
        draw_stats_panel("Statistics", lifetime_stats_rows(g));
    }
};

namespace {
// The statistics panel's frame and bands.
const Registrar<objstatisticsdraws> registered("objstatisticsdraws", [](TypeBuilder<objstatisticsdraws>& t) {
    t.preloads("bigborder", "blackbox");
});
}  // namespace

}  // namespace cinder
