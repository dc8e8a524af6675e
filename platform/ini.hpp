// An INI file in memory: read with defaults, written in order, saved atomically.
//
// Layout written: "[section]" lines, then "key=value" lines in write order, LF line ends. A string is written
// bare when it reads back as it stands; otherwise in double quotes with \\ \" \n \r \t and \xHH escapes
// (control bytes and ';' always escaped); a long quoted value goes on several lines of the same key, which
// the reader joins, so every line stays within the reader's line limit. Reals are written in their shortest
// exact form. Section and key names are plain words: ASCII letters, digits, '_', '-' and '.', at most 49
// bytes (a key at least one); the writer refuses any other name, which the reader could not give back.
//
// Reading never fails on bad input: garbage lines are skipped, a line too long for the reader (or holding a
// NUL byte) is skipped alone, and the first occurrence of a key wins. A byte-order mark is ignored at the
// start of any line. Every line skipped is listed with its number and the reason (dropped()).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cinder {

// The points a save passes: its temporary file half written, the temporary file complete and synced (not yet
// renamed), and the temporary file renamed over the old one.
enum class SavePoint { half_written, synced, renamed };
// Called at each point of every save, for tests that stop a process at a chosen point; none by default.
void set_save_point_hook(std::function<void(SavePoint, const std::filesystem::path&)> hook);

// A line of the text that the reader skipped, numbered from 1.
struct IniDroppedLine {
    int line = 0;
    std::string why;
};

class IniFile {
public:
    // The longest line the reader takes (longer ones are skipped), and the most of a file it reads.
    static constexpr size_t max_line_bytes = 197;
    static constexpr size_t max_file_bytes = 8u << 20;
    // The longest section or key name the writer takes.
    static constexpr size_t max_name_bytes = 49;

    // A missing file gives an empty file with exists() false; an unreadable one gives read_ok() false.
    static IniFile load(const std::filesystem::path& path);
    static IniFile parse(std::string_view text);

    bool read_ok() const { return read_ok_; }  // false when the file exists but could not be read at all
    bool exists() const { return exists_; }
    bool has_section(std::string_view section) const;  // a section that holds at least one key
    // The lines the reader skipped, in line order: lines it could not take, garbage, keys without a name,
    // repeated keys, the lines of a value that lost a line, the part of a file beyond max_file_bytes.
    const std::vector<IniDroppedLine>& dropped() const { return dropped_; }
    // Every key read, by section in file order, with the line it was read from (0 for a key written).
    template <typename F>
    void each_key(F&& f) const {
        for (const Section& sec : sections_)
            for (const Entry& e : sec.keys) f(std::string_view(sec.name), std::string_view(e.key), e.line);
    }

    std::string read_string(std::string_view section, std::string_view key, std::string def) const;
    // def when the key is missing or its value is not a finite number.
    double read_real(std::string_view section, std::string_view key, double def) const;

    // An existing key is replaced in place; a new key goes to the end of its section, a new section to the
    // end. A section or key name that is not a plain word is refused: nothing is written, one debug line,
    // false.
    bool write_string(std::string_view section, std::string_view key, std::string value);
    bool write_real(std::string_view section, std::string_view key, double value);

    std::string serialise() const;
    // Writes "<name>.tmp" beside the file, syncs it and renames it over the file. On failure the old file
    // stays as it was, the temporary file is removed, and the result is false.
    bool save(const std::filesystem::path& path) const;

    // Saves the file as save() does, on a worker of its own, so that the game's frame never waits for the
    // disk; the saves of one path keep their order, and one not begun yet gives way to a newer one. Loading
    // a path first waits for the saves asked of it, and so does finish_background_saves (the game's end). A
    // failed save leaves the old file and writes its debug line, as save() does.
    static void save_in_background(IniFile file, const std::filesystem::path& path);
    static void finish_background_saves();

private:
    struct Entry {
        std::string key, value;
        int line = 0;
    };
    struct Section {
        std::string name;
        std::vector<Entry> keys;
        std::unordered_map<std::string, size_t> index;
    };

    static void wait_for_background_saves(const std::filesystem::path& path);
    const std::string* find(std::string_view section, std::string_view key) const;
    Section& section_for(std::string_view section);
    // False, with nothing changed, when the section holds the key already.
    bool add_if_new(std::string_view section, std::string_view key, std::string value, int line);

    friend struct IniReader;

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> section_index_;
    std::vector<IniDroppedLine> dropped_;
    bool exists_ = false;
    bool read_ok_ = true;
};

// True when a file other than a directory exists at the path.
bool file_exists(const std::filesystem::path& path);
// Deletes the file (not a directory); true when it was there and is gone.
bool file_delete(const std::filesystem::path& path);

}  // namespace cinder
