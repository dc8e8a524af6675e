// The online leaderboard's two requests and its reply: the list request and the score submission (form
// bodies to the server the build names), and the parser that turns a list reply into rows ready to draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cinder {

struct HttpReply;

inline constexpr int leaderboard_rows = 10;  // the screen's rows, and the most records a reply gives it

// The form bodies, byte for byte: the name as UTF-8, then Base64, then percent-encoded.
std::string list_request_body(std::string_view name, int rows, std::string_view token);
std::string score_request_body(std::string_view name, double score, std::string_view token);
// A score as the server reads it: decimal digits only; a value below 0 or not finite is sent as 0, a
// fraction is dropped.
std::string score_text(double score);

// Posts the list request to the configured server and returns its request id.
int get_scores(std::string_view name, int rows);
// Posts the score submission; its reply is not awaited.
void send_score(std::string_view name, double score);

// A reply that may fill the table: a complete 2xx reply whose body is neither empty nor "IOException".
bool usable_reply(const HttpReply& reply);

struct LeaderboardRow {
    std::string first;  // never drawn: its width only moves the columns
    std::string name;   // the decoded name, safe to draw; empty when it is not valid Base64
    std::string score;  // the score field, safe to draw
    bool own = false;   // the decoded name equals the own name exactly
};

// The records of a reply, in order: as many as it has "|", counting only the non-empty pieces between them,
// at most `max_rows`. Missing fields are empty, fields after the third are ignored; control characters and
// bytes that are not UTF-8 are made blanks and U+FFFD, so a row is one line of plain text.
std::vector<LeaderboardRow> parse_reply(std::string_view body, std::string_view own_name,
                                        int max_rows = leaderboard_rows);

// Text for one line on screen: control characters become blanks, bytes that are not UTF-8 become U+FFFD.
std::string drawable_text(std::string_view bytes);

}  // namespace cinder
