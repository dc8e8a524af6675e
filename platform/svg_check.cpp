/*
 * Decides whether an SVG text is well formed enough, and of an acceptable size, to be drawn, and
 * runs that test over a directory tree. One scanner moves a single position forward through the
 * text in a fixed order: what precedes the root, the root with everything nested in it, what
 * follows it, then the root's size attributes collected on the way. Each stage returns an empty
 * string to go on or a sentence saying what is wrong, and the first such sentence ends the scan.
 * The directory pass logs that sentence with the file's path and returns the paths that failed.
 */
#include "platform/svg_check.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/log.hpp"

namespace cinder {

namespace {

namespace fs = std::filesystem;

constexpr size_t npos = std::string_view::npos;

// The four characters XML counts as white space; isspace would also take form feeds and vertical
// tabs and depend on the locale.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a number from the front of `s` and leaves the rest there, so the caller can go on with a
// unit or the next number. "1em" gives 1 and leaves "em", since an 'e' without digits after it is
// no exponent.
std::optional<double> number(std::string_view& s) {
    double v = 0;
    // from_chars takes a minus sign but no plus sign, so a plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan". Refusing them here leaves NaN free to mean "no size
    // of its own" in length_px() and size().
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return v;
}

// A length in pixels at 96 per inch; nullopt when it is not a length, NaN for a percentage (relative to
// what holds the drawing, so no size of its own).
std::optional<double> length_px(std::string_view text) {
    std::string_view s = trimmed(text);
    std::optional<double> v = number(s);
    if (!v) return std::nullopt;
    // Blanks between number and unit are dropped, so "12 px" reads like "12px".
    s = trimmed(s);
    static constexpr std::pair<std::string_view, double> units[] = {
        {"", 1},           {"px", 1},  {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4},
        {"cm", 96 / 2.54}, {"in", 96}, {"em", 16},        {"ex", 8},
    };
    if (s == "%") return std::nan("");
    // The unit must match whole and in lower case: "72pt" is 72 * 96 / 72 = 96, "10mm" about 37.8,
    // and a bare number is already pixels.
    for (const auto& [unit, scale] : units)
        if (s == unit) return *v * scale;
    return std::nullopt;
}

// Walks the text once as XML, keeping only what the check needs: the open elements and the root's size.
class Scanner {
public:
    // The text is borrowed, not copied: it must outlive the scanner, whose names and attribute
    // values are views into it.
    explicit Scanner(std::string_view text) : t_(text) {}

    // The order matters: body() relies on prolog() having stopped at a '<', epilogue() on the root
    // being closed, and size() on the attributes start_tag() stored. Call it once per scanner, as
    // nothing is reset.
    std::string run() {
        // A UTF-8 byte order mark is three bytes that are neither blank nor '<', so prolog() would
        // report it as text before the root.
        if (t_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        std::string why = prolog();
        if (why.empty()) why = body();
        if (why.empty()) why = epilogue();
        if (why.empty()) why = size();
        return why;
    }

private:
    struct Open {
        std::string_view name;
        // Offset of the tag's '<', kept so that a mismatch or a cut-short file can name the line
        // where the element was opened.
        size_t at;
    };

    std::string_view t_;
    size_t pos_ = 0;
    // Innermost element last. It is empty before the root's start tag and again once the root has
    // closed.
    std::vector<Open> open_;
    std::string_view width_, height_, view_box_;
    // Tell an absent attribute from an empty one: without a width the viewBox's is used, while
    // width="" is refused as not a length.
    bool has_width_ = false, has_height_ = false, has_view_box_ = false;
    bool root_closed_ = false;

    // Counts the newlines before `at`, from 1. Offsets are all the scan keeps, so lines are
    // counted only once there is a fault to report.
    int line_at(size_t at) const {
        return 1 + static_cast<int>(
                       std::count(t_.begin(), t_.begin() + static_cast<long>(std::min(at, t_.size())), '\n'));
    }
    std::string on_line(size_t at) const { return " on line " + std::to_string(line_at(at)); }
    // `pos_` never passes the end of the text; substr would throw if it did.
    bool at(std::string_view s) const { return t_.substr(pos_).starts_with(s); }
    void skip_blanks() {
        while (pos_ < t_.size() && is_blank(t_[pos_])) ++pos_;
    }

    // Skips a comment, CDATA section or processing instruction at pos_; false when the text ends inside it.
    bool skip_to(std::string_view end) {
        const size_t e = t_.find(end, pos_);
        // `pos_` stays where it was on failure; the callers report the offset at which the
        // construct began.
        if (e == npos) return false;
        pos_ = e + end.size();
        return true;
    }
    // Comments and processing instructions, allowed before and after the root; empty, or why not.
    std::string misc(bool& skipped) {
        const size_t start = pos_;
        // `skipped` tells the caller to look again from the new position; when it is false nothing
        // was consumed and `pos_` still stands at something else.
        skipped = true;
        if (at("<!--")) {
            if (!skip_to("-->")) return "the file ends inside a comment begun" + on_line(start);
        } else if (at("<?")) {
            if (!skip_to("?>")) return "the file ends inside a processing instruction begun" + on_line(start);
        } else {
            skipped = false;
        }
        return {};
    }

    std::string prolog() {
        for (;;) {
            skip_blanks();
            bool skipped = false;
            if (std::string why = misc(skipped); !why.empty()) return why;
            if (skipped) continue;
            if (at("<!DOCTYPE")) {
                const size_t start = pos_;
                // The document type may hold an internal subset in brackets and quoted strings.
                int depth = 0;
                char quote = 0;
                // A '>' ends the document type only outside quotes and brackets. In <!DOCTYPE svg
                // [<!ENTITY a "x">]> the first '>' falls at depth 1 and is passed over; the last,
                // at depth 0, stops the loop.
                for (++pos_; pos_ < t_.size(); ++pos_) {
                    const char c = t_[pos_];
                    if (quote) {
                        if (c == quote) quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '[') {
                        ++depth;
                    } else if (c == ']') {
                        --depth;
                    } else if (c == '>' && depth <= 0) {
                        break;
                    }
                }
                if (pos_ >= t_.size()) return "the file ends inside the document type begun" + on_line(start);
                ++pos_;
                continue;
            }
            break;
        }
        if (pos_ >= t_.size()) return "no <svg> element in the file";
        // The '<' itself is left unread, for body() to tell what it opens.
        if (t_[pos_] != '<') return "text before the <svg> element" + on_line(pos_);
        return {};
    }

    // A start tag at pos_ (just past its '<'): its name, its attributes, and whether it closes itself.
    std::string start_tag(size_t start) {
        const size_t name_start = pos_;
        while (pos_ < t_.size() && !is_blank(t_[pos_]) && t_[pos_] != '/' && t_[pos_] != '>') ++pos_;
        const std::string_view name = t_.substr(name_start, pos_ - name_start);
        if (name.empty()) return "a '<' that opens no tag" + on_line(start);
        // No element is open only at the root, because body() stops as soon as the root closes.
        const bool root = open_.empty();
        if (root) {
            const size_t colon = name.find(':');
            // A namespace prefix is allowed on the root: "svg:svg" is compared as "svg". The
            // prefix is not looked up.
            if ((colon == npos ? name : name.substr(colon + 1)) != "svg")
                return "the root element is <" + std::string(name) + ">, not <svg>";
        }
        auto cut = [&] {
            return "the file ends inside the tag <" + std::string(name) + ">" + on_line(start);
        };
        for (;;) {
            skip_blanks();
            if (pos_ >= t_.size()) return cut();
            if (t_[pos_] == '>') {
                ++pos_;
                // The name is kept with its prefix, since end_tag() compares it whole.
                open_.push_back({name, start});
                return {};
            }
            if (t_[pos_] == '/') {
                if (pos_ + 1 >= t_.size()) return cut();
                if (t_[pos_ + 1] != '>')
                    return "a stray '/' in the tag <" + std::string(name) + ">" + on_line(pos_);
                // An element that closes itself is never pushed, so no end tag is expected for it.
                pos_ += 2;
                root_closed_ = root;  // a root that closes itself is a whole, empty drawing
                return {};
            }
            const size_t attr_start = pos_;
            while (pos_ < t_.size() && !is_blank(t_[pos_]) && t_[pos_] != '=' && t_[pos_] != '>' &&
                   t_[pos_] != '/')
                ++pos_;
            const std::string_view attr = t_.substr(attr_start, pos_ - attr_start);
            skip_blanks();
            if (pos_ >= t_.size()) return cut();
            if (attr.empty() || t_[pos_] != '=')
                return "an attribute without a value in the tag <" + std::string(name) + ">" + on_line(pos_);
            ++pos_;
            skip_blanks();
            if (pos_ >= t_.size()) return cut();
            const char quote = t_[pos_];
            if (quote != '"' && quote != '\'')
                return "an unquoted attribute value in the tag <" + std::string(name) + ">" + on_line(pos_);
            // The value runs to the same quote character, so a '>', a '/' or the other kind of
            // quote inside it does not end the tag.
            const size_t end = t_.find(quote, pos_ + 1);
            if (end == npos) return cut();
            const std::string_view value = t_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            // Only the root's size matters here; attributes of inner elements are checked for form
            // and dropped.
            if (root) {
                if (attr == "width") has_width_ = true, width_ = value;
                if (attr == "height") has_height_ = true, height_ = value;
                if (attr == "viewBox") has_view_box_ = true, view_box_ = value;
            }
        }
    }

    std::string end_tag(size_t start) {
        const size_t name_start = pos_;
        while (pos_ < t_.size() && !is_blank(t_[pos_]) && t_[pos_] != '>') ++pos_;
        const std::string_view name = t_.substr(name_start, pos_ - name_start);
        skip_blanks();
        if (pos_ >= t_.size())
            return "the file ends inside the end tag </" + std::string(name) + ">" + on_line(start);
        if (t_[pos_] != '>') return "a broken end tag </" + std::string(name) + ">" + on_line(start);
        ++pos_;
        if (open_.empty()) return "an end tag </" + std::string(name) + "> before the <svg> element";
        // Elements must close in the reverse order of opening: in <g><path></g> the innermost open
        // element is "path", so "g" is refused and both lines are named.
        if (open_.back().name != name)
            return "</" + std::string(name) + ">" + on_line(start) + " closes <" +
                   std::string(open_.back().name) + ">, opened" + on_line(open_.back().at);
        open_.pop_back();
        if (open_.empty()) root_closed_ = true;
        return {};
    }

    std::string body() {
        while (!root_closed_) {
            if (pos_ >= t_.size()) {
                if (open_.empty()) return "no <svg> element in the file";
                return "the file ends inside <" + std::string(open_.back().name) + ">, opened" +
                       on_line(open_.back().at) + ": it is cut short";
            }
            if (t_[pos_] != '<') {
                // Character data is passed over unread up to the next '<'; without one the scan
                // moves to the end, and the next turn reports the file as cut short.
                const size_t next = t_.find('<', pos_);
                pos_ = next == npos ? t_.size() : next;
                continue;
            }
            const size_t start = pos_;
            bool skipped = false;
            if (std::string why = misc(skipped); !why.empty()) return why;
            if (skipped) continue;
            if (at("<![CDATA[")) {
                if (!skip_to("]]>")) return "the file ends inside a CDATA section begun" + on_line(start);
                continue;
            }
            // Comments and CDATA sections also begin with "<!", so they have to be tried before
            // this test.
            if (at("<!")) return "a misplaced '<!'" + on_line(start);
            if (at("</")) {
                pos_ += 2;
                if (std::string why = end_tag(start); !why.empty()) return why;
                continue;
            }
            ++pos_;
            if (std::string why = start_tag(start); !why.empty()) return why;
        }
        return {};
    }

    // After the root only blanks, comments and processing instructions may follow; a second
    // element is reported like stray text.
    std::string epilogue() {
        for (;;) {
            skip_blanks();
            if (pos_ >= t_.size()) return {};
            bool skipped = false;
            if (std::string why = misc(skipped); !why.empty()) return why;
            if (!skipped) return "text after the closing </svg>" + on_line(pos_);
        }
    }

    // The root's size: width and height in pixels, falling back to the viewBox's.
    std::string size() const {
        // NaN stands for a side nobody gave. Comparisons with it are false, so a drawing of
        // unknown size passes the area test at the end.
        double vw = NAN, vh = NAN;
        if (has_view_box_) {
            std::string_view s = view_box_;
            double v[4];
            // Blanks and commas both separate, in any number: "0 0 200 100" and "0,0,200,100" read
            // the same.
            for (double& x : v) {
                while (!s.empty() && (is_blank(s.front()) || s.front() == ',')) s.remove_prefix(1);
                std::optional<double> n = number(s);
                if (!n) return "viewBox=\"" + std::string(view_box_) + "\" is not four numbers";
                x = *n;
            }
            // A fifth number or any other leftover makes the viewBox invalid.
            if (!trimmed(s).empty()) return "viewBox=\"" + std::string(view_box_) + "\" is not four numbers";
            vw = v[2];
            vh = v[3];
            // Tested even when width and height are both given, so a bad viewBox is never hidden
            // by them.
            if (!(vw > 0 && vh > 0)) return "viewBox=\"" + std::string(view_box_) + "\" has no positive size";
            if (vw > svg_max_side || vh > svg_max_side)
                return "viewBox=\"" + std::string(view_box_) + "\" is larger than " +
                       std::to_string(int(svg_max_side));
        }
        // Each side is replaced on its own: width="400" with viewBox="0 0 200 100" is measured as
        // 400 x 100.
        double w = vw, h = vh;
        const std::pair<const char*, std::string_view> sides[] = {{"width", width_}, {"height", height_}};
        for (int k = 0; k < 2; ++k) {
            if (!(k == 0 ? has_width_ : has_height_)) continue;
            const auto& [attr, text] = sides[k];
            std::optional<double> px = length_px(text);
            const std::string said = std::string(attr) + "=\"" + std::string(text) + "\"";
            if (!px) return said + " is not a length";
            // A percentage keeps the viewBox's side, or stays unknown without one.
            if (std::isnan(*px)) continue;
            if (!(*px > 0)) return said + " is not a positive size";
            if (*px > svg_max_side)
                return said + " is larger than " + std::to_string(int(svg_max_side)) + " px";
            (k == 0 ? w : h) = *px;
        }
        // Two sides can each be within the side limit and still multiply to more than the area
        // limit.
        if (w * h > svg_max_area)
            return "a drawing of " + std::to_string(long(w)) + " x " + std::to_string(long(h)) +
                   " px is larger than " + std::to_string(long(svg_max_area)) + " px";
        return {};
    }
};

// Replaces the contents of `out`. On false it may hold part of the file, so the caller must not
// use it.
bool read_whole(const fs::path& file, std::string& out) {
    std::FILE* fp = std::fopen(file.c_str(), "rb");
    if (!fp) return false;
    out.clear();
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) out.append(buf, got);
    // fread returns 0 both at the end and on an error, so the stream is asked which it was, before
    // closing it.
    const bool ok = !std::ferror(fp);
    std::fclose(fp);
    return ok;
}

}  // namespace

std::string svg_fault(std::string_view text) { return Scanner(text).run(); }

std::vector<fs::path> report_broken_svgs(const fs::path& dir) {
    std::vector<fs::path> files, broken;
    std::error_code ec;
    // The error code replaces exceptions: a directory that cannot be opened gives an empty list,
    // and an error while advancing ends the walk with the files found so far still checked.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        // Lower-cased so that ".SVG" is found too; the unsigned char parameter keeps bytes above
        // 127 from reaching tolower as negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".svg" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the log and the result come out in the same
    // order each time.
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& file : files) {
        // `text` is reused from file to file. The scanner's views into it are gone by then, and
        // the message returned is a string of its own.
        std::string why = read_whole(file, text) ? svg_fault(text) : std::string("cannot read the file");
        if (why.empty()) continue;
        debug_log("assets: " + file.string() + ": " + why + "; it is drawn as a placeholder");
        broken.push_back(file);
    }
    return broken;
}

}  // namespace cinder
