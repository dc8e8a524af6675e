/*
 * Keeps a score table in SQLite and serves it over HTTP through two POST routes, one that stores a
 * score and one that lists the best. A request body first goes through checked, which parses the
 * form, demands the token and then the exact set of fields; after that add_score and display test
 * the values and call Scores. The Scores methods that run SQL take one shared lock, because
 * requests are answered on several threads over a single connection. Open the Scores before
 * requests arrive, bind the Server before listen or start, and keep the Scores alive longer than
 * the Server, which holds a reference to it.
 */
#include "tools/leaderboard-server/board.hpp"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text.hpp"

namespace cinder::board {

namespace {
constexpr const char* add_path = "/Cinderholt/addscore.php";
constexpr const char* list_path = "/Cinderholt/display.php";
constexpr size_t max_score_digits = 15;  // below 2^53, so every score reads back exactly
constexpr size_t token_digits = 9;
constexpr int busy_timeout_ms = 5000;

// An empty text is refused too, so the number parsing further down never gets one, which would
// throw. Signs, blanks and exponents such as "5e3" fail as well.
bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A form value: %XX escapes and "+" for a blank; nullopt for a broken escape.
std::optional<std::string> form_decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must be there: in "%4" i + 2 is 2, the size of the text, so it is
            // broken, while "%41" has size 3 and passes.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // The decoded byte is appended as it is: "%2B" gives 2 * 16 + 11 = 43, a real "+",
            // which is not turned into a blank.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The fields of a form body in order; nullopt when a field has no "=" or a broken escape.
std::optional<std::vector<std::pair<std::string, std::string>>> form_fields(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& pair : string_split("&", body, false)) {
        // Only the first "=" separates, so "a=b=c" gives the value "b=c".
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::optional<std::string> value = form_decode(std::string_view(pair).substr(eq + 1));
        if (!value) return std::nullopt;
        // The key stays undecoded, so a field name written with escapes matches none of the wanted
        // ones.
        fields.emplace_back(pair.substr(0, eq), std::move(*value));
    }
    return fields;
}

// Characters of well-formed UTF-8 text without control characters; nullopt for anything else.
std::optional<size_t> plain_chars(std::string_view s) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++chars) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length of the character in bytes; 0 marks a byte
        // that cannot start one.
        size_t n = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 0;
        // Must come before the loop below, which reads the n - 1 bytes that follow.
        if (n == 0 || i + n > s.size()) return std::nullopt;
        // The shifted mask drops the length bits. For the bytes C3 A9, n is 2 and the mask 0x1F,
        // which leaves 3; adding the six low bits of A9 gives 0xE9.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // least[n] is the smallest value that needs n bytes, so a longer spelling is refused: C0
        // AF would give 0x2F, below 0x80. Surrogates and values past the end of Unicode are
        // refused too.
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return std::nullopt;
        i += n;
    }
    return chars;
}

// Compares in time that does not depend on where the texts differ.
bool same_token(std::string_view a, std::string_view b) {
    // The loop below indexes both texts by the size of a, so the sizes must agree first.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

const Answer bad_token{403, "bad token"};
const Answer bad_request{400, "bad request"};

// The fields by name when the body carries the token once and exactly the `wanted` fields, each once;
// otherwise nullopt with the answer to give.
std::optional<std::map<std::string, std::string>> checked(std::string_view body, std::string_view token,
                                                          std::initializer_list<std::string_view> wanted,
                                                          Answer& refusal) {
    const auto fields = form_fields(body);
    int tokens = 0;
    bool token_ok = false;
    // Takes the place of the fields when the body could not be parsed: the loop then finds no
    // token, and the answer is 403.
    static const std::vector<std::pair<std::string, std::string>> none;
    for (const auto& [k, v] : fields ? *fields : none) {
        if (k != "hash") continue;
        ++tokens;
        token_ok = same_token(v, token);
    }
    // Exactly one token is demanded, so token_ok, which holds the result for the last one seen,
    // speaks for the only one. Past this point fields is set, as a token was found in it.
    if (tokens != 1 || !token_ok) {
        refusal = bad_token;
        return std::nullopt;
    }
    std::map<std::string, std::string> by_name;
    for (const auto& [k, v] : *fields) {
        // emplace reports false for a name already present, so a repeated field is refused like an
        // unknown one.
        if (std::find(wanted.begin(), wanted.end(), k) == wanted.end() || !by_name.emplace(k, v).second) {
            refusal = bad_request;
            return std::nullopt;
        }
    }
    // With no unknown and no repeated names, equal counts mean that no wanted field is missing.
    if (by_name.size() != wanted.size()) {
        refusal = bad_request;
        return std::nullopt;
    }
    return by_name;
}

// The decoded name when the game could have sent it.
std::optional<std::string> player_name(const std::string& field) {
    std::optional<std::string> name = base64_decode(field);
    if (!name) return std::nullopt;
    // The limit counts characters, not bytes: a name of five letters, two of them accented, may
    // take seven bytes and counts as five. An empty name passes.
    std::optional<size_t> chars = plain_chars(*name);
    if (!chars || *chars > max_name_chars) return std::nullopt;
    return name;
}
}  // namespace

bool valid_token(std::string_view token) { return token.size() == token_digits && all_digits(token); }

Scores::~Scores() {
    // SQLite usually hands back a handle even when opening fails, and that one has to be closed as
    // well.
    if (db_) sqlite3_close(db_);
}

bool Scores::open(const std::string& path, std::string* error) {
    const std::lock_guard hold(*lock_);
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        return false;
    }
    // When another connection holds the database, a statement waits up to five seconds before it
    // fails.
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    char* msg = nullptr;
    // Can run again on an existing file, thanks to IF NOT EXISTS. The index has the same order as
    // the query in best, so the top rows are read without sorting the table; ids only grow, so the
    // lower id is the earlier score.
    const int rc = sqlite3_exec(db_,
                                "PRAGMA journal_mode=WAL;"
                                "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " name BLOB NOT NULL, score INTEGER NOT NULL CHECK (score >= 0),"
                                " at INTEGER NOT NULL);"
                                "CREATE INDEX IF NOT EXISTS scores_rank ON scores (score DESC, id ASC);",
                                nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : "cannot create the table";
        // The message belongs to SQLite, so it is freed after the copy into error; freeing null
        // does nothing.
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool Scores::add(const std::string& name, long long score) {
    const std::lock_guard hold(*lock_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO scores (name, score, at) VALUES (?1, ?2, ?3)", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Bound as bytes with a length, so the name is stored unchanged, whatever letters it holds.
    sqlite3_bind_blob(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, score);
    sqlite3_bind_int64(st, 3, now);
    // An INSERT returns no rows, so "done" is the one good result; a failed constraint or a wait
    // that ran out gives false, and the client gets 500.
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

std::string Scores::best(int rows) {
    const std::lock_guard hold(*lock_);
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, score FROM scores ORDER BY score DESC, id ASC LIMIT ?1", -1,
                           &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, rows);
        for (int rank = 1; sqlite3_step(st) == SQLITE_ROW; ++rank) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
            // SQLite returns null for a blob of length zero, which is how an empty name comes
            // back.
            const std::string name(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            // A row reads rank, name, score, as in "1-" + name + "-50|". Base64 uses neither "-"
            // nor "|", so the name cannot be mistaken for a separator.
            out += std::to_string(rank) + "-" + base64_encode(name) + "-" +
                   std::to_string(sqlite3_column_int64(st, 1)) + "|";
        }
    }
    sqlite3_finalize(st);
    return out.empty() ? "|" : out;  // an empty board still answers, so the game shows it at once
}

long long Scores::size() {
    const std::lock_guard hold(*lock_);
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the query fails, which sets a failure apart from an empty table.
    long long n = -1;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM scores", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

Answer add_score(Scores& scores, std::string_view body, std::string_view token) {
    Answer refusal;
    auto fields = checked(body, token, {"name", "score", "hash"}, refusal);
    if (!fields) return refusal;
    const std::optional<std::string> name = player_name(fields->at("name"));
    const std::string& score = fields->at("score");
    // The limit on digits also keeps stoll from overflowing. Leading zeros count towards it.
    if (!name || !all_digits(score) || score.size() > max_score_digits) return bad_request;
    if (!scores.add(*name, std::stoll(score))) return {500, "not stored"};
    return {200, "OK"};
}

Answer display(Scores& scores, std::string_view body, std::string_view token) {
    Answer refusal;
    auto fields = checked(body, token, {"name", "no_lines", "hash"}, refusal);
    if (!fields) return refusal;
    const std::string& lines = fields->at("no_lines");
    // The name must be valid although the list does not use it. Three digits at most keep stoi in
    // range before the row limit is tested.
    if (!player_name(fields->at("name")) || !all_digits(lines) || lines.size() > 3) return bad_request;
    const int rows = std::stoi(lines);
    if (rows < 1 || rows > max_rows) return bad_request;
    return {200, scores.best(rows)};
}

Server::Server(Scores& scores, std::string token)
    : scores_(scores), token_(std::move(token)), http_(std::make_unique<httplib::Server>()) {
    // The HTTP library refuses a larger body with 413 itself, so the handlers never see it.
    http_->set_payload_max_length(max_body_bytes);
    // Wraps a handler as a route. The returned closure keeps this, so the Server must stay at the
    // same address for as long as http_ may call it.
    const auto route = [this](Answer (*handle)(Scores&, std::string_view, std::string_view)) {
        return [this, handle](const httplib::Request& req, httplib::Response& res) {
            const Answer a = handle(scores_, req.body, token_);
            res.status = a.status;
            res.set_content(a.body, "text/plain");
        };
    };
    http_->Post(add_path, route(&add_score));
    http_->Post(list_path, route(&display));
}

// A thread still joinable when destroyed would end the program, so stop joins it first.
Server::~Server() { stop(); }

int Server::bind(const std::string& host, int port) {
    // With port 0 the system chooses, and the number it chose is returned for clients to use.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread until stop is called; start runs it on a thread of its own.
void Server::listen() { http_->listen_after_bind(); }

void Server::start() {
    thread_ = std::thread([this] { listen(); });
    // Waits until the server is running, so that a client can connect right after start returns,
    // but for two seconds at most.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
         !http_->is_running() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Server::stop() {
    // Has to come before the join: it makes listen return, and without that the join would wait
    // forever. A second call, as from the destructor after an explicit stop, finds nothing left to
    // join.
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace cinder::board
