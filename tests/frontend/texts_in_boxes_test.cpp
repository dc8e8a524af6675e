// Every text of the game's tables, measured in its font as it is drawn, fits the box it is drawn in, with a
// margin, at a size that still reads: the banners, the quest panel, the buttons of every room, the statistics
// rows, the shop rows and the dialogue lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "defences/defencekit.hpp"
#include "effects/objnotificationbanners.hpp"
#include "frontend/shop.hpp"
#include "frontend/statspanel.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/text_fit.hpp"
#include "platform/world.hpp"
#include "story/objdialogplayer.hpp"
#include "story/objdialoguebg.hpp"

namespace cinder {
namespace {

const std::string longest_name = "WWWWWWWWWW";  // ten of the widest letter: the longest name the prompt takes

// The width the text is drawn at in `font` when it is kept `width` wide; fails when it would have to shrink
// below a readable size to fit.
double drawn_width(const std::string& text, Font font, double width) {
    const DrawStateGuard keep;
    draw_set_font(font);
    const FittedText fit = fit_in_box(text, width);
    EXPECT_GE(fit.scale, readable_text_scale) << '"' << text << "\" shrinks to " << fit.scale;
    return string_width(fit.text) * fit.scale;
}

const Sprite& art(const char* name) {
    const Sprite* s = sprites().find(name);
    EXPECT_NE(s, nullptr) << name;
    static const Sprite none;
    return s ? *s : none;
}

struct TextBoxes : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
    Harness h;
};

TEST_F(TextBoxes, BannersKeepTheirWordsInsideTheirPictures) {
    // The side banners' card: drawn 215 px left of and 2 px above the banner at 1 x 1.2, its words centred
    // 10 px left of and 20 px above it. The card must be centred on the words, and the words keep 20 px from
    // its ends.
    const Sprite& card = art("sproboustranyborder");
    const double card_left = -215 - card.origin_x, card_right = card_left + card.width;
    const double card_top = -2 - card.origin_y * 1.2, card_bottom = card_top + card.height * 1.2;
    EXPECT_NEAR((card_left + card_right) / 2, -10, 1);
    EXPECT_NEAR((card_top + card_bottom) / 2, -20, 2);
    for (const std::string& line :
         {longest_name + " LEVELED UP!", std::string("Nothing to Feed"), std::string("SCOUT TOWER UPGRADED!"),
          std::string("GUARD TOWER UPGRADED!"), std::string("Nothing to upgrade!")}) {
        SCOPED_TRACE(line);
        EXPECT_LE(drawn_width(line, Font::fontsmall, side_banner_text_width), card.width - 2 * 20);
    }
    // The banners draw what the table says.
    h.blank_room();
    gs().pet = 0;
    gs().tower = 0;
    EXPECT_EQ(static_cast<SideBanner*>(create_by_name("objpetlevelup", 0, 0))->line(), "Nothing to Feed");
    EXPECT_EQ(static_cast<SideBanner*>(create_by_name("objtowerlevelup", 0, 0))->line(),
              "Nothing to upgrade!");

    // The level-up and cooldowns banners' picture at 2.4 times its width, less 24 px each side.
    const double picture = art("sprnewlevelbg").width * 2.4 - 2 * 24;
    EXPECT_LE(drawn_width("LEVEL UP!", Font::fonttitle, centre_banner_text_width), picture);
    EXPECT_LE(drawn_width("COOLDOWNS RESTORED!", Font::fonttitle, centre_banner_text_width), picture);
    for (int level = 1; level <= 50; ++level)
        if (const std::string line = unlock_line(level); !line.empty())
            EXPECT_LE(drawn_width(line, Font::fontsmall, centre_banner_text_width), picture) << line;
}

TEST_F(TextBoxes, TheQuestPanelsWordsStayInsideItsFrame) {
    h.room("storyroom1");
    objdialogplayer& c = *first<objdialogplayer>();
    // The counters at their widest: two digits each, and the preview both running and done.
    c.zasazen = 12;
    c.bbuild = 10;
    c.mbuild = 10;
    c.bdestroyed = 1;
    for (double preview : {10.0, 50.0}) {
        c.constructerusing = preview;
        for (int step : {2, 17, 21, 23, 27, 29, 38, 39, 44}) {
            SCOPED_TRACE(step);
            const objdialogplayer::QuestPanel p = c.quest_panel(step);
            ASSERT_FALSE(p.title.empty());
            // From the column right of the badge to 14 px short of the frame's right edge.
            const double room = p.w - quest_text_dx - quest_text_margin;
            EXPECT_LE(drawn_width(p.title, Font::fontbutton, room), room);
            // The title, the goal lines and the bar's label are one line each.
            const int lines = !p.line1.empty() + !p.line2.empty() + p.bar;
            double block;
            {
                const DrawStateGuard keep;
                draw_set_font(Font::fontbutton);
                block = string_height("A");
                draw_set_font(Font::fontname);
                block += lines * string_height("A");
            }
            for (const std::string* line : {&p.line1, &p.line2})
                if (!line->empty()) EXPECT_LE(drawn_width(*line, Font::fontname, room), room) << *line;
            if (p.bar) {
                EXPECT_LE(quest_bar_w, p.w - 2 * quest_text_margin) << "the bar inside the frame";
                block += quest_bar_h;
            }
            // The words and the bar, one under another, leave a margin above and below inside the frame.
            EXPECT_LE(block, p.h - quest_text_margin) << p.title;
        }
    }
}

// Drawn for real: no white of the words in the frame's right and bottom margins or past them, and some in
// the frame.
TEST_F(TextBoxes, TheQuestPanelDrawsNoWordInItsMargins) {
    h.room("storyroom1");
    h.step(2);
    objdialogplayer& c = *first<objdialogplayer>();
    c.zasazen = 12;
    c.bbuild = 10;
    c.mbuild = 10;
    c.constructerusing = 10;
    for (int step : {2, 17, 21, 23, 27, 29, 38, 39, 44}) {
        SCOPED_TRACE(step);
        gs().dialog = step;
        const objdialogplayer::QuestPanel p = c.quest_panel(step);
        const Pixels px = drawn(h);
        const auto white_in = [&](double x0, double y0, double x1, double y1) {
            int n = 0;
            for (int y = int(y0); y < int(y1); ++y)
                for (int x = int(x0); x < int(x1); ++x) {
                    const std::uint32_t v = px.at(x, y);
                    n += (v >> 16 & 0xFF) > 235 && (v >> 8 & 0xFF) > 235 && (v & 0xFF) > 235;
                }
            return n;
        };
        const double l = quest_panel_x, t = quest_panel_y, r = l + p.w, b = t + p.h;
        EXPECT_GT(white_in(l + quest_text_dx, t, r - quest_text_margin, b), 100) << "the words";
        EXPECT_EQ(white_in(r - quest_text_margin, t, r + 40, b), 0) << "the right margin";
        EXPECT_EQ(white_in(l + quest_text_dx, b - 4, r, b + 20), 0) << "the bottom edge";
    }
}

TEST_F(TextBoxes, EveryButtonsLabelFitsItsPlank) {
    GameState& g = gs();
    g.name = longest_name;
    g.level = 50;  // every dungeon's button and every unlock shown
    for (const std::string& room : h.world().room_order()) {
        SCOPED_TRACE(room);
        h.room(room);
        h.step(2);
        if (h.world().room() != room) continue;  // a room that moves straight on
        for (const Instance* i : world().instances()) {
            const auto* b = dynamic_cast<const MenuButton*>(i);
            if (!b || !i->alive()) continue;
            const std::string label = b->shown_label();
            if (label.empty()) continue;
            const double plank = i->bbox().width();
            EXPECT_LE(drawn_width(label, b->shown_label_font(), b->label_width()),
                      plank - 2 * button_label_margin)
                << '"' << label << "\" on " << i->type_name();
        }
    }
}

// "Continue" and its plank agree on both screens that draw it, each in its own font and height: the word
// inside the plank's top face, clear of the arrows the art draws at the face's right end.
TEST_F(TextBoxes, ContinueSitsOnItsPlankClearOfTheArrows) {
    const Sprite& plank = art("sprcontinuebutton");
    // In the art, from the picture's top-left corner: the top face and the arrows' box.
    const Box face{9, 7, 231, 45}, arrows{190, 12, 213, 28};
    struct Case {
        const char* room;
        const char* button;
    };
    for (const Case& k : {Case{"newcharacter", "objcreatecharbutton"},
                          Case{"gamefinishedroom", "objgamestatsfinishedbutton"}}) {
        SCOPED_TRACE(k.room);
        h.room(k.room);
        h.step(1);
        const auto* b = dynamic_cast<const MenuButton*>(first_by_name(k.button));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sprite_name(), "sprcontinuebutton");
        const DrawStateGuard keep;
        draw_set_font(b->shown_label_font());
        const double w = string_width(b->shown_label()), hgt = string_height(b->shown_label());
        // Centred on the button's origin, less its rise: in the picture's own pixels.
        const double cx = plank.origin_x, cy = plank.origin_y - b->shown_label_rise();
        const Box word{cx - w / 2, cy - hgt / 2, cx + w / 2, cy + hgt / 2};
        EXPECT_GE(word.left, face.left);
        EXPECT_LE(word.right, arrows.left - 4) << "the arrows beside the word";
        EXPECT_FALSE(word.overlaps(arrows));
        EXPECT_GE(word.top, 0);
        EXPECT_LE(word.bottom, face.bottom) << "the word above the plank's lower edge";
    }
}

TEST_F(TextBoxes, StatisticsRowsKeepTheLabelClearOfTheValue) {
    GameState& g = gs();
    // Figures far past any real game's.
    for (double* v : {&g.totalkills, &g.totalstarts, &g.totaldeaths, &g.totalgiveups, &g.landminekills,
                      &g.barricades, &g.barricadesdestroyed, &g.wavessurvived, &g.lasttotalkills,
                      &g.lastgoldacquired, &g.lastpauses, &g.lastsprints, &g.lastlandminekills,
                      &g.lastbarricades, &g.lastbarricadesdestroyed, &g.lastwavessurvived})
        *v = 9999999;
    g.h = g.lasth = 99999;
    g.m = g.lastm = g.s = g.lasts = 59;
    for (const StatsRows& rows : {lifetime_stats_rows(g), last_round_stats_rows(g)})
        for (const StatsRow& r : rows) {
            SCOPED_TRACE(r.label);
            const double value = drawn_width(r.value, Font::fontlist, stats_row_width);
            const double label =
                drawn_width(r.label, Font::fontlist, stats_row_width - stats_column_gap - value);
            EXPECT_LE(label + stats_column_gap + value, stats_row_width);
        }
}

TEST_F(TextBoxes, ShopRowsKeepClearOfThePrice) {
    for (Shop shop : {Shop::gunsmith, Shop::armoury})
        for (int k = 0; k < shop_item_count; ++k) {
            const ShopItem& item = shop_item(shop, k);
            SCOPED_TRACE(item.shop_name);
            EXPECT_LE(drawn_width(item.shop_name, Font::fontbutton, shop_text_width), shop_text_width);
            for (const char* line : shop_lines(shop, k))
                EXPECT_LE(drawn_width(line, Font::fontname, shop_text_width), shop_text_width) << line;
            // The price, right-aligned at 790, stays 20 px clear of the name's column (from 200).
            const DrawStateGuard keep;
            draw_set_font(Font::fontsmall);
            EXPECT_LE(200 + shop_text_width + 20, 790 - string_width(std::to_string(int(item.price))));
        }
}

TEST_F(TextBoxes, DialogueLinesFitTheBoxWithTheLongestName) {
    gs().name = longest_name;
    h.room("storyroom1");
    h.step(5);
    const objdialoguebg* box = first<objdialoguebg>();
    ASSERT_NE(box, nullptr);
    // The words start 470 px left of the box's middle and keep at least 40 px inside its ends.
    EXPECT_LE(dialogue_text_width / 2 + 40, art("sprdialoguebg").width * 2.4 / 2);
    EXPECT_NE(box->text[2].find(longest_name), std::string::npos);
    size_t longest = 0;
    for (const std::string& line : box->text) {
        longest = std::max(longest, line.size());
        EXPECT_LE(drawn_width(line, Font::fontlist, dialogue_text_width), dialogue_text_width) << line;
    }
    EXPECT_LE(longest, 54u) << "a line at most as long as a line may be";
    EXPECT_LE(drawn_width(longest_name, Font::fonttitle, dialogue_text_width), dialogue_text_width);
    // A line of 54 of the widest letter still reads.
    EXPECT_LE(drawn_width(std::string(54, 'W'), Font::fontlist, dialogue_text_width), dialogue_text_width);
}

}  // namespace
}  // namespace cinder
