#include "platform/ini.hpp"

#include <fcntl.h>
#include <ini.h>
#include <unistd.h>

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
constexpr char skipped_line[] = "\x01";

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

// The text as the reader may take it. Leading blanks go, so an indented line is read as a line of its own and
// never as the continuation of the previous value; a line it cannot take whole is replaced by a marker line.
std::string reader_text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && is_space(line.front())) line.remove_prefix(1);
        if (line.size() > IniFile::max_line_bytes || line.find('\0') != std::string_view::npos) {
            out += skipped_line;
            out += "=\n";
        } else {
            out += line;
            out += '\n';
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

// Collects the reader's key-value calls into the file, joining the pieces of a quoted value written on
// several lines of the same key.
struct IniReader {
    explicit IniReader(IniFile& f) : file(f) {}

    IniFile& file;
    bool pending = false;
    bool lost = false;  // a line of the pending value was skipped: the value is not read at all
    std::string section, key, first_line, decoded;

    void store(std::string value) {
        if (!lost) file.add_if_new(section, key, std::move(value));
        pending = false;
    }

    void take(const char* sec, const char* name, const char* value) {
        std::string_view n = name, v = value;
        if (n == skipped_line) {
            lost = pending;
            return;
        }
        if (pending && section == sec && key == n) {
            Scan s = decode_quoted(v, decoded);
            if (s == Scan::closed) store(std::move(decoded));
            if (s == Scan::invalid) store(first_line);
            return;
        }
        if (pending) store(first_line);  // the quote never closed: the first line as written
        if (n.empty()) return;
        section = sec;
        key = n;
        lost = false;
        if (v.empty() || v.front() != '"') {
            store(std::string(v));
            return;
        }
        decoded.clear();
        Scan s = decode_quoted(v.substr(1), decoded);
        if (s == Scan::closed) {
            store(std::move(decoded));
        } else if (s == Scan::invalid) {
            store(std::string(v));
        } else {
            pending = true;
            first_line = v;
        }
    }

    void finish() {
        if (pending) store(first_line);
    }

    static int handler(void* user, const char* sec, const char* name, const char* value) {
        static_cast<IniReader*>(user)->take(sec, name, value ? value : "");
        return 1;
    }
};

IniFile IniFile::parse(std::string_view text) {
    IniFile f;
    f.exists_ = true;
    IniReader reader{f};
    std::string prepared = reader_text(text);
    ini_parse_string(prepared.c_str(), &IniReader::handler, &reader);
    reader.finish();
    return f;
}

IniFile IniFile::load(const std::filesystem::path& path) {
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
    if (text.size() > max_file_bytes) {
        // Keep whole lines only, so the cut cannot leave a shortened value behind.
        text.resize(max_file_bytes);
        size_t last = text.rfind('\n');
        text.resize(last == std::string::npos ? 0 : last + 1);
        debug_log("ini: " + path.string() + " is larger than " + std::to_string(max_file_bytes) +
                  " bytes; the rest is ignored");
    }
    return parse(text);
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    auto s = section_index_.find(std::string(section));
    if (s == section_index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.index.find(std::string(key));
    return k == sec.index.end() ? nullptr : &sec.keys[k->second].second;
}

IniFile::Section& IniFile::section_for(std::string_view section) {
    auto [it, added] = section_index_.try_emplace(std::string(section), sections_.size());
    if (added) sections_.push_back(Section{std::string(section), {}, {}});
    return sections_[it->second];
}

void IniFile::add_if_new(std::string_view section, std::string_view key, std::string value) {
    Section& sec = section_for(section);
    auto [it, added] = sec.index.try_emplace(std::string(key), sec.keys.size());
    if (added) sec.keys.emplace_back(std::string(key), std::move(value));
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
        sec.keys.emplace_back(std::string(key), std::move(value));
    else
        sec.keys[it->second].second = std::move(value);
    return true;
}

bool IniFile::write_real(std::string_view section, std::string_view key, double value) {
    return write_string(section, key, format_real(value));
}

std::string IniFile::serialise() const {
    std::string out;
    auto write_keys = [&](const Section& sec) {
        for (const auto& [key, value] : sec.keys) {
            for (const std::string& piece : encode_value(value)) {
                out += key;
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
