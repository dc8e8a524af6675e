// The online leaderboard screen: asks the server for the ten best, once a second until a usable reply comes,
// and draws them as a table with the player's own row in yellow; "Refresh" starts it over.
#pragma once

#include <string>
#include <vector>

#include "frontend/leaderboard.hpp"
#include "platform/instance.hpp"

namespace cinder {

class obj_highscore : public Instance {
public:
    std::string player_name;  // the name the list request carries
    double texthandle = 0;    // the latest list request
    std::string text2;        // the accepted reply, empty until one is usable
    bool ready = false;

    void create() override;
    void alarm_event(int n) override;
    void async_http(const HttpReply& reply) override;
    void draw() override;

    const std::vector<LeaderboardRow>& rows() const { return rows_; }

private:
    void ask();
    std::vector<int> sent_;  // every list request of this screen, so a late reply still fills the table
    std::vector<LeaderboardRow> rows_;
};

// The table's two columns for rows whose widest first field and name are `first_w` and `name_w`: where the
// names start and where the scores end, for a table whose row 0 stands at x.
struct HighscoreColumns {
    double name_x, score_right;
};
HighscoreColumns highscore_columns(double x, double first_w, double name_w);

}  // namespace cinder
