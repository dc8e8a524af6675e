#include "platform/ini.hpp"

#include <fcntl.h>
#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/log.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {

// The reader's line buffer also holds CR, LF and the terminator.
static_assert(IniFile::max_line_bytes + 3 <= INI_MAX_LINE);
// Longest bare value and longest piece of a quoted value per line, well within the reader's limit.
constexpr size_t value_piece_bytes = 100;
// Stands in for a line the reader cannot take, so that its neighbours are not misread.
constexpr char skipped_line[] = "\x01=";

enum class Scan { open, closed, invalid };

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one line's part of a quoted value into `out`: open when no closing quote came, closed when the
// closing quote ends the part, invalid when text follows it. An unknown escape stands for itself.
Scan decode_quoted(std::string_view part, std::string& out) {
    for (size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c == '"') return i + 1 == part.size() ? Scan::closed : Scan::invalid;
        if (c != '\\' || i + 1 == part.size()) {
            out += c;
            continue;
        }
        char e = part[i + 1];
        if (e == '\\' || e == '"') {
            out += e;
            ++i;
        } else if (e == 'n' || e == 'r' || e == 't') {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
            ++i;
        } else if (e == 'x' && i + 3 < part.size() && hex_value(part[i + 2]) >= 0 &&
                   hex_value(part[i + 3]) >= 0) {
            out += static_cast<char>(hex_value(part[i + 2]) * 16 + hex_value(part[i + 3]));
            i += 3;
        } else {
            out += c;
        }
    }
    return Scan::open;
}

// Letters, digits, '_', '-' and '.', short enough for the reader: a name it always gives back as written.
bool is_plain_name(std::string_view name) {
    if (name.size() > IniFile::max_name_bytes) return false;
    for (char c : name) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
        if (!word) return false;
    }
    return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool needs_quotes(std::string_view v) {
    if (v.empty()) return false;
    if (v.size() > value_piece_bytes || is_space(v.front()) || is_space(v.back())) return true;
    for (char c : v)
        if (is_control(static_cast<unsigned char>(c)) || c == ';' || c == '#' || c == '=' || c == '"')
            return true;
    return false;
}

std::string hex_escape(unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    return {'\\', 'x', hex[c >> 4], hex[c & 15]};
}

// A name for the log, with bytes outside printable ASCII shown as \xHH.
std::string printable(std::string_view name) {
    std::string out;
    for (char ch : name.substr(0, 80)) {
        unsigned char c = static_cast<unsigned char>(ch);
        out += c >= 0x20 && c < 0x7F ? std::string(1, ch) : hex_escape(c);
    }
    return out;
}

// The value as written after "key=": one piece, or several for a long value, each on a line of its own that
// repeats the key; the reader joins the pieces of a quoted value until its closing quote.
std::vector<std::string> encode_value(std::string_view v) {
    if (!needs_quotes(v)) return {std::string(v)};
    std::vector<std::string> lines;
    std::string piece = "\"";
    auto flush = [&] {
        // The reader trims each value, so a blank at either end of a piece is escaped.
        if (!piece.empty() && piece.back() == ' ') {
            piece.pop_back();
            piece += hex_escape(' ');
        }
        lines.push_back(std::move(piece));
        piece.clear();
    };
    for (char ch : v) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool utf8_continuation = c >= 0x80 && c <= 0xBF;
        if (piece.size() >= value_piece_bytes &&
            (!utf8_continuation || piece.size() >= value_piece_bytes + 8))
            flush();
        bool piece_start = piece.empty();
        if (c == '\\' || c == '"') {
            piece += '\\';
            piece += ch;
        } else if (c == '\n') {
            piece += "\\n";
        } else if (c == '\r') {
            piece += "\\r";
        } else if (c == '\t') {
            piece += "\\t";
        } else if (is_control(c) || c == ';' || (piece_start && c == ' ')) {
            piece += hex_escape(c);
        } else {
            piece += ch;
        }
    }
    piece += '"';
    lines.push_back(std::move(piece));
    return lines;
}

// What a prepared line is to the reader: nothing (blank, a comment), the marker of a line already dropped, a
// section header, or a line that must give a key (else the reader dropped it as garbage).
enum class LineKind : unsigned char { quiet, skipped, section, key, key_read };

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Where the reader finds a header's closing ']', or npos: its search, like all of its searches, stops at an
// inline comment (a ';' after a blank).
size_t section_end(std::string_view line) {
    bool was_space = false;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == ']') return i;
        if (was_space && line[i] == ';') return std::string_view::npos;
        was_space = is_space(line[i]);
    }
    return std::string_view::npos;
}

// Why the reader takes nothing, or not all, of a section header line; empty when it takes it all.
std::string section_fault(std::string_view line) {
    const size_t end = section_end(line);
    if (end == std::string_view::npos) return "a section header without its ']'";
    std::string_view rest = line.substr(end + 1);
    while (!rest.empty() && is_space(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || rest.front() == ';' || rest.front() == '#') return {};
    return "text after the section header's ']'";
}

// The text as the reader may take it, line for line. Leading blanks and byte-order marks go, so an indented
// line is read as a line of its own and never as the continuation of the previous value, and a key behind a
// mark reads as itself; a line it cannot take whole is replaced by a marker line and listed as dropped.
std::string reader_text(std::string_view text, std::vector<LineKind>& kinds,
                        std::vector<IniDroppedLine>& dropped) {
    std::string out;
    out.reserve(text.size() + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        for (;;) {
            while (!line.empty() && is_space(line.front())) line.remove_prefix(1);
            if (!line.starts_with(byte_order_mark)) break;
            line.remove_prefix(byte_order_mark.size());
        }
        const int number = static_cast<int>(kinds.size()) + 1;
        if (line.size() > IniFile::max_line_bytes || line.find('\0') != std::string_view::npos) {
            dropped.push_back(
                {number, line.size() > IniFile::max_line_bytes
                             ? "longer than " + std::to_string(IniFile::max_line_bytes) + " bytes"
                             : std::string("holds a NUL byte")});
            kinds.push_back(LineKind::skipped);
            out += skipped_line;
            out += '\n';
            start = end + 1;
            continue;
        }
        while (!line.empty() && is_space(line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            kinds.push_back(LineKind::quiet);
        } else if (line.front() == '[') {
            kinds.push_back(LineKind::section);
            if (std::string why = section_fault(line); !why.empty())
                dropped.push_back({number, std::move(why)});
        } else {
            kinds.push_back(LineKind::key);
        }
        out += line;
        out += '\n';
        start = end + 1;
    }
    return out;
}

// Hands the reader one prepared line at a time, so that each key it reports is known by its line.
struct LineSource {
    std::string_view text;
    size_t pos = 0;
    int line = 0;  // the line last handed over, from 1

    static char* next(char* buf, int size, void* stream) {
        auto* s = static_cast<LineSource*>(stream);
        if (s->pos >= s->text.size() || size < 2) return nullptr;
        size_t end = s->text.find('\n', s->pos);
        end = end == std::string_view::npos ? s->text.size() : end + 1;
        // Every prepared line fits the reader's buffer (see the assertion above).
        const size_t n = std::min(end - s->pos, static_cast<size_t>(size - 1));
        std::memcpy(buf, s->text.data() + s->pos, n);
        buf[n] = '\0';
        s->pos += n;
        ++s->line;
        return buf;
    }
};

}  // namespace

// Collects the reader's key-value calls into the file, joining the pieces of a quoted value written on
// several lines of the same key, and lists every line that gives nothing.
struct IniReader {
    IniReader(IniFile& f, const LineSource& s, std::vector<LineKind>& k) : file(f), source(s), kinds(k) {}

    IniFile& file;
    const LineSource& source;
    std::vector<LineKind>& kinds;
    bool pending = false;
    bool lost = false;  // a line of the pending value was skipped: the value is not read at all
    std::string section, key, first_line, decoded;
    std::vector<int> value_lines;  // the lines of the pending value

    void drop(int line, std::string why) { file.dropped_.push_back({line, std::move(why)}); }
    void drop_value_lines(size_t from, const std::string& why) {
        for (size_t i = from; i < value_lines.size(); ++i) drop(value_lines[i], why);
    }

    // `whole` false: only the value's first line is kept, as written.
    void store(std::string value, bool whole) {
        pending = false;
        const std::string name = "\"" + printable(key) + "\"";
        if (lost) {
            drop_value_lines(0, "a line of the value of " + name + " was dropped");
            return;
        }
        if (!whole) drop_value_lines(1, "continues a quoted value of " + name + " that never closes");
        if (!file.add_if_new(section, key, std::move(value), value_lines.front()))
            drop_value_lines(
                0, "repeats the key " + name + " of [" + printable(section) + "]; the first one is kept");
    }

    void take(const char* sec, const char* name, const char* value) {
        std::string_view n = name, v = value;
        const int line = source.line;
        // Every call comes from a line handed over, each of which has its kind.
        LineKind unknown = LineKind::key;
        LineKind& kind = line >= 1 && static_cast<size_t>(line) <= kinds.size() ? kinds[line - 1] : unknown;
        if (kind == LineKind::skipped) {
            lost = pending;
            return;
        }
        kind = LineKind::key_read;
        if (pending && section == sec && key == n) {
            value_lines.push_back(line);
            Scan s = decode_quoted(v, decoded);
            if (s == Scan::closed) store(std::move(decoded), true);
            if (s == Scan::invalid) store(first_line, false);
            return;
        }
        if (pending) store(first_line, false);  // the quote never closed: the first line as written
        if (n.empty()) {
            drop(line, "no key name before the '='");
            return;
        }
        section = sec;
        key = n;
        lost = false;
        value_lines.assign(1, line);
        if (v.empty() || v.front() != '"') {
            store(std::string(v), true);
            return;
        }
        decoded.clear();
        Scan s = decode_quoted(v.substr(1), decoded);
        if (s == Scan::closed) {
            store(std::move(decoded), true);
        } else if (s == Scan::invalid) {
            store(std::string(v), true);
        } else {
            pending = true;
            first_line = v;
        }
    }

    void finish() {
        if (pending) store(first_line, false);
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == LineKind::key)
                drop(static_cast<int>(i) + 1, "neither a key, a section nor a comment");
        std::stable_sort(file.dropped_.begin(), file.dropped_.end(),
                         [](const IniDroppedLine& a, const IniDroppedLine& b) { return a.line < b.line; });
    }

    static int handler(void* user, const char* sec, const char* name, const char* value) {
        static_cast<IniReader*>(user)->take(sec, name, value ? value : "");
        return 1;
    }
};

IniFile IniFile::parse(std::string_view text) {
    IniFile f;
    f.exists_ = true;
    std::vector<LineKind> kinds;
    std::string prepared = reader_text(text, kinds, f.dropped_);
    LineSource source{prepared};
    IniReader reader{f, source, kinds};
    ini_parse_stream(&LineSource::next, &source, &IniReader::handler, &reader);
    reader.finish();
    return f;
}

IniFile IniFile::load(const std::filesystem::path& path) {
    wait_for_background_saves(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return IniFile{};
    IniFile unreadable;
    unreadable.exists_ = true;
    unreadable.read_ok_ = false;

    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        debug_log("ini: cannot open " + path.string() + ": " + std::strerror(errno));
        return unreadable;
    }
    std::string text;
    char buf[65536];
    size_t got;
    while (text.size() <= max_file_bytes && (got = std::fread(buf, 1, sizeof buf, fp)) > 0)
        text.append(buf, got);
    bool failed = std::ferror(fp);
    int err = errno;
    std::fclose(fp);
    if (failed) {
        debug_log("ini: cannot read " + path.string() + ": " + std::strerror(err));
        return unreadable;
    }
    bool cut = false;
    if (text.size() > max_file_bytes) {
        // Keep whole lines only, so the cut cannot leave a shortened value behind.
        text.resize(max_file_bytes);
        size_t last = text.rfind('\n');
        text.resize(last == std::string::npos ? 0 : last + 1);
        cut = true;
    }
    IniFile f = parse(text);
    if (cut) {
        const int next = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        f.dropped_.push_back({next, "the file is larger than " + std::to_string(max_file_bytes) +
                                        " bytes: this line and the rest are not read"});
    }
    return f;
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    auto s = section_index_.find(std::string(section));
    if (s == section_index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.index.find(std::string(key));
    return k == sec.index.end() ? nullptr : &sec.keys[k->second].value;
}

IniFile::Section& IniFile::section_for(std::string_view section) {
    auto [it, added] = section_index_.try_emplace(std::string(section), sections_.size());
    if (added) sections_.push_back(Section{std::string(section), {}, {}});
    return sections_[it->second];
}

bool IniFile::add_if_new(std::string_view section, std::string_view key, std::string value, int line) {
    Section& sec = section_for(section);
    auto [it, added] = sec.index.try_emplace(std::string(key), sec.keys.size());
    if (added) sec.keys.push_back({std::string(key), std::move(value), line});
    return added;
}

bool IniFile::has_section(std::string_view section) const {
    auto s = section_index_.find(std::string(section));
    return s != section_index_.end() && !sections_[s->second].keys.empty();
}

std::string IniFile::read_string(std::string_view section, std::string_view key, std::string def) const {
    const std::string* v = find(section, key);
    return v ? *v : def;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    const std::string* v = find(section, key);
    if (!v) return def;
    auto n = parse_real(*v);
    return n ? *n : def;
}

bool IniFile::write_string(std::string_view section, std::string_view key, std::string value) {
    if (key.empty() || !is_plain_name(key) || !is_plain_name(section)) {
        debug_log("ini: refused to write key \"" + printable(key) + "\" in section \"" + printable(section) +
                  "\": names are plain words of at most " + std::to_string(max_name_bytes) + " bytes");
        return false;
    }
    Section& sec = section_for(section);
    auto [it, added] = sec.index.try_emplace(std::string(key), sec.keys.size());
    if (added)
        sec.keys.push_back({std::string(key), std::move(value), 0});
    else
        sec.keys[it->second].value = std::move(value);
    return true;
}

bool IniFile::write_real(std::string_view section, std::string_view key, double value) {
    return write_string(section, key, format_real(value));
}

std::string IniFile::serialise() const {
    std::string out;
    auto write_keys = [&](const Section& sec) {
        for (const Entry& e : sec.keys) {
            for (const std::string& piece : encode_value(e.value)) {
                out += e.key;
                out += '=';
                out += piece;
                out += '\n';
            }
        }
    };
    // Keys outside any section must come before the first section header.
    auto unnamed = section_index_.find("");
    if (unnamed != section_index_.end()) write_keys(sections_[unnamed->second]);
    for (const Section& sec : sections_) {
        if (sec.name.empty() || sec.keys.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[' + sec.name + "]\n";
        write_keys(sec);
    }
    return out;
}

namespace {

std::function<void(SavePoint, const std::filesystem::path&)>& save_point_hook() {
    static std::function<void(SavePoint, const std::filesystem::path&)> hook;
    return hook;
}

void passed(SavePoint point, const std::filesystem::path& path) {
    if (save_point_hook()) save_point_hook()(point, path);
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void set_save_point_hook(std::function<void(SavePoint, const std::filesystem::path&)> hook) {
    save_point_hook() = std::move(hook);
}

bool IniFile::save(const std::filesystem::path& path) const {
    std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    std::string text = serialise();
    auto fail = [&](const char* step, bool remove_tmp) {
        int err = errno;
        if (remove_tmp) ::unlink(tmp.c_str());
        debug_log("ini: saving " + path.string() + " failed (" + step + "): " + std::strerror(err));
        return false;
    };

    // Created afresh, never through a link: a leftover from an interrupted save is removed first.
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
    if (fd < 0) return fail("create", false);
    // Written in two halves, so that a save stopped half way can be shown to leave the old file whole.
    const std::string_view all = text, first = all.substr(0, all.size() / 2);
    bool written = write_all(fd, first);
    if (written) passed(SavePoint::half_written, path);
    if (!written || !write_all(fd, all.substr(first.size()))) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("write", true);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("sync", true);
    }
    if (::close(fd) != 0) return fail("close", true);
    passed(SavePoint::synced, path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", true);
    passed(SavePoint::renamed, path);
    if (!sync_folder(folder)) return fail("sync folder", false);
    return true;
}

bool file_exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

bool file_delete(const std::filesystem::path& path) {
    if (!file_exists(path)) return false;
    return ::unlink(path.c_str()) == 0;
}

}  // namespace cinder
