// The barricade: the zombie's bite rhythm on it, its ten hit points and the destroyed counters; the shield it
// makes against bites; the spots that refuse it, with the statistics and the refund; its push-apart.
#include "defences/objbarikada.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "defences/objmina.hpp"
#include "effects/objdirtsplash.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/assets.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

void field(Harness& h) {
    h.blank_room("barricadefield");
    gs().heawen = 0;
    gs().effectsq = 0;
    gs().vlna = 1;
    gs().dialog = 550;
}

TEST(Barricade, AZombieBitesOffOnePointEveryTwentyThreeStepsPausedOrNot) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    auto* b = instance_create<objbarikada90>(400, 300);
    // On the barricade's very point the zombie's push-off moves it on neither axis, so it stays in contact;
    // with no player in the room it does not walk.
    auto* z = instance_create<objzombie>(400, 300);
    h.sounds();
    h.step();
    EXPECT_EQ(b->zivot, 9);
    EXPECT_EQ(z->chodim, 0);
    EXPECT_EQ(z->zranimbarikadu, 0);
    h.step(22);
    EXPECT_EQ(b->zivot, 9);
    gs().heawen = 1;  // the wear goes on through a pause
    h.step();
    EXPECT_EQ(b->zivot, 8);
    h.step(23 * 7);
    EXPECT_EQ(b->zivot, 1);
    gs().heawen = 0;
    h.step(23);
    EXPECT_EQ(b->zivot, 0);
    EXPECT_TRUE(b->alive());  // it stands, and shields, until its next step
    EXPECT_EQ(gs().barricadesdestroyed, 0);
    h.step();
    EXPECT_EQ(count<objbarikada90>(), 0);
    EXPECT_EQ(gs().barricadesdestroyed, 1);
    EXPECT_EQ(gs().lastbarricadesdestroyed, 1);
    const auto s = h.sounds();
    EXPECT_EQ(times_played(s, "so_cratebash1") + times_played(s, "so_cratebash2") +
                  times_played(s, "so_cratebash3"),
              10);
    EXPECT_EQ(times_played(s, "so_cratedeath"), 1);
}

TEST(Barricade, NoBiteThroughAStandingBarricade) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objplayer* p = instance_create<objplayer>(760, 400);
    instance_create<objzombie>(560, 400);               // it walks into the barricade and stops there
    auto* b = instance_create<objbarikada0>(700, 400);  // a wall across the line between them
    h.step(150);
    EXPECT_EQ(p->zivot, 100);
    EXPECT_LT(b->zivot, 10);  // it was bitten instead
    b->destroy_self();        // and with the line clear, the bites come
    h.step(60);
    EXPECT_LT(p->zivot, 100);
}

// A spot that refuses the barricade: what is put there is taken back, the player's barricade is ready again
// at his next step, and the counters end as the kind of spot says.
TEST(Barricade, RefusedSpotsTakeItBackAndRefund) {
    struct Case {
        const char* spot;
        bool tree_or_prop;
    };
    const Case cases[] = {{"objobstacle1", false}, {"objobstacle2", false}, {"objobstacle3", false},
                          {"objobstacle4", false}, {"objtorch", false},     {"objstrom", true},
                          {"objprop1", true},      {"objprop2", true},      {"objdesertprop1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        GameState& g = gs();
        g.barricades = 5, g.barricadesdestroyed = 2, g.lastbarricades = 0, g.lastbarricadesdestroyed = 0;
        objplayer* p = instance_create<objplayer>(100, 100);
        create_by_name(c.spot, 600, 400);
        p->mambarikadu = 0;  // as the key leaves it
        h.sounds();
        instance_create<objbarikada180>(600, 400);
        EXPECT_EQ(count<objbarikada180>(), 0) << "refused as it is put down";
        EXPECT_EQ(p->barikadaodpocet, 700);
        h.step();
        EXPECT_EQ(g.barricades, 5);
        EXPECT_EQ(g.barricadesdestroyed, 2);
        // The round counts an obstacle's refusal as built and destroyed; a tree or prop takes it back whole.
        EXPECT_EQ(g.lastbarricades, c.tree_or_prop ? 0 : 1);
        EXPECT_EQ(g.lastbarricadesdestroyed, c.tree_or_prop ? 0 : 1);
        EXPECT_EQ(times_played(h.sounds(), "so_error"), 1);
        h.step();
        EXPECT_EQ(p->mambarikadu, 1);
    }
}

TEST(Barricade, AStandingBarricadeIsPushedOffATreeAndStays) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    auto* b = instance_create<objbarikada0>(600, 400);
    h.step(31);
    ASSERT_FALSE(b->young());
    create_by_name("objstrom", 590, 390);
    h.step();
    EXPECT_EQ(b->x, 606);
    EXPECT_EQ(b->y, 406);
    h.step(10);
    EXPECT_EQ(count<objbarikada0>(), 1);
}

TEST(Barricade, PushApartByKind) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    // Of two kinds on one point neither ever moves; of one kind they part within a few steps.
    auto* a = instance_create<objbarikada0>(300, 300);
    auto* b = instance_create<objbarikada90>(300, 300);
    h.step(20);
    EXPECT_EQ(a->x, 300);
    EXPECT_EQ(b->y, 300);
    auto* c = instance_create<objbarikada270>(700, 300);
    auto* d = instance_create<objbarikada270>(700, 300);
    h.step(60);
    EXPECT_FALSE(shapes_overlap(c->shape(), d->shape()));
    // A mine laid on a barricade's edge is pushed 6 px a step until they part.
    auto* m = instance_create<objmina>(a->bbox().right + 2, 500);
    auto* e = instance_create<objbarikada0>(m->x - 14, 500);
    const double mx = m->x;
    h.step();
    EXPECT_EQ(m->x, mx + 6);
    h.step(10);
    EXPECT_FALSE(shapes_overlap(m->shape(), e->shape()));
}

}  // namespace
}  // namespace cinder
