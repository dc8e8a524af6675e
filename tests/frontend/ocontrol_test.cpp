// The advert hook: its initialisation with the build's identifiers, and its log lines and rewards by event.
#include <gtest/gtest.h>

#include "build_settings.hpp"
#include "game/gamestate.hpp"
#include "platform/adverts.hpp"
#include "platform/harness.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {
// Captures the log for one scope. The constructor also throws away lines already held, and the
// destructor ends the capture even when a failed ASSERT returns early from the test.
struct LogCapture {
    LogCapture() {
        log_capture(true);
        log_take();
    }
    ~LogCapture() { log_capture(false); }
};
}  // namespace

TEST(AdvertHook, EveryPlayRoomInitialisesTheServiceWithTheBuildsIdentifiers) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // Drops calls recorded before the room was entered. The comparison below is with the whole
    // list, so a second initialisation would fail it too.
    adverts().calls.clear();
    h.room("room1");
    const GameState& g = gs();
    EXPECT_EQ(g.AppId, settings::advert_app_id);
    EXPECT_EQ(g.ZoneId, settings::advert_zone_id);
    EXPECT_EQ(g.QuonZoneId, "");  // not iOS
    EXPECT_EQ(adverts().calls, (std::vector<std::string>{"initialise " + g.AppId + " " + g.ZoneId + " "}));
}

TEST(AdvertHook, RewardsCountOnlyWhileAHookIsThereAndOtherEventsLogTheirLines) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    LogCapture capture;
    h.room("room1");
    // Discards what entering the room logged, leaving only the lines of the events.
    log_take();
    World& w = h.world();
    w.post_social({101, {{"currency", "gems"}, {"amount", "5"}}});
    w.post_social({101, {{"currency", "gems"}, {"amount", "5"}}});
    w.post_social({101, {{"currency", "gems"}, {"amount", "nan"}}});  // not a number: nothing counts
    // The expected line has the keys in alphabetical order, not in the order posted here, and the
    // quote inside the note escaped.
    w.post_social({102, {{"status", "done"}, {"note", "a\"b"}}});
    w.post_social({7, {{"x", "1"}}});
    h.step(1);
    // 5 + 5 from the first two events. The third adds nothing, though its "awarded nan gems" line
    // is still logged; adding it would turn the total into NaN.
    EXPECT_EQ(gs().coins, 10);
    const std::vector<std::string> expected = {
        "Async social event received", "awarded 5 gems",
        "Async social event received", "awarded 5 gems",
        "Async social event received", "awarded nan gems",
        "Async social event received", R"({"kind":102,"note":"a\"b","status":"done"})",
        "Async social event received", "Non-101 social async action returned. Nothing awarded.",
    };
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the line, so this skips
    // exactly the lines that begin with "adverts:".
    for (const std::string& l : log_take())
        if (l.rfind("adverts:", 0) != 0) lines.push_back(l);
    EXPECT_EQ(lines, expected);

    // The next play room's hook starts the count again; a room without a hook drops the event.
    h.room("room2");
    // The 10 earned in the first room are gone on entry, so a reward wrongly counted in the next
    // room would show as 3.
    EXPECT_EQ(gs().coins, 0);
    h.room("gamemenu");
    w.post_social({101, {{"currency", "gems"}, {"amount", "3"}}});
    h.step(1);
    EXPECT_EQ(gs().coins, 0);
}
