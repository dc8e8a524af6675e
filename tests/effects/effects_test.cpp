// The effect particles: thinned by the effects quality, each ending by itself, the halting kinds held by a
// pause, muzzle effects drawn just in front of the player, and the view-anchored bursts and hurt flash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/objbloodbox.hpp"
#include "effects/objdirtpart.hpp"
#include "effects/objpetlevelupeffect.hpp"
#include "effects/objquestacceptedeffect.hpp"
#include "effects/objshotpart.hpp"
#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/random.hpp"

namespace cinder {
namespace {

// The room takes this form of the colour and the pixel comparison the other, with red and blue
// swapped. Change both together, or the check of the bare ground fails.
constexpr unsigned dusk_ground = 0x332f2a;      // #2a2f33 as blue-green-red
constexpr unsigned dusk_ground_rgb = 0x2a2f33;  // the same as the canvas reads it

// The field of the view tests: 2560 x 1440 on dark ground.
constexpr double field_w = 2560, field_h = 1440;

// The quality and pause tests walk this list, so a new effect belongs here. Unless it is also
// named in their exceptions it is expected to survive at every quality and to play out during a
// pause.
const std::vector<std::string> all_types = {
    "objdirtsplash",          "objbloodysplash",     "objminaboom",    "objminalight",
    "objkrevzminy",           "objdirtpart",         "objshotpart0",   "objshotpart90",
    "objshotpart180",         "objshotpart270",      "objtorchfire",   "objtorchlight",
    "objquestacceptedeffect", "objpetlevelupeffect", "objleveluppart", "objbloodbox"};

// The halting kinds: a pause holds them; every other effect plays out.
bool halts(const std::string& t) {
    // rfind with position 0 is a prefix test, so one comparison covers the four spark types.
    return t == "objdirtpart" || t.rfind("objshotpart", 0) == 0 || t == "objtorchfire" ||
           t == "objtorchlight";
}

// Counts the creations that returned an instance, not the survivors: an effect that removes itself
// while being made still counts. A result below n therefore means that the type could not be made.
int make(const std::string& type, int n, double x = 640, double y = 360) {
    int made = 0;
    for (int k = 0; k < n; ++k)
        if (create_by_name(type, x, y)) ++made;
    return made;
}

// alive() is asked as well as the name, so that an instance that has ended but is still listed
// would be left out.
std::vector<Instance*> live_of(const std::string& type) {
    std::vector<Instance*> out;
    for (Instance* i : world().instances())
        if (i->alive() && i->type_name() == type) out.push_back(i);
    return out;
}

TEST(Effects, QualityThinsOnlyDustSplashesAndMineBlood) {
    // At effectsq 1 half of the 400 should stay. The band 160 to 240 is 200 give or take 40, four
    // standard deviations of 400 even chances, so it rejects a wrong share without being tight.
    constexpr int n = 400;
    struct Case {
        std::string type;
        // The index is effectsq itself, so {0, 160, n} reads: none at 0, at least 160 at 1, all at
        // 2.
        int lo[3], hi[3];  // survivors of n at effectsq 0, 1 and 2
    };
    std::vector<Case> cases = {
        {"objdirtsplash", {0, 160, n}, {0, 240, n}},
        {"objkrevzminy", {0, 160, n}, {0, 240, n}},
        {"objbloodysplash", {0, n, n}, {0, n, n}},
    };
    // The muzzle dust, sparks and torch glow are thinned by their creators, the rest never.
    for (const std::string& t : all_types)
        if (t != "objdirtsplash" && t != "objkrevzminy" && t != "objbloodysplash")
            cases.push_back({t, {n, n, n}, {n, n, n}});

    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        for (int q = 0; q <= 2; ++q) {
            SCOPED_TRACE(c.type + " at effectsq " + std::to_string(q));
            // A blank room for each quality keeps the survivors of the previous round out of the
            // count.
            h.blank_room("empty");
            gs().effectsq = q;
            // Seeded anew each time, so the half that stays is the same on every run. The quality
            // has to be set before the effects are made, as they are thinned at creation.
            random_seed(7);
            ASSERT_EQ(make(c.type, n), n) << "the type is not registered";
            const int survivors = count_by_name(c.type);
            EXPECT_GE(survivors, c.lo[q]);
            EXPECT_LE(survivors, c.hi[q]);
            // A removed effect is gone at once from the live instances, not only from the count.
            EXPECT_EQ(static_cast<int>(live_of(c.type).size()), survivors);
        }
    }
}

TEST(Effects, EachEndsByItselfAfterItsFade) {
    struct Case {
        std::string type;
        // Equal bounds mean that all 40 go in the same step. Where lives vary, lo is checked
        // against the first to go and hi against the last: for objkrevzminy these may lie anywhere
        // from step 11 to 17.
        int lo, hi;  // none is gone before step lo, all are gone by step hi
    };
    const std::vector<Case> cases = {
        {"objdirtsplash", 17, 17},        {"objbloodysplash", 15, 15},   {"objminaboom", 33, 34},
        {"objminalight", 7, 7},           {"objkrevzminy", 11, 17},      {"objdirtpart", 40, 40},
        {"objshotpart0", 13, 13},         {"objshotpart90", 13, 13},     {"objshotpart180", 13, 13},
        {"objshotpart270", 13, 13},       {"objtorchfire", 33, 34},      {"objtorchlight", 14, 15},
        {"objquestacceptedeffect", 8, 8}, {"objpetlevelupeffect", 8, 8}, {"objleveluppart", 59, 61},
        {"objbloodbox", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room("empty");
        // This relies on the effects quality in force letting all 40 stay. One thinned at creation
        // would show as first_gone = 1 and fail the lower bound.
        ASSERT_EQ(make(c.type, 40), 40);
        int first_gone = 0, last_gone = 0;
        for (int s = 1; s <= 100 && !last_gone; ++s) {
            h.step();
            const int left = count_by_name(c.type);
            // first_gone keeps the first step with fewer than 40 left; last_gone also ends the
            // loop.
            if (left < 40 && !first_gone) first_gone = s;
            if (left == 0) last_gone = s;
            // Both scales move together, through zero and past it for the shrinking kinds.
            for (Instance* i : live_of(c.type)) ASSERT_EQ(i->image_xscale, i->image_yscale);
        }
        EXPECT_GE(first_gone, c.lo);
        EXPECT_LE(last_gone, c.hi);
        // This is what catches an effect that never ends: last_gone would stay 0 and pass the
        // upper bound, but the instances would still be there. It also shows that no effect leaves
        // another behind.
        EXPECT_EQ(h.world().instance_count(), 0);
    }
}

TEST(Effects, ShrinkingKindsPassThroughZeroBeforeTheyDie) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const std::string t : {"objminaboom", "objleveluppart", "objtorchfire"}) {
        SCOPED_TRACE(t);
        h.blank_room("empty");
        // Looked up by id each step: the instance is freed once it has died.
        const int id = create_by_name(t, 640, 360)->id;
        double lowest = world().find_by_id(id)->image_xscale;
        int steps = 0;
        while (Instance* e = world().find_by_id(id)) {
            // The scale is read before each step, so the last reading is from the step before
            // death. A kind that died on reaching zero would never be seen below it.
            lowest = std::min(lowest, e->image_xscale);
            h.step();
            // The limit turns an effect that never dies into a failure instead of an endless loop.
            ASSERT_LT(++steps, 10000) << "never died";
        }
        EXPECT_LT(lowest, 0);
    }
}

TEST(Effects, PauseHoldsTheHaltingKindsAndLetsTheRestPlayOut) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    for (const std::string& t : all_types) make(t, 3);
    // Two steps before the pause put the effects in motion, while even the shortest life, 7 steps,
    // is not yet over.
    h.step(2);
    gs().heawen = 1;
    struct Seen {
        Instance* i;
        double x, y, alpha, scale, frame;
    };
    // Alpha and scale are kept from before the pause. Place and frame are read again after the
    // first paused step, so the 0 given for the frame is only a filler.
    std::vector<Seen> held;
    for (const std::string& t : all_types)
        if (halts(t))
            for (Instance* i : live_of(t))
                held.push_back({i, i->x, i->y, i->image_alpha, i->image_xscale, 0});
    // The first paused step stops them; from then on nothing of theirs changes but the twinkle of sparks and
    // the glow's animation.
    h.step();
    // Alpha and scale must already be unchanged by the first paused step, while the place may
    // still differ until that step has stopped the effect.
    for (Seen& s : held) {
        s.x = s.i->x;
        s.y = s.i->y;
        s.frame = s.i->image_index;
        EXPECT_EQ(s.i->image_alpha, s.alpha) << s.i->type_name();
        EXPECT_EQ(s.i->image_xscale, s.scale) << s.i->type_name();
    }
    // The longest life among the kinds that play on is about 60 steps, so 200 leave them no
    // excuse; the held kinds would also be long gone if their lives ran on.
    h.step(200);
    for (const Seen& s : held) {
        SCOPED_TRACE(s.i->type_name());
        // The pointers in held stay usable only because a pause must not end these effects, so
        // this stops the test before a dead one is read further.
        ASSERT_TRUE(s.i->alive());
        EXPECT_EQ(s.i->x, s.x);
        EXPECT_EQ(s.i->y, s.y);
        EXPECT_EQ(s.i->image_alpha, s.alpha);
        EXPECT_EQ(s.i->image_xscale, s.scale);
        // Sparks twinkle and the glow's animation runs on; dust and flames stand still.
        const bool animates =
            s.i->type_name().rfind("objshotpart", 0) == 0 || s.i->type_name() == "objtorchlight";
        if (animates) {
            EXPECT_EQ(s.i->image_speed, 1.5);
        } else {
            EXPECT_EQ(s.i->image_speed, 0);
            EXPECT_EQ(s.i->image_index, s.frame);
        }
    }
    for (const std::string& t : all_types) {
        if (halts(t)) continue;
        EXPECT_EQ(count_by_name(t), 0) << t << " should have played out during the pause";
    }

    // Resumed, they go on to their end.
    gs().heawen = 0;
    // The longest-lived halting kind, the muzzle dust, lasts 40 unpaused steps and has used at
    // least 2 of them, so 45 are enough for all.
    h.step(45);
    EXPECT_EQ(h.world().instance_count(), 0);
}

TEST(Effects, MuzzleDustOnlyRisesAfterAPause) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    random_seed(3);
    std::vector<objdirtpart*> dust;
    for (int k = 0; k < 20; ++k) dust.push_back(instance_create<objdirtpart>(640, 600));
    h.step(3);
    // One drifting particle is enough: the headings are random around straight up, and a single
    // one may hardly move sideways.
    bool drifted = false;
    for (objdirtpart* d : dust) drifted = drifted || std::abs(d->x - 640) > 0.5;
    EXPECT_TRUE(drifted) << "before the pause the dust drifts sideways";
    gs().heawen = 1;
    h.step(5);
    gs().heawen = 0;
    // Each pass steps the whole world, so the 20 particles use up 20 steps. With the 3 before the
    // pause that makes 23 of their 40, so the later pointers are still valid. More particles or
    // steps would have to stay below that life.
    for (objdirtpart* d : dust) {
        const double x = d->x, y = d->y;
        h.step();
        // After the pause the sideways part is gone: x stays and y falls by the particle's own
        // flightspeed, which lies from 0.5 up to 3.5.
        EXPECT_NEAR(d->x, x, 1e-9);
        EXPECT_NEAR(d->y, y - d->flightspeed, 1e-9);
        EXPECT_GE(d->flightspeed, 0.5);
        EXPECT_LT(d->flightspeed, 3.5);
    }
}

TEST(Effects, MuzzleEffectsWithoutAPlayer) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    ASSERT_EQ(count_by_name("objplayer"), 0);
    // Heading and speed are random, so many are made to try the limits: with no player the dust
    // heads up, 90 degrees give or take 15, and takes its depth from its own y.
    for (int k = 0; k < 200; ++k) {
        objdirtpart* d = instance_create<objdirtpart>(500, 400);
        EXPECT_GT(d->direction, 75);
        EXPECT_LE(d->direction, 105);
        EXPECT_LT(d->speed, 2);
        EXPECT_EQ(d->depth, -400);
    }
    struct Spark {
        std::string type;
        // facing is the middle of a spread of 15 degrees to either side; dx and dy are the shift
        // from the point of creation that each type applies to itself.
        double facing, dx, dy;
    };
    // For example, objshotpart180 made at (500, 400) stands at (414, 393), and its depth of -393
    // follows the shifted y, not the one it was given.
    const std::vector<Spark> sparks = {
        {"objshotpart0", 0, 30, 0},
        {"objshotpart90", 90, 0, -40},
        {"objshotpart180", 180, -86, -7},
        {"objshotpart270", 270, -6, 35},
    };
    for (const Spark& s : sparks) {
        SCOPED_TRACE(s.type);
        for (int k = 0; k < 50; ++k) {
            // The cast is right only for the four spark types, which share ShotPart;
            // create_by_name gives back a plain Instance.
            auto* p = static_cast<ShotPart*>(create_by_name(s.type, 500, 400));
            EXPECT_EQ(p->x, 500 + s.dx);
            EXPECT_EQ(p->y, 400 + s.dy);
            EXPECT_EQ(p->depth, -(400 + s.dy));
            EXPECT_GT(p->direction, s.facing - 15);
            EXPECT_LE(p->direction, s.facing + 15);
            EXPECT_GE(p->ranspeed, 6);
            EXPECT_LT(p->ranspeed, 8);
            EXPECT_EQ(p->speed, p->ranspeed);
        }
    }
    // Flying, a spark keeps its speed; paused, it stops and keeps its direction for later.
    auto* p = static_cast<ShotPart*>(create_by_name("objshotpart0", 500, 400));
    const double dir = p->direction;
    const double x = p->x;
    h.step();
    // direction is in degrees and has to be turned into radians for the cosine. The step's length
    // is ranspeed, which also outlasts the pause: speed drops to 0 and is set from it again on
    // resuming.
    EXPECT_NEAR(p->x, x + p->ranspeed * std::cos(dir * 3.14159265358979323846 / 180), 1e-9);
    gs().heawen = 1;
    h.step();
    EXPECT_EQ(p->speed, 0);
    gs().heawen = 0;
    h.step();
    EXPECT_EQ(p->speed, p->ranspeed);
    EXPECT_EQ(p->direction, dir);
}

TEST(Effects, MuzzleEffectsStandJustInFrontOfThePlayer) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    Instance* player = create_by_name("objplayer", 640, 500);
    ASSERT_NE(player, nullptr);
    struct Case {
        std::string sprite;
        double heading;
    };
    // heading is the upper end of a 30 degree spread: 15 for playerattack0b means above -15 and up
    // to 15, centred on 0. The running sprite is no attack, so the dust falls back to 75..105, the
    // same as without a player.
    const std::vector<Case> cases = {
        {"playerattack0b", 15},    {"playerattack90b", 105}, {"playerattack180b", 195},
        {"playerattack270b", 285}, {"playerrun0b", 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        player->set_sprite(c.sprite);
        player->depth = -500;
        for (int k = 0; k < 50; ++k) {
            objdirtpart* d = instance_create<objdirtpart>(300, 200);
            // The dust is made at y 200, which would give -200 by itself. A depth of -501 shows
            // that it goes by the player's -500, one lower and so drawn in front.
            EXPECT_EQ(d->depth, -501);
            EXPECT_GT(d->direction, c.heading - 30);
            EXPECT_LE(d->direction, c.heading);
        }
    }
    for (const std::string t : {"objshotpart0", "objshotpart90", "objshotpart180", "objshotpart270"})
        EXPECT_EQ(create_by_name(t, 300, 200)->depth, -501) << t;
}

TEST(Effects, BurstsAndTheHurtFlashKeepTheirPlaces) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // The view starts away from (0, 0), so a place taken from the room instead of the view shows
    // up at once.
    h.add_room("field", {}, field_w, field_h, view_from(300, 200), dusk_ground);
    h.room("field");
    auto* quest = instance_create<objquestacceptedeffect>(0, 0);
    auto* upgrade = instance_create<objpetlevelupeffect>(0, 0);
    auto* flash = instance_create<objbloodbox>(-3000, -3000);
    // The creation point is ignored: the quest burst goes to the view's corner plus (50, 250),
    // here 300 + 50 = 350 and 200 + 250 = 450, and the flash to the corner minus 250 both ways.
    // Both must be in place before the first step.
    EXPECT_EQ(quest->x, 350);
    EXPECT_EQ(quest->y, 450);
    EXPECT_EQ(flash->x, 50);
    EXPECT_EQ(flash->y, -50);
    EXPECT_EQ(flash->image_angle, 0);
    EXPECT_EQ(flash->image_xscale, 80);
    EXPECT_NEAR(flash->image_alpha, 0.1, 1e-12);
    // Five moves stay below the 8 steps that the two bursts live, so the pointers remain valid.
    for (int s = 1; s <= 5; ++s) {
        View& v = h.world().view(0);
        // The view is moved before the step, so an effect that followed with a delay of one step
        // would fail. The upgrade burst alone keeps its place in the room.
        v.x += 40;
        v.y += 25;
        h.step();
        EXPECT_EQ(quest->x, v.x + 50);
        EXPECT_EQ(quest->y, v.y + 250);
        EXPECT_EQ(flash->x, v.x - 250);
        EXPECT_EQ(flash->y, v.y - 250);
        EXPECT_EQ(upgrade->x, 910);
        EXPECT_EQ(upgrade->y, 352);
    }
}

// Reads the last picture drawn, so step the harness after a change. It uses EXPECT because the
// ASSERT macros need a function that returns nothing.
uint32_t pixel_at(int x, int y) {
    Pixels px;
    EXPECT_TRUE(canvas().read_pixels(px));
    return px.at(x, y);
}
int red(uint32_t argb) { return (argb >> 16) & 255; }
int green(uint32_t argb) { return (argb >> 8) & 255; }

TEST(Effects, HurtFlashesCoverTheViewAndAddUp) {
    // Not logic_only here, as the test reads back real pixels.
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("field", {}, field_w, field_h, view_from(700, 400), dusk_ground);
    h.room("field");
    h.step();
    const uint32_t ground = pixel_at(640, 360);
    instance_create<objbloodbox>(-3000, -3000);
    h.step();
    const uint32_t once = pixel_at(640, 360);
    const uint32_t corner = pixel_at(1279, 719), origin = pixel_at(0, 0);
    instance_create<objbloodbox>(-3000, -3000);
    h.step();
    const uint32_t twice = pixel_at(640, 360);
    // Red minus green measures the tint; a picture that only became brighter in both would not
    // pass.
    EXPECT_GT(red(once) - green(once), red(ground) - green(ground));
    // Opposite corners equal to the middle show that the flash covers the whole 1280 x 720 view
    // with one even colour.
    EXPECT_EQ(corner, once);
    EXPECT_EQ(origin, once);
    // The older flash has faded a little, the new one adds its own on top.
    EXPECT_GT(red(twice) - green(twice), red(once) - green(once));
    // The second flash has had one step already, so 10 more take both past their life of 10, and
    // the ground must return to exactly the same pixel.
    h.step(10);
    EXPECT_EQ(count<objbloodbox>(), 0);
    EXPECT_EQ(pixel_at(640, 360), ground);
}

// A burst of every effect on the dusk ground, for looking at: a torch that has burned a while, a rifle fired
// east three times, and everything else made a few steps before the picture.
void burst_scene(Harness& h, int steps_after) {
    h.room("field");
    // One seed before the first random call makes the torch and the scatter repeat from run to
    // run.
    random_seed(11);
    // Flame and glow each come with an even chance per step, as the effects do not thin
    // themselves. A flame lives about 33 steps, so after 40 the torch burns steadily.
    auto torch = [] {
        if (random(2) < 1) create_by_name("objtorchfire", 960, 480);
        if (random(2) < 1) create_by_name("objtorchlight", 960, 480);
    };
    for (int s = 0; s < 40; ++s) {
        torch();
        // With 3 steps after the loop the three salvos are 13, 9 and 5 steps old in the picture.
        // Sparks live 13 steps, so those of the first salvo are gone, while the dust of all three,
        // with its 40 steps, remains.
        if (s == 30 || s == 34 || s == 38) {
            for (int k = 0; k < 5; ++k) create_by_name("objdirtpart", 190, 480);
            for (int k = 0; k < 10; ++k) create_by_name("objshotpart0", 160, 480);
            for (int k = 0; k < 10; ++k) create_by_name("objshotpart90", 420, 560);
            for (int k = 0; k < 10; ++k) create_by_name("objshotpart180", 700, 520);
            for (int k = 0; k < 10; ++k) create_by_name("objshotpart270", 600, 400);
        }
        h.step();
    }
    struct Burst {
        std::string type;
        double x, y;
        int count;
        // The greatest distance from x and y on either side: 40 around 160 scatters from 120 to
        // 200, and 0 puts every one on the point itself.
        double spread;
    };
    const std::vector<Burst> bursts = {
        {"objdirtsplash", 160, 160, 10, 40},  {"objbloodysplash", 400, 160, 1, 10},
        {"objminaboom", 640, 180, 1, 0},      {"objminalight", 640, 180, 1, 0},
        {"objkrevzminy", 640, 180, 6, 5},     {"objdirtsplash", 640, 180, 15, 60},
        {"objminalight", 1000, 160, 2, 0},    {"objleveluppart", 1120, 560, 25, 30},
        {"objbloodysplash", 400, 300, 1, 10},
    };
    for (const Burst& b : bursts)
        for (int k = 0; k < b.count; ++k) {
            // The two rolls are separate statements because C++ leaves the order of evaluating
            // call arguments open; inside the call, x and y could swap rolls between compilers and
            // change the picture.
            const double dx = random(2 * b.spread);
            const double dy = random(2 * b.spread);
            create_by_name(b.type, b.x + dx - b.spread, b.y + dy - b.spread);
        }
    for (int s = 0; s < steps_after; ++s) {
        torch();
        h.step();
    }
}

bool differs(uint32_t a, uint32_t b) {
    // Sums the differences of red, green and blue and leaves alpha out. Up to 12 counts as equal,
    // so 4 in each channel is no difference, but 5, 4 and 4 is.
    return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(int(a & 255) - int(b & 255)) >
           12;
}

TEST(Effects, EveryBurstShowsItsOwnArt) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    // With the view at (0, 0) room places and picture pixels are the same, so the spots below can
    // use the coordinates of burst_scene.
    h.add_room("field", {}, field_w, field_h, view_from(0, 0), dusk_ground);
    // Three steps are few enough for the light burst, which lives only 7.
    burst_scene(h, 3);
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    ASSERT_TRUE(h.shot(std::filesystem::temp_directory_path() /
                       ("cinderholt_effects_bursts_" + std::to_string(::getpid()) + ".png")));
    Pixels px;
    ASSERT_TRUE(canvas().read_pixels(px));
    const uint32_t ground = px.at(640, 700);
    // Every spot is measured against this pixel, so it must first be shown to be bare ground and
    // not part of an effect.
    ASSERT_FALSE(differs(ground, 0xff000000u | dusk_ground_rgb));
    struct Spot {
        const char* what;
        int x, y;
    };
    const Spot spots[] = {{"dust puffs", 160, 160},   {"blood splash", 400, 160}, {"fireball", 640, 180},
                          {"light burst", 1000, 160}, {"torch", 960, 475},        {"muzzle dust", 190, 470}};
    for (const Spot& s : spots) EXPECT_TRUE(differs(px.at(s.x, s.y), ground)) << s.what;
    // No sprite is missing: a placeholder would show pure magenta.
    int magenta = 0;
    // Every second pixel each way is enough, as a placeholder of 2 x 2 px or more cannot slip
    // between them.
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2)
            if ((px.at(x, y) & 0xffffffu) == 0xff00ffu) ++magenta;
    EXPECT_EQ(magenta, 0);

    // Entering the room again clears the first scene, so the two bursts are seen alone. The ground
    // pixel from the first picture still serves, as the room's colour is the same.
    h.room("field");
    instance_create<objquestacceptedeffect>(0, 0);
    instance_create<objpetlevelupeffect>(0, 0);
    h.step();
    ASSERT_TRUE(h.shot(std::filesystem::temp_directory_path() /
                       ("cinderholt_effects_view_bursts_" + std::to_string(::getpid()) + ".png")));
    ASSERT_TRUE(canvas().read_pixels(px));
    EXPECT_TRUE(differs(px.at(910, 352), ground)) << "upgrade burst";
    // The burst's own place is (50, 250) with the view at (0, 0); the pixel is taken 150 px above
    // it, where the ring is looked for.
    EXPECT_TRUE(differs(px.at(50, 250 - 150), ground)) << "quest ring";
}

}  // namespace
}  // namespace cinder
