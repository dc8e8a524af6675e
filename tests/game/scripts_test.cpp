// The shared scripts: the two shadows drawn and read back, the depth rules, and the bite's line of sight.
#include "game/scripts.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// A stand-in caller: a plain instance with a bite flag, drawn with the orange 64 x 16 bar fill whose origin
// is its top-left corner.
class scriptprobe : public Instance {
public:
    double muzuzranit = 0;
};
const Registrar<scriptprobe> registered("scriptprobe",
                                        [](TypeBuilder<scriptprobe>& t) { t.sprite("exphud"); });

constexpr unsigned grey = 0x808080;

int red(const Pixels& p, int x, int y) { return (p.at(x, y) >> 16) & 255; }
int blue(const Pixels& p, int x, int y) { return p.at(x, y) & 255; }

// Draws one probe at (100, 100) with a script onto a grey target and reads it back.
template <class Script>
Pixels drawn(Harness& h, double yscale, Script script) {
    scriptprobe* probe = static_cast<scriptprobe*>(h.world().create(type_id<scriptprobe>(), 100, 100));
    probe->image_yscale = yscale;
    canvas().set_view_offset(0, 0);
    draw_clear(grey);
    script(*probe);
    Pixels p;
    EXPECT_TRUE(canvas().read_pixels(p));
    probe->destroy_self();
    return p;
}

}  // namespace

TEST(Scripts, ShadowIsAFlippedSquashedHalfBlackCopyUnderTheSprite) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double yscale;
    };
    for (const Case c : {Case{1}, Case{2}}) {
        const Pixels p = drawn(h, c.yscale, [](const Instance& i) { scr_draw_shadow(i); });
        const int sprite_h = static_cast<int>(16 * c.yscale),
                  shadow_h = static_cast<int>(16 * c.yscale * 0.7);
        EXPECT_GT(red(p, 130, 100 + sprite_h / 2), 180) << "the sprite itself below its origin";
        EXPECT_NEAR(blue(p, 130, 100 - shadow_h / 2), 0x40, 3) << "half-black shadow above the origin";
        EXPECT_NEAR(blue(p, 130, 100 - shadow_h + 2), 0x40, 3) << "yscale " << c.yscale;
        EXPECT_EQ(blue(p, 130, 100 - shadow_h - 2), 0x80) << "the shadow is 0.7 of the sprite's height";
    }
}

TEST(Scripts, BulletShadowIsAFaintCopyFiftyPixelsLower) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const Pixels p = drawn(h, 1, [](const Instance& i) { scr_draw_kulkashadow(i); });
    EXPECT_GT(red(p, 130, 108), 180);
    EXPECT_NEAR(blue(p, 130, 158), 0x5a, 3);  // grey under black at alpha 0.3
    EXPECT_EQ(blue(p, 130, 130), 0x80);
    EXPECT_EQ(blue(p, 130, 170), 0x80);
}

TEST(Scripts, DepthPutsLowerThingsInFrontAndMinesUnderEverything) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    World& w = h.world();
    Instance* upper = w.create(type_id<scriptprobe>(), 0, 399);
    Instance* lower = w.create(type_id<scriptprobe>(), 0, 400);
    Instance* zombie = w.create(type_id<scriptprobe>(), 0, 100);
    Instance* mine = w.create(type_id<scriptprobe>(), 0, 700);
    Instance* far_mine = w.create(type_id<scriptprobe>(), 0, 710);
    for (Instance* i : {upper, lower, zombie}) scr_find_depth(*i);
    for (Instance* i : {mine, far_mine}) scr_findminedepth(*i);
    EXPECT_EQ(lower->depth, -400);
    EXPECT_EQ(mine->depth, -700 + 9999);
    // Higher depth is drawn first.
    EXPECT_LT(lower->depth, upper->depth);
    EXPECT_GT(mine->depth, zombie->depth);
    EXPECT_GT(mine->depth, 0);
    EXPECT_GT(mine->depth, far_mine->depth);
}

// The push moves k px away on each axis on which the positions differ, and leaves an axis on which they are
// equal or not comparable exactly as it was, to the bit: a zero keeps its sign, a position not a number
// stays.
TEST(Scripts, PushApartMovesAwayOnEachAxisThatDiffers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double own, partner, k, moved;
    };
    for (const Case& c :
         {Case{10, 3, 5, 15}, Case{3, 10, 5, -2}, Case{7, 7, 5, 7}, Case{0.1, 0, 0.2, 0.1 + 0.2},
          Case{0.1, 1, 0.2, 0.1 - 0.2}, Case{-0.0, 0.0, 5, -0.0}, Case{0.0, -0.0, 5, 0.0},
          Case{nan, 1, 5, nan}, Case{4, nan, 5, 4}, Case{1e300, 0, 1e300, 2e300}, Case{5, 1, -3, 2}}) {
        for (bool on_x : {true, false}) {
            SCOPED_TRACE(std::to_string(c.own) + " from " + std::to_string(c.partner) +
                         (on_x ? " on x" : " on y"));
            scriptprobe self, partner;
            self.x = self.y = partner.x = partner.y = 50;
            (on_x ? self.x : self.y) = c.own;
            (on_x ? partner.x : partner.y) = c.partner;
            push_apart(self, partner, c.k);
            const double moved = on_x ? self.x : self.y, other_axis = on_x ? self.y : self.x;
            EXPECT_EQ(std::bit_cast<uint64_t>(moved), std::bit_cast<uint64_t>(c.moved)) << moved;
            EXPECT_EQ(other_axis, 50);
        }
    }
}

TEST(Scripts, WithoutBarricadesTheBiteIsAlwaysAllowed) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (double x : {0.0, 500.0, 1279.0}) {
        auto* zombie = static_cast<scriptprobe*>(h.world().create(type_id<scriptprobe>(), x, 300));
        zombie->muzuzranit = 0;
        scr_collisionline(*zombie, zombie->muzuzranit);
        EXPECT_EQ(zombie->muzuzranit, 1);
    }
}

TEST(Scripts, ABarricadeOnTheLineKeepsTheFlag) {
    // Runs once the barricades exist. With no player in the room the line is the caller's own point, so a
    // caller standing on a barricade is blocked.
    const TypeInfo* barricade = types().find("objbarikada90");
    if (!barricade) GTEST_SKIP() << "no barricade type yet";
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    Instance* b = h.world().create(barricade->id, 400, 300);
    ASSERT_NE(b, nullptr);
    const Box box = b->bbox();
    auto* on = static_cast<scriptprobe*>(
        h.world().create(type_id<scriptprobe>(), (box.left + box.right) / 2, (box.top + box.bottom) / 2));
    scr_collisionline(*on, on->muzuzranit);
    EXPECT_EQ(on->muzuzranit, 0);
    auto* off =
        static_cast<scriptprobe*>(h.world().create(type_id<scriptprobe>(), box.right + 50, box.bottom + 50));
    scr_collisionline(*off, off->muzuzranit);
    EXPECT_EQ(off->muzuzranit, 1);
}
