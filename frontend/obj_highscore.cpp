/*
 * Create and each retry alarm post a list request and add its id to sent_; async_http takes the
 * first usable reply to one of those ids, parses it into rows_ and stops the alarm. The state
 * between them is text2, where empty means still asking, and ready, which lets draw show the rows.
 * Until then the screen shows its frame, title and row numbers.
 */
#include "frontend/obj_highscore.hpp"

#include <algorithm>

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "platform/draw.hpp"
#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
// The request carries this fixed name; the player's own name from the game state comes in when the
// reply is parsed, to mark the own row.
constexpr const char* asked_name = "player";
constexpr int retry_steps = 30;
constexpr int retry_alarm = 0;

constexpr double panel_x = 0, panel_y = -5, panel_w = 1280, panel_h = 650;
constexpr double band_alpha = 0.4;
constexpr double band_left = 40, band_right = 1240, band_above = 6, band_h = 50;
constexpr double title_x = 647, title_y = 37;
// Must equal table_y + row_gap (65 + 50 = 115), so that number 1 stands level with the first
// record.
constexpr double numbers_x = 140, first_row_y = 115, row_gap = 50;
constexpr double table_x = 170, table_y = 65;
constexpr double min_first_w = 20, min_name_w = 100;
constexpr double name_gap = 10, score_span = 740;
constexpr unsigned own_colour = 65535;  // yellow
constexpr double decoration_x = 0, decoration_y = 720;
constexpr Vec2 refresh_home{485, 690};

// The header row the screen asks for: empty heads, so only "." stands in the first column.
constexpr const char* header_first = ".";
}  // namespace

// The score column ends further right as the names widen. With x 170, a first field of 8 and a
// widest name of 150, wa is raised to 20, names start at 200 and scores end at 170 + 20 + 740 +
// 150 + 10 = 1090.
HighscoreColumns highscore_columns(double x, double first_w, double name_w) {
    const double wa = std::max(first_w, min_first_w), wb = std::max(name_w, min_name_w);
    return {x + wa + name_gap, x + wa + score_span + wb + name_gap};
}

void obj_highscore::create() {
    player_name = asked_name;
    ask();
    text2.clear();
    ready = false;
    alarm[retry_alarm] = retry_steps;
}

void obj_highscore::ask() {
    const int id = get_scores(player_name, leaderboard_rows);
    texthandle = id;
    sent_.push_back(id);
}

// Setting the alarm again after each request is what repeats it; once text2 is filled the chain
// ends.
void obj_highscore::alarm_event(int n) {
    if (n != retry_alarm || !text2.empty()) return;
    ask();
    alarm[retry_alarm] = retry_steps;
}

void obj_highscore::async_http(const HttpReply& reply) {
    // The first usable reply to any request of this screen fills it, however late it comes.
    if (ready || reply.status != HttpReply::complete) return;
    if (std::find(sent_.begin(), sent_.end(), reply.id) == sent_.end()) return;
    text2 = reply.body;
    debug_log(text2);
    if (!usable_reply(reply)) {
        // Must be emptied again: alarm_event takes a non-empty text2 as success and would stop
        // asking.
        text2.clear();
        return;
    }
    ready = true;
    alarm[retry_alarm] = -1;
    rows_ = parse_reply(text2, gs().name);
}

void obj_highscore::draw() {
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_sprite_stretched("bigborder", 0, panel_x, panel_y, panel_w, panel_h);
    // Bands lie behind the odd rows 1 to 9; row 3 gets 115 + 100 - 6 = 209.
    for (int row = 1; row <= leaderboard_rows; row += 2) {
        const double y = first_row_y + row_gap * (row - 1) - band_above;
        draw_sprite_stretched_ext("blackbox", 0, band_left, y, band_right - band_left, band_h, untinted,
                                  band_alpha);
    }
    MenuButton::draw_white_text(title_x, title_y, "Online leaderboards", Font::fonttitle);

    draw_set_font(Font::fontlist);
    draw_set_color(white);
    draw_set_halign(HAlign::left);
    draw_set_valign(VAlign::top);
    for (int row = 1; row <= leaderboard_rows; ++row)
        draw_text(numbers_x, first_row_y + row_gap * (row - 1), std::to_string(row) + ".");

    if (ready) {
        // Measured after fontlist is set, the font the rows are drawn in, so the columns fit the
        // text.
        double first_w = string_width(header_first), name_w = 0;
        for (const LeaderboardRow& r : rows_) {
            first_w = std::max(first_w, string_width(r.first));
            name_w = std::max(name_w, string_width(r.name));
        }
        const HighscoreColumns c = highscore_columns(table_x, first_w, name_w);
        for (size_t i = 0; i < rows_.size(); ++i) {
            const LeaderboardRow& r = rows_[i];
            const double y = table_y + row_gap * static_cast<double>(i + 1);
            draw_set_color(r.own ? own_colour : white);
            draw_set_halign(HAlign::left);
            draw_text(c.name_x, y, r.name);
            draw_set_halign(HAlign::right);
            draw_text(c.score_right, y, r.score);
        }
    }

    draw_sprite("sprboarddecor", 0, decoration_x, decoration_y);
    // Drawn last, over the rows, on the same rectangle as the panel at the start.
    draw_sprite_stretched("bigborderbezprostredku", 0, panel_x, panel_y, panel_w, panel_h);
}

// "Refresh": starts the screen over, which asks the server again at once.
class objrefreshbutton : public MenuButton {
public:
    objrefreshbutton() {
        label = "Refresh";
        home = refresh_home;
    }
    void step() override { keep_music_playing(); }

protected:
    void on_release() override {
        play_click();
        room_restart();
    }
};

namespace {
const Registrar<obj_highscore> registered("obj_highscore", [](TypeBuilder<obj_highscore>& t) {
    t.preloads("bigborder", "blackbox", "sprboarddecor", "bigborderbezprostredku");  // the board's frame
    t.var("player_name", &obj_highscore::player_name);
    t.var("texthandle", &obj_highscore::texthandle);
    t.var("text2", &obj_highscore::text2);
    t.var("ready", &obj_highscore::ready);
});
const Registrar<objrefreshbutton> r_refresh("objrefreshbutton", [](TypeBuilder<objrefreshbutton>& t) {
    t.sprite("sprmenubutton");
});
}  // namespace

}  // namespace cinder
