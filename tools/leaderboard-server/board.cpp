/*
 * Stores scores in an SQLite table and serves them over HTTP with libmicrohttpd, one route adding
 * a score and one listing the best. The daemon calls the callbacks in order: a connection is
 * recorded with its address and deadline, the raw target is noted, the head is checked, the body
 * gathered, and then add_score() or display() turns the body into an Answer. Both of those check
 * the token and the exact set of fields before they touch the Scores. The daemon's thread and the
 * reaper thread share the connection table under connections_lock_, and the reaper shuts
 * connections whose deadline has passed. bind() has to succeed before start(), and stop() ends the
 * reaper before the daemon.
 */
#include "tools/leaderboard-server/board.hpp"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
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
// How long a statement waits for a lock held by another connection to the database before it
// fails.
constexpr int busy_timeout_ms = 5000;

// Signs, blanks and the empty text fail too, so what passes can go to stoll, stoi or stoul once
// its length is bounded; those would throw on text without digits or on a value out of range.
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
            // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it,
            // while "%41" has size 3 and goes on.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign. A plus in base64 has to come this way,
            // since a bare one has already become a blank.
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
        // Only the first "=" splits, so the padding at the end of a base64 value stays in the
        // value. The key is taken as sent, without decoding.
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::optional<std::string> value = form_decode(std::string_view(pair).substr(eq + 1));
        if (!value) return std::nullopt;
        fields.emplace_back(pair.substr(0, eq), std::move(*value));
    }
    return fields;
}

// Characters of well-formed UTF-8 text without control characters; nullopt for anything else.
std::optional<size_t> plain_chars(std::string_view s) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++chars) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence. A stray continuation byte (0x80 to 0xBF)
        // or a byte from 0xF8 up matches no pattern, gets 0 and is refused below.
        size_t n = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 0;
        if (n == 0 || i + n > s.size()) return std::nullopt;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest code point that needs n bytes, indexed by n. Anything lower is an overlong
        // form: C0 80 decodes to 0, below 0x80, and is refused. Without this one character could
        // be spelled in several ways.
        static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        // The control characters below 0x20, and DEL with the block that follows it up to 0x9F.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return std::nullopt;
        i += n;
    }
    return chars;
}

// Compares in time that does not depend on where the texts differ.
bool same_token(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length instead of returning at the first one.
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
    // The token is judged before the other fields, so a body that does not parse at all gets the
    // token refusal, not "bad request".
    const auto fields = form_fields(body);
    int tokens = 0;
    bool token_ok = false;
    // Stands in for the fields of a body that did not parse. Being an lvalue of the same type, it
    // lets the loop's range refer to either vector without a copy.
    static const std::vector<std::pair<std::string, std::string>> none;
    for (const auto& [k, v] : fields ? *fields : none) {
        if (k != "hash") continue;
        ++tokens;
        // With several tokens this holds the result for the last one, which does not matter, as
        // the count alone then refuses the body.
        token_ok = same_token(v, token);
    }
    if (tokens != 1 || !token_ok) {
        refusal = bad_token;
        return std::nullopt;
    }
    // From here on the body is known to have parsed, since one token was found in it, so *fields
    // may be read.
    std::map<std::string, std::string> by_name;
    for (const auto& [k, v] : *fields) {
        // emplace() reports false for a key already there, which is how a repeated field is
        // caught.
        if (std::find(wanted.begin(), wanted.end(), k) == wanted.end() || !by_name.emplace(k, v).second) {
            refusal = bad_request;
            return std::nullopt;
        }
    }
    // The loop let in only wanted names, each once, so an equal count means that none is missing.
    // The token field counts as well and must be in `wanted`.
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
    // The limit counts characters, not bytes: a name of two-byte letters may take twice as many
    // bytes as its length in characters.
    std::optional<size_t> chars = plain_chars(*name);
    if (!chars || *chars > max_name_chars) return std::nullopt;
    return name;
}
}  // namespace

// Digits alone also pass through form_decode() unchanged, so the token compares the same whether
// or not the sender escapes it.
bool valid_token(std::string_view token) { return token.size() == token_digits && all_digits(token); }

Scores::~Scores() {
    if (db_) sqlite3_close(db_);
}

bool Scores::open(const std::string& path, std::string* error) {
    const std::lock_guard hold(*lock_);
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the error text,
        // and the destructor closes it; the handle is null only when it could not be allocated.
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        return false;
    }
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    char* msg = nullptr;
    // Safe to repeat on an existing database, as the table and the index are made only when
    // absent. AUTOINCREMENT never reuses an id, so a lower id is an earlier score even after rows
    // are removed. The index has the same order as the query in best(), which can then read its
    // first rows without sorting the table.
    const int rc = sqlite3_exec(db_,
                                "PRAGMA journal_mode=WAL;"
                                "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " name BLOB NOT NULL, score INTEGER NOT NULL CHECK (score >= 0),"
                                " at INTEGER NOT NULL);"
                                "CREATE INDEX IF NOT EXISTS scores_rank ON scores (score DESC, id ASC);",
                                nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : "cannot create the table";
        // The message is allocated by SQLite and has to be freed by it; freeing null does nothing.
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
    // Whole seconds since the Unix epoch, the unit in which remove() takes its range.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Bound as a blob, as in remove(): SQLite never treats a text and a blob as equal, so both
    // sides have to use the same type for a name to match.
    sqlite3_bind_blob(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, score);
    sqlite3_bind_int64(st, 3, now);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

// Rows are written as rank, base64 name and score: Ann with 500 and Bob with 300 give
// "1-QW5u-500|2-Qm9i-300|". Equal scores go in order of id, so the earlier one keeps the better
// rank.
std::string Scores::best(int rows) {
    const std::lock_guard hold(*lock_);
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, score FROM scores ORDER BY score DESC, id ASC LIMIT ?1", -1,
                           &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, rows);
        for (int rank = 1; sqlite3_step(st) == SQLITE_ROW; ++rank) {
            // SQLite returns null for a blob of length zero, and a std::string must not be built
            // from null.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
            const std::string name(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            out += std::to_string(rank) + "-" + base64_encode(name) + "-" +
                   std::to_string(sqlite3_column_int64(st, 1)) + "|";
        }
    }
    // Reached whether or not the statement was prepared; finalizing null does nothing.
    sqlite3_finalize(st);
    return out.empty() ? "|" : out;  // an empty board still answers, so the game shows it at once
}

// Returns -1 when the count cannot be read, which keeps a failure apart from an empty table.
long long Scores::size() {
    const std::lock_guard hold(*lock_);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM scores", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Deletes the rows that meet every filter given and returns them. With no filter at all it empties
// the table. nullopt means the statement failed, an empty list that nothing matched.
std::optional<std::vector<Row>> Scores::remove(const std::optional<std::string>& name,
                                               std::optional<long long> from, std::optional<long long> to) {
    const std::lock_guard hold(*lock_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "DELETE FROM scores WHERE (?1 IS NULL OR name = ?1) AND (?2 IS NULL OR at >= ?2)"
                           " AND (?3 IS NULL OR at < ?3) RETURNING name, score, at",
                           -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    // A parameter left unbound is NULL in SQLite, and the query's IS NULL tests then let every row
    // past that filter. The range takes in `from` but not `to`: 100 and 200 match the times 100 to
    // 199, so adjoining ranges do not overlap.
    if (name) sqlite3_bind_blob(st, 1, name->data(), static_cast<int>(name->size()), SQLITE_TRANSIENT);
    if (from) sqlite3_bind_int64(st, 2, *from);
    if (to) sqlite3_bind_int64(st, 3, *to);
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
        rows.push_back({std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(st, 0))),
                        sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)});
    }
    sqlite3_finalize(st);
    // The loop ends on an error as well as at the end of the rows, and only SQLITE_DONE tells that
    // the delete ran through.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

Answer add_score(Scores& scores, std::string_view body, std::string_view token, long long max_score,
                 RateLimit* per_name) {
    Answer refusal;
    auto fields = checked(body, token, {"name", "score", "hash"}, refusal);
    if (!fields) return refusal;
    const std::optional<std::string> name = player_name(fields->at("name"));
    const std::string& score = fields->at("score");
    // These checks come before stoll(): at most 15 digits always fit a long long, so it cannot
    // throw.
    if (!name || !all_digits(score) || score.size() > max_score_digits) return bad_request;
    const long long value = std::stoll(score);
    // A negative max_score means no limit. The check stands before the rate limit, so a score
    // refused here costs the name nothing.
    if (max_score >= 0 && value > max_score) return {400, "score over the limit"};
    if (per_name) {
        // Counted under the decoded name, so different base64 spellings of one name share a
        // bucket. Zero means the score may go on.
        if (const int wait = per_name->take(*name, RateLimit::Clock::now()))
            return {429, "too many scores", wait};
    }
    if (!scores.add(*name, value)) return {500, "not stored"};
    return {200, "OK"};
}

Answer display(Scores& scores, std::string_view body, std::string_view token) {
    Answer refusal;
    auto fields = checked(body, token, {"name", "no_lines", "hash"}, refusal);
    if (!fields) return refusal;
    const std::string& lines = fields->at("no_lines");
    // The name has to be well formed, though the list does not depend on it. Three digits at most
    // keep stoi() in range; "000" passes here and is refused below as 0.
    if (!player_name(fields->at("name")) || !all_digits(lines) || lines.size() > 3) return bad_request;
    const int rows = std::stoi(lines);
    if (rows < 1 || rows > max_rows) return bad_request;
    return {200, scores.best(rows)};
}

// What the bucket holds at `now`, without changing it. It gains per_minute_ a minute, in
// fractions, up to per_minute_: at 6 a minute an empty bucket holds 0.25 * 6 = 1.5 after 15
// seconds. A `now` before b.at adds nothing. take() calls it with the lock held.
double RateLimit::refilled(const Bucket& b, Clock::time_point now) const {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - b.at).count();
    return std::min<double>(per_minute_, b.left + std::max(0.0, minutes) * per_minute_);
}

// Takes one from the key's bucket and returns 0, or returns the seconds to wait and takes nothing.
// A rate of zero or less turns the limit off, which also keeps the division at the end away from
// zero.
int RateLimit::take(const std::string& key, Clock::time_point now) {
    if (per_minute_ <= 0) return 0;
    const std::lock_guard hold(lock_);
    if (buckets_.size() >= prune_at_) {
        // Full buckets hold nothing worth keeping; dropping them keeps the table to the keys now busy.
        std::erase_if(buckets_, [&](const auto& kv) { return refilled(kv.second, now) >= per_minute_; });
        // The next sweep waits until the table has doubled, so its cost is spread over many calls:
        // 700 keys left set the mark at 1400, 300 left set it at 1024.
        prune_at_ = std::max<size_t>(1024, buckets_.size() * 2);
    }
    // A new key starts with a full bucket; for a known key try_emplace() changes nothing.
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(per_minute_), now});
    Bucket& b = it->second;
    // The refill has to be worked out before b.at moves to now, or the time since the last call
    // would be lost.
    b.left = refilled(b, now);
    b.at = now;
    if (b.left >= 1) {
        b.left -= 1;
        return 0;
    }
    // The time until the bucket holds a whole one, rounded up: at 6 a minute with 0.25 left, 0.75
    // * 60 / 6 = 7.5 gives 8. It is at least 1, as 0 would tell the caller to go on.
    return std::max(1, static_cast<int>(std::ceil((1 - b.left) * 60.0 / per_minute_)));
}

// ---- The HTTP side
// ------------------------------------------------------------------------------------------

struct Server::Request {
    enum class Route { add, list } route = Route::add;
    // Set at the daemon's first call for the request, which brings the head and no body yet.
    bool started = false;
    std::string body;
};

namespace {
constexpr size_t connection_memory = 16 * 1024;  // what the daemon may hold for one connection's head
constexpr auto reap_every = std::chrono::milliseconds(200);

// The key the rate limit counts a peer under: its IPv4 address, or the /64 network of an IPv6 one, which one
// host usually holds whole.
std::string address_key(const sockaddr* a) {
    char text[INET6_ADDRSTRLEN] = "";
    // Peers without a usable address share the empty key, and so one bucket.
    if (!a) return "";
    if (a->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
        return text;
    }
    if (a->sa_family != AF_INET6) return "";
    in6_addr v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
    // An IPv4 peer reaching an IPv6 socket shows up as a mapped address. Using its last four bytes
    // gives it the same key as over plain IPv4, and keeps such peers from all falling into one
    // /64.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);
        return text;
    }
    // Clears the lower 64 bits, so that addresses of one network give the same text.
    std::fill(v6.s6_addr + 8, v6.s6_addr + 16, 0);
    inet_ntop(AF_INET6, &v6, text, sizeof text);
    return std::string(text) + "/64";
}

// What count_framing() gathers from the request's headers for head().
struct Framing {
    int lengths = 0;
    bool coded = false;
};

// Called by the daemon for each header; MHD_YES asks for the next one. Header names are compared
// without regard to case, as HTTP requires.
MHD_Result count_framing(void* cls, MHD_ValueKind, const char* key, const char*) {
    auto* f = static_cast<Framing*>(cls);
    if (strcasecmp(key, "Content-Length") == 0) ++f->lengths;
    if (strcasecmp(key, "Transfer-Encoding") == 0) f->coded = true;
    return MHD_YES;
}

// Queues the answer; `close` for one given before the body was read, after which the connection cannot go on.
MHD_Result send(MHD_Connection* c, const Answer& a, bool close) {
    // The daemon sends the text after this call has returned, when the Answer may be gone, so it
    // needs its own copy.
    MHD_Response* res = MHD_create_response_from_buffer(a.body.size(), const_cast<char*>(a.body.data()),
                                                        MHD_RESPMEM_MUST_COPY);
    if (!res) return MHD_NO;
    MHD_add_response_header(res, "Content-Type", "text/plain");
    if (close) MHD_add_response_header(res, "Connection", "close");
    if (a.retry_after > 0) MHD_add_response_header(res, "Retry-After", std::to_string(a.retry_after).c_str());
    const MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(a.status), res);
    // Drops only this function's reference; a queued response is kept by the daemon until it is
    // sent.
    MHD_destroy_response(res);
    return ok;
}
}  // namespace

struct Server::Callbacks {
    static MHD_Result head(Server* self, MHD_Connection* c, Request& r, const char* method);
    static MHD_Result refuse(Server* self, MHD_Connection* c, const Answer& a);

    // The request's target as sent, before the daemon decodes any %XX: only the game's exact paths match.
    static void* uri(void* cls, const char* uri, MHD_Connection* c) {
        auto* self = static_cast<Server*>(cls);
        const std::lock_guard hold(self->connections_lock_);
        // The null returned below becomes the starting value of the request pointer, by which
        // request() knows that it has to make a new Request.
        if (auto it = self->connections_.find(c); it != self->connections_.end()) it->second.uri = uri;
        return nullptr;
    }

    static void connection(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode what) {
        auto* self = static_cast<Server*>(cls);
        const std::lock_guard hold(self->connections_lock_);
        // Removed under the lock, so the reaper either finds the entry with its descriptor still
        // open or does not find it.
        if (what == MHD_CONNECTION_NOTIFY_CLOSED) {
            self->connections_.erase(c);
            return;
        }
        Connection conn;
        if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD))
            conn.fd = i->connect_fd;
        if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
            conn.address = address_key(i->client_addr);
        // The time runs from the connect, so a peer that sends nothing is closed as well.
        conn.deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(self->limits_.request_seconds);
        self->connections_[c] = std::move(conn);
    }

    static void completed(void* cls, MHD_Connection* c, void** request, MHD_RequestTerminationCode) {
        // The pointer may still be null when the connection ended before request() was called;
        // deleting null does nothing.
        delete static_cast<Request*>(*request);
        *request = nullptr;
        static_cast<Server*>(cls)->arm(c, true);  // the next request on this connection has its own deadline
    }

    // The daemon calls this several times for a request: once with the head, then with each piece
    // of the body, and at last with a size of zero. Returning MHD_YES without an answer makes it
    // read on.
    static MHD_Result request(void* cls, MHD_Connection* c, const char*, const char* method, const char*,
                              const char* upload, size_t* upload_size, void** request) {
        auto* self = static_cast<Server*>(cls);
        auto* r = static_cast<Request*>(*request);
        if (!r) *request = r = new Request;
        if (!r->started) {
            r->started = true;
            return head(self, c, *r, method);
        }
        if (*upload_size > 0) {
            // Setting the size to zero tells the daemon that the whole piece was used; otherwise
            // it would offer the rest again.
            const size_t n = *upload_size;
            *upload_size = 0;
            if (r->body.size() + n > max_body_bytes) return refuse(self, c, {413, "too long"});
            r->body.append(upload, n);
            return MHD_YES;
        }
        self->arm(c, false);  // the request is whole; the idle timeout watches the answer going out
        if (r->route == Request::Route::list)
            return send(c, display(self->scores_, r->body, self->token_), false);
        // Null switches the name limit off in add_score().
        RateLimit* per_name = self->limits_.submits_per_name > 0 ? &self->per_name_ : nullptr;
        return send(c, add_score(self->scores_, r->body, self->token_, self->limits_.max_score, per_name),
                    false);
    }
};

MHD_Result Server::Callbacks::head(Server* self, MHD_Connection* c, Request& r, const char* method) {
    std::string uri, address;
    {
        // Copied out in a block of its own, because refuse() takes the same lock again through
        // arm().
        const std::lock_guard hold(self->connections_lock_);
        if (auto it = self->connections_.find(c); it != self->connections_.end()) {
            uri = it->second.uri;
            address = it->second.address;
        }
    }
    // An unknown connection leaves uri empty, which matches neither path and ends in the 404.
    if (uri == add_path)
        r.route = Request::Route::add;
    else if (uri == list_path)
        r.route = Request::Route::list;
    else
        return refuse(self, c, {404, "not found"});
    if (std::strcmp(method, "POST") != 0) return refuse(self, c, {405, "not allowed"});
    Framing f;
    MHD_get_connection_values(c, MHD_HEADER_KIND, &count_framing, &f);
    // Two lengths leave the end of the body in doubt, and the game never sends a chunked body.
    if (f.lengths > 1) return refuse(self, c, {400, "bad request"});
    if (f.coded) return refuse(self, c, {411, "length required"});
    // A request without a length or a coding has no body and goes on, to fail later at the token
    // check. At most nine digits keep stoul() in range.
    if (f.lengths == 1) {
        const char* length = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Content-Length");
        if (!length || !all_digits(length) || std::strlen(length) > 9 || std::stoul(length) > max_body_bytes)
            return refuse(self, c, {413, "too long"});
    }
    if (r.route == Request::Route::add) {
        // Only submits are counted, and before the body is read, so one with a bad token or bad
        // fields uses up the address's allowance too.
        if (const int wait = self->per_address_.take(address, RateLimit::Clock::now()))
            return refuse(self, c, {429, "too many scores", wait});
    }
    return MHD_YES;
}

MHD_Result Server::Callbacks::refuse(Server* self, MHD_Connection* c, const Answer& a) {
    // Without a deadline the reaper cannot cut the refusal off while it is being sent; the
    // daemon's idle timeout still applies.
    self->arm(c, false);
    return send(c, a, true);
}

Server::Server(Scores& scores, std::string token, Limits limits)
    : scores_(scores),
      token_(std::move(token)),
      limits_(limits),
      per_address_(limits.submits_per_address),
      per_name_(limits.submits_per_name) {}

Server::~Server() {
    // The daemon and the reaper use this object and have to be gone before its members are. The
    // socket is closed here only if start() never passed it to the daemon.
    stop();
    if (listen_fd_ >= 0) close(listen_fd_);
}

// Listens on the first address of the host that works and returns its port, or -1 if none does.
// Port 0 lets the system choose, which is why the port is read back from the socket.
int Server::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int bound = -1;
    for (addrinfo* a = found; a && bound < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        // Lets a restarted server take the port again while old connections linger in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_storage name{};
        socklen_t len = sizeof name;
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&name), &len) == 0) {
            // A second bind() replaces the socket of the first, but only once the new one is
            // listening.
            if (listen_fd_ >= 0) close(listen_fd_);
            listen_fd_ = fd;
            bound = ntohs(name.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&name)->sin6_port
                                                     : reinterpret_cast<sockaddr_in*>(&name)->sin_port);
        } else {
            close(fd);
        }
    }
    freeaddrinfo(found);
    return bound;
}

bool Server::start() {
    // True at once when already running, false when no socket is bound.
    if (daemon_ || listen_fd_ < 0) return daemon_ != nullptr;
    stopping_ = false;
    daemon_ = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, &Callbacks::request, this,
        MHD_OPTION_LISTEN_SOCKET, listen_fd_, MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(limits_.max_connections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(limits_.max_per_address), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.idle_seconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT, connection_memory,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::connection, this, MHD_OPTION_NOTIFY_COMPLETED,
        &Callbacks::completed, this, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::uri, this, MHD_OPTION_END);
    if (!daemon_) return false;
    listen_fd_ = -1;  // the daemon closes it when it stops
    // Started last, so a daemon that fails to start leaves no thread to join.
    reaper_ = std::thread([this] { reap(); });
    return true;
}

// May be called again, or without a start(). The lock is let go before the daemon stops, because
// closing its connections runs callbacks that take it. The listening socket goes with the daemon,
// so another start() needs a new bind().
void Server::stop() {
    {
        const std::lock_guard hold(connections_lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (reaper_.joinable()) reaper_.join();
    if (daemon_) MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

void Server::arm(MHD_Connection* c, bool on) {
    const std::lock_guard hold(connections_lock_);
    auto it = connections_.find(c);
    // The connection may already have been removed by the closing callback; then there is nothing
    // to time.
    if (it == connections_.end()) return;
    if (on)
        it->second.deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(limits_.request_seconds);
    else
        it->second.deadline.reset();
}

// Closes the connections whose request has not all come by its deadline. The daemon forgets a connection
// (under this lock) before it closes the socket, so every descriptor here is still that connection's.
void Server::reap() {
    std::unique_lock hold(connections_lock_);
    while (!stopping_) {
        // The wait gives up the lock, so the callbacks can run meanwhile. Waking early does no
        // harm, as the deadlines are compared afresh each time; a late request is cut at the first
        // pass after its deadline.
        wake_.wait_for(hold, reap_every);
        const auto now = std::chrono::steady_clock::now();
        for (auto& [c, conn] : connections_) {
            if (!conn.deadline || *conn.deadline > now) continue;
            shutdown(conn.fd, SHUT_RDWR);  // the daemon sees the end and closes it
            // The entry stays until the daemon has closed the connection; without a deadline the
            // next passes leave it alone.
            conn.deadline.reset();
        }
    }
}

}  // namespace cinder::board
