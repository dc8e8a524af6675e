// The pet menu: choosing a pet, feeding's gates and price, the level step's hold, "Nothing to Feed", the
// pet-name rule and the name tag switch.
#include "defences/objpetmenu.hpp"

#include <gtest/gtest.h>

#include <string>

#include "effects/objnotificationbanners.hpp"
#include "effects/objpetlevelupeffect.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "tests/platform/taps.hpp"

namespace cinder {
namespace {

// A point inside the feed button. The feedings here all press at it, so it has to follow the
// button if the room's layout changes.
constexpr double feed_x = 1130, feed_y = 420;

// Presses the feed button and lets go: the release, and the step it comes in, is the feeding's step.
void feed(Harness& h) {
    // Press and release take a step each, so one call costs two steps, which the step counts in
    // the tests below include.
    h.pointer_press(feed_x, feed_y);
    h.step();
    h.pointer_release(feed_x, feed_y);
    h.step();
}

// Sets up a game with both pets unlocked but leaves the room closed, so that a test can still
// change levels, experience, gold or locks before open().
struct PetMenu {
    // As a member with an initializer, the harness is built before the constructor's body runs, so
    // the state written there is not written ahead of it.
    Harness h{logic_only()};
    PetMenu(double level, double pet) {
        GameState& g = gs();
        g.level = level;
        g.pet = pet;
        g.pet1have = 1;
        g.pet2have = 1;
    }
    void open() { h.room("petmenu"); }
};

TEST(PetMenu, FeedingNeedsALevelBelowThePlayersRoomInTheBarAndTwiceTheLevelInGold) {
    struct Case {
        double player, level, exp, gold;
        bool fed;
        const char* line;
    };
    // At level 2 the price is 2 * 2 = 4, so 4 gold feeds and 3 does not. Experience 400 still has
    // room for 100 more, while 500 is a full bar. A pet at the player's level, or above it as with
    // 7 against 2, is refused whatever the gold.
    const Case cases[] = {{10, 2, 0, 4, true, "cost: 4"},         {10, 2, 0, 3, false, "cost: 4"},
                          {10, 2, 400, 100, true, "cost: 4"},     {10, 2, 500, 100, false, "cost: 4"},
                          {2, 2, 0, 100, false, "maximum level"}, {2, 7, 0, 100, false, "maximum level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " exp " + std::to_string(c.exp) + " gold " +
                     std::to_string(c.gold));
        PetMenu m(c.player, 1);
        GameState& g = gs();
        g.pet1level = c.level;
        g.pet1exp = c.exp;
        g.penize = c.gold;
        // The line is read before the room opens, so it comes from the game state alone. Short
        // gold or a full bar still shows the cost; only the level limit changes the text.
        EXPECT_EQ(feed_price_line(g), c.line);
        m.open();
        m.h.sounds();
        feed(m.h);
        EXPECT_EQ(g.penize, c.fed ? c.gold - 2 * c.level : c.gold);
        EXPECT_EQ(times_played(m.h.sounds(), "so_receivegold"), c.fed ? 1 : 0);
        // From 400 this reads 500: the bar is full, but the hold before the level has only begun,
        // so it has not been emptied yet.
        if (c.fed) EXPECT_EQ(g.pet1exp, c.exp + 100);
    }
}

TEST(PetMenu, AFullBarGivesOneLevelOnThe18thStepOrThe9thWithBothPets) {
    struct Case {
        double exp1, exp2;
        int at;
        double pet;
    };
    // One full bar needs 18 steps. With both full the wait is half that, 9, and both pets have
    // risen by then. The last row's 600 shows that the two bars need not start equal.
    for (const Case& c : {Case{730, 0, 18, 1}, Case{500, 500, 9, 2}, Case{500, 600, 9, 0}}) {
        SCOPED_TRACE(c.at);
        PetMenu m(20, c.pet);
        GameState& g = gs();
        g.pet1exp = c.exp1;
        g.pet2exp = c.exp2;
        m.open();
        m.h.sounds();
        int landed = 0;
        // Stops at the first step that shows level 2; landed stays 0 if none does within 40 steps,
        // which then fails the comparison with c.at.
        for (int s = 1; s <= 40 && !landed; ++s) {
            m.h.step();
            if (g.pet1level == 2) landed = s;
            // Experience above a full bar is cut in the very first step, 730 to 500, so the
            // surplus does not carry into the next level.
            if (s == 1) EXPECT_EQ(g.pet1exp, 500);
        }
        EXPECT_EQ(landed, c.at);
        EXPECT_EQ(g.pet1exp, 0);
        EXPECT_EQ(g.pet2level, c.exp2 >= 500 ? 2 : 1);
        const auto played = m.h.sounds();
        EXPECT_EQ(times_played(played, "so_queststarted"), 1);
        // Two effects appear whether one pet rises or both, while the sound and the notice come
        // once.
        EXPECT_EQ(count<objpetlevelupeffect>(), 2);
        ASSERT_EQ(count<objpetlevelup>(), 1);
        // The notice takes the chosen pet, with 0 turned into 3, and not the pet that rose: in the
        // second row both rise and it holds 2.
        EXPECT_EQ(first<objpetlevelup>()->petted, c.pet == 0 ? 3 : c.pet);
        m.h.step(40);
        EXPECT_EQ(g.pet1level, 2);  // one hold, one level
    }
}

TEST(PetMenu, FeedingFrom450LandsALevel18StepsLater) {
    PetMenu m(20, 1);
    GameState& g = gs();
    g.pet1exp = 450;
    g.penize = 100;
    m.open();
    m.h.pointer_press(feed_x, feed_y);
    m.h.step();
    m.h.pointer_release(feed_x, feed_y);
    m.h.step();  // the feeding's step, the hold's first
    // 450 + 100 would be 550; the cap to 500 applies within the feeding's own step.
    EXPECT_EQ(g.pet1exp, 500);
    // With the feeding's step these make 17, one short of the 18 the hold needs, so the level must
    // still be 1.
    m.h.step(16);
    EXPECT_EQ(g.pet1level, 1);
    m.h.step();
    EXPECT_EQ(g.pet1level, 2);
    EXPECT_EQ(g.pet1exp, 0);
}

TEST(PetMenu, APetAtThePlayersLevelIsNeverLiftedAboveIt) {
    PetMenu m(5, 1);
    GameState& g = gs();
    g.pet1level = 5;
    g.pet1exp = 900;  // brought from wave games
    m.open();
    m.h.sounds();
    // 40 steps are more than two holds of 18, so a level that was merely late would show. The bar
    // is still cut to 500, but stays full instead of emptying.
    m.h.step(40);
    EXPECT_EQ(g.pet1level, 5);
    EXPECT_EQ(g.pet1exp, 500);
    EXPECT_EQ(times_played(m.h.sounds(), "so_queststarted"), 0);
    EXPECT_EQ(count<objpetlevelup>(), 0);
}

TEST(PetMenu, NothingToFeedComesAtMostOnceEvery40Steps) {
    PetMenu m(20, 0);
    GameState& g = gs();
    g.penize = 50;
    m.open();
    for (int k = 0; k < 10; ++k) feed(m.h);  // 20 steps
    EXPECT_EQ(count<objpetlevelup>(), 1);
    // With no pet chosen, feeding takes no gold and raises this notice, with the same 3 that a
    // level gained with no pet chosen uses.
    EXPECT_EQ(first<objpetlevelup>()->petted, 3);
    EXPECT_EQ(g.penize, 50);
    objfeedbutton* b = first<objfeedbutton>();
    // Moves the counter to one step before its end, so a single step re-arms the notice; pet0press
    // is 1 while it is ready and 0 once a feeding has used it.
    b->pet0counter = 39;
    m.h.step();
    EXPECT_EQ(b->pet0press, 1);
    feed(m.h);
    EXPECT_EQ(b->pet0press, 0);
}

TEST(PetMenu, AChoiceNeedsItsPetUnlockedAndAlwaysClicks) {
    PetMenu m(20, 0);
    GameState& g = gs();
    // This has to come before open(): the name bars are counted with no step after it, and the
    // locked pet must have none.
    g.pet2have = 0;
    m.open();
    EXPECT_EQ(count<objpet1namebar>(), 1);
    EXPECT_EQ(count<objpet2namebar>(), 0);
    EXPECT_EQ(count<objdrawpetnamebutton>(), 1);
    EXPECT_EQ(first<objdrawpetnamebutton>()->x, 445);
    const Instance* bear = first<objbearicon>();
    const Instance* wolf = first<objvlkicon>();
    m.h.sounds();
    tap_held(m.h, wolf->x, wolf->y);
    EXPECT_EQ(g.pet, 0);
    tap_held(m.h, bear->x, bear->y);
    EXPECT_EQ(g.pet, 1);
    // The refused tap on the locked wolf clicks just like the accepted one on the bear, hence two.
    EXPECT_EQ(times_played(m.h.sounds(), "so_buttonhit1"), 2);
    m.h.step();
    EXPECT_EQ(bear->image_index, 1);
}

TEST(PetMenu, ThePetNameRuleCountsTheAnswerAsTyped) {
    struct Case {
        int kind;
        const char* answer;
        const char* name;
        const char* message;
        double posible;
    };
    // The length is judged on the raw answer: 3 to 8 characters pass, 2, 9 and 13 do not.
    // Punctuation is dropped only afterwards, so "Rex!" passes as 4 and is kept as Rex, and "?!."
    // passes as 3 and leaves an empty name. A refused answer leaves the kind's own name.
    const Case cases[] = {
        {1, "Bo", "bear", "Name is not usable. Your pet name is bear", 0},
        {1, "Bob", "Bob", "Your pet name is Bob", 1},
        {2, "Fangface", "Fangface", "Your pet name is Fangface", 1},
        {2, "Fangfaces", "wolf", "Name is not usable. Your pet name is wolf", 0},
        {1, "Rex!", "Rex", "Your pet name is Rex", 1},
        {1, "?!.", "", "Your pet name is ", 1},
        {2, "Ulfur Ironpaw", "wolf", "Name is not usable. Your pet name is wolf", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PetMenu m(20, 0);
        m.open();
        m.h.dialogs().prompts.clear();
        m.h.dialogs().messages.clear();
        // The answer is supplied before the tap, because the tap is what raises the prompt that
        // uses it.
        m.h.answer(c.answer);
        // The two bars are different types, so both sides of the conditional are cast to their
        // shared base to give it one type.
        const Instance* bar = c.kind == 1 ? static_cast<Instance*>(first<objpet1namebar>())
                                          : static_cast<Instance*>(first<objpet2namebar>());
        ASSERT_NE(bar, nullptr);
        tap_held(m.h, bar->x, bar->y - 20);
        EXPECT_EQ(gs().pet_kind(c.kind).name, c.name);
        ASSERT_EQ(m.h.dialogs().prompts.size(), 1u);
        EXPECT_EQ(m.h.dialogs().prompts.front(), " Your pet name: ");
        ASSERT_EQ(m.h.dialogs().messages.size(), 1u);
        EXPECT_EQ(m.h.dialogs().messages.front(), c.message);
        EXPECT_EQ(gs().posible, c.posible);
    }
}

TEST(PetMenu, TheNameTagSwitchFlipsDrawpetname) {
    PetMenu m(20, 0);
    gs().drawpetname = 1;
    m.open();
    // This is the x the choice test reads from the button with the second pet locked; here both
    // are unlocked, and the button is in the same place.
    tap_held(m.h, 445, 690);
    EXPECT_EQ(gs().drawpetname, 0);
    tap_held(m.h, 445, 690);
    EXPECT_EQ(gs().drawpetname, 1);
}

}  // namespace
}  // namespace cinder
