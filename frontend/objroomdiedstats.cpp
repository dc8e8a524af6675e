// The last-round statistics screen of the five end-of-round rooms: the round's figures and its play time.
#include "frontend/statspanel.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

StatsRows last_round_stats_rows(const GameState& g) {
    return {{
        {"score (kills)", whole_text(g.lasttotalkills)},
        {"gold acquired", whole_text(g.lastgoldacquired)},
        {"pauses", whole_text(g.lastpauses)},
        {"sprints", whole_text(g.lastsprints)},
        {"landmine kills", whole_text(g.lastlandminekills)},
        {"barricades builded", whole_text(g.lastbarricades)},
        {"barricades destroyed", whole_text(g.lastbarricadesdestroyed)},
        {"wave reached", whole_text(g.lastwavessurvived)},
        {"last round time played", time_text(g.lasth, g.lastm, g.lasts)},
    }};
}

class objroomdiedstats : public Instance {
public:
    void create() override { sound_play("so_shopopen"); }

    // Before the drawing, so a negative count is never shown.
    void end_step() override {
        GameState& g = gs();
        if (g.lastbarricades < 0) g.lastbarricades = 0;
        if (g.lastbarricadesdestroyed < 0) g.lastbarricadesdestroyed = 0;
    }

    void draw() override {
        const GameState& g = gs();
        draw_stats_panel("last round Statistics", last_round_stats_rows(g));
    }
};

namespace {
// The statistics panel's frame and bands.
const Registrar<objroomdiedstats> registered("objroomdiedstats", [](TypeBuilder<objroomdiedstats>& t) {
    t.preloads("bigborder", "blackbox");
});
}  // namespace

}  // namespace cinder
