// The player's building keys: the barricade of each facing at its offset on the key's release, the mine at
// his feet on the press, their gates and cooldowns, and the construct preview while its key is held.
#include <gtest/gtest.h>

#include <string>

#include "defences/objbarikada.hpp"
#include "defences/objmina.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

constexpr int mine_code = 97, barricade_code = 98, preview_code = 99;
// Whole numbers, like the barricade offsets, so EXPECT_EQ can compare positions exactly: facing 0
// puts one at x 721, y 400.
constexpr double start_x = 640, start_y = 400;

// The dialog is set before the room opens, so the player is already created under the value being
// tested.
objplayer& open_field(Harness& h, double dialog = 550) {
    gs().dialog = dialog;
    h.add_room("buildfield", {{"objplayer", start_x, start_y, {}}});
    h.room("buildfield");
    return *first<objplayer>();
}

// Two steps, so that the press and the release are each seen in a step of their own: a mine comes
// in the first, a barricade in the second.
void tap(Harness& h, int code) {
    h.key_down(code);
    h.step();
    h.key_up(code);
    h.step();
}

// The sounds played since the last look.
int played(Harness& h, const std::string& name) { return times_played(h.sounds(), name); }

TEST(BuildingKeys, EachFacingPutsItsBarricadeAtItsOffsetOnTheRelease) {
    struct Case {
        double direction;
        const char* type;
        double dx, dy;
    };
    // The cases sit on both sides of each sector's edge. 50, 130 and 230 already belong to the
    // next facing, but 310 is still 270, so that sector holds both its ends. Y grows downwards,
    // hence -91 for facing 90.
    const Case cases[] = {{0, "objbarikada0", 81, 0},      {49.99, "objbarikada0", 81, 0},
                          {50, "objbarikada90", 0, -91},   {129.99, "objbarikada90", 0, -91},
                          {130, "objbarikada180", -81, 0}, {229.99, "objbarikada180", -81, 0},
                          {230, "objbarikada270", 0, 91},  {310, "objbarikada270", 0, 91},
                          {310.01, "objbarikada0", 81, 0}, {359.99, "objbarikada0", 81, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // A new world for each facing, as the cooldown begun by one barricade would block the
        // next.
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        p.direction = c.direction;
        h.key_down(barricade_code);
        h.step(3);
        EXPECT_EQ(count_by_name(c.type), 0);  // holding the key builds nothing
        h.key_up(barricade_code);
        h.step();
        ASSERT_EQ(count_by_name(c.type), 1);
        const Instance* b = first_by_name(c.type);
        EXPECT_EQ(b->x, start_x + c.dx);
        EXPECT_EQ(b->y, start_y + c.dy);
        EXPECT_EQ(p.mambarikadu, 0);
        EXPECT_EQ(gs().barricades, 1);
        EXPECT_EQ(gs().lastbarricades, 1);
        EXPECT_EQ(played(h, "so_buildsound"), 1);
        tap(h, barricade_code);  // cooling: no second one
        // Summed over the four types, so a second barricade counts whichever way he faces.
        EXPECT_EQ(count<objbarikada0>() + count<objbarikada90>() + count<objbarikada180>() +
                      count<objbarikada270>(),
                  1);
    }
}

TEST(BuildingKeys, MineAtHisFeetOnThePressOnce) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.key_down(mine_code);
    h.step();
    ASSERT_EQ(count<objmina>(), 1);
    EXPECT_EQ(first<objmina>()->x, start_x);
    EXPECT_EQ(first<objmina>()->y, start_y);
    EXPECT_EQ(p.mamminu, 0);
    EXPECT_EQ(played(h, "so_mineput"), 1);
    // The key must be seen up for a step, so that the tap is a new press and only the cooldown can
    // hold the second mine back.
    h.key_up(mine_code);
    h.step();
    tap(h, mine_code);
    EXPECT_EQ(count<objmina>(), 1);
}

TEST(BuildingKeys, GateOfTheBuildingKeys) {
    struct Case {
        double dialog, heawen;
        bool dying;
        bool builds;
    };
    // Story start and the task steps build; line steps, the pause and the death do not.
    const Case cases[] = {{0, 0, false, true},    {2, 0, false, true},  {29, 0, false, true},
                          {550, 0, false, true},  {3, 0, false, false}, {37, 0, false, false},
                          {550, 1, false, false}, {550, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " " << c.heawen << " " << c.dying);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h, c.dialog);
        // Set once the player exists: the touch controls made at his creation put heawen back to
        // 0.
        gs().heawen = c.heawen;
        if (c.dying) create_by_name("objplayerdeath", p.x, p.y);
        tap(h, mine_code);
        tap(h, barricade_code);
        EXPECT_EQ(count<objmina>(), c.builds ? 1 : 0);
        // Nothing turns him here, so a barricade is of the facing he starts with, in the 270
        // sector.
        EXPECT_EQ(count<objbarikada270>(), c.builds ? 1 : 0);
        // A refused key leaves its flag at 1, so it costs no cooldown.
        EXPECT_EQ(p.mamminu, c.builds ? 0 : 1);
        EXPECT_EQ(p.mambarikadu, c.builds ? 0 : 1);
    }
}

TEST(BuildingKeys, CooldownsOfTheKeysByCompletedDungeons) {
    struct Case {
        double done;  // dung1c to dung4c
        int mine_ready_after, barricade_ready_after;
    };
    // Both counts include the step that builds: 301 is that step and 300 more, 152 is that step
    // and 151 more.
    for (const Case& c : {Case{0, 301, 601}, Case{1, 152, 302}}) {
        SCOPED_TRACE(c.done);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.dung1c = g.dung2c = g.dung3c = g.dung4c = c.done;
        objplayer& p = open_field(h);
        h.key_down(mine_code);
        int n = 0;
        // The flag is still 1 before the first step, so the test comes after it. The limit of 1000
        // turns a flag that never returns into a failed count instead of an endless loop.
        do {
            h.step();
            ++n;
        } while (p.mamminu == 0 && n < 1000);
        EXPECT_EQ(n, c.mine_ready_after);
        h.key_up(mine_code);
        h.key_down(barricade_code);
        h.step();
        h.key_up(barricade_code);
        // Counting starts before the release has been stepped, so the first counted step is the
        // one that builds, as with the mine.
        n = 0;
        do {
            h.step();
            ++n;
        } while (p.mambarikadu == 0 && n < 1000);
        EXPECT_EQ(n, c.barricade_ready_after);
    }
}

TEST(BuildingKeys, ConstructPreviewWhileTheKeyIsHeld) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.key_down(preview_code);
    h.step(5);
    EXPECT_EQ(p.barikadapressed, 1);
    EXPECT_EQ(played(h, "so_constructervision"), 1);  // once, not again while it plays
    // The pause clears the flag and stops the sound although the key stays down. Afterwards the
    // flag returns without a new press, so it follows the held key and not the moment of pressing.
    gs().heawen = 1;
    h.step();
    EXPECT_EQ(p.barikadapressed, 0);
    EXPECT_FALSE(sound_is_playing("so_constructervision"));
    gs().heawen = 0;
    h.step();
    EXPECT_EQ(p.barikadapressed, 1);
    // A barricade put down meanwhile ends the ghost; the key still holds the flag, and its release ends it.
    tap(h, barricade_code);
    EXPECT_EQ(p.mambarikadu, 0);
    EXPECT_EQ(p.barikadapressed, 1);
    h.key_up(preview_code);
    h.step();
    EXPECT_EQ(p.barikadapressed, 0);
    EXPECT_FALSE(sound_is_playing("so_constructervision"));
    // With no barricade ready the key sets the flag but plays nothing.
    h.sounds();
    // The sounds were read just above, so the zero below covers this press alone. The barricade
    // went down a few steps ago and even the shorter cooldown takes 302, so none is ready yet.
    h.key_down(preview_code);
    h.step(3);
    EXPECT_EQ(p.barikadapressed, 1);
    EXPECT_EQ(played(h, "so_constructervision"), 0);
}

}  // namespace
}  // namespace cinder
