// cinderholt-scenario: runs the real game headless from a plain-text script (a file or standard input).
// Each print writes one line "NAME = VALUE"; a line that cannot be done writes "error: ..." and the run goes
// on.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/text.hpp"
#include "platform/value.hpp"

using namespace cinder;

namespace {

// The save verb and "print savefile" share this file and section, so a script can read back a key
// it wrote.
const char* const save_file = "Save.sav";
const char* const save_section = "Save1";

// Runs a script against one game, which is created when a line first needs it. A handler reports
// failure by returning false with the reason in error_; run() prints it with the line number and
// carries on, unless fatal_ is set.
class Runner {
public:
    ~Runner() {
        // Members are destroyed only after this body, so the game is released by hand before its
        // save folder is deleted. The error_code overload keeps a failed delete from throwing out
        // of the destructor.
        h_.reset();
        std::error_code ec;
        if (!save_dir_.empty()) std::filesystem::remove_all(save_dir_, ec);
    }

    int run(std::istream& in) {
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            // Blank lines and # comments are counted too, so the number in an error matches the
            // script as an editor shows it.
            ++n;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string t = trim(line);
            if (t.empty() || t[0] == '#') continue;
            if (!command(t)) {
                std::cout << "error: line " << n << ": " << error_ << "\n";
                ++errors_;
            }
            // Set when the game could not start. The check follows the error output, so the cause
            // is still printed.
            if (fatal_) break;
        }
        std::cout.flush();
        // One failed line is enough for exit status 2, even though the lines after it ran.
        return errors_ ? 2 : 0;
    }

private:
    static std::string trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        // For "  ab " a is 2 and b is 3, so two characters from position 2 are kept. A blank
        // string has no first character to find and gives "".
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }

    // Returns false so that a handler can end with "return fail(...)".
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    std::filesystem::path save_dir() {
        if (save_dir_.empty()) {
            std::string tmpl =
                (std::filesystem::temp_directory_path() / "cinderholt-scenario-XXXXXX").string();
            // mkdtemp fills in the X's in place, hence the writable buffer. The folder is made
            // once, by the first save line or by the game's start, so the game is given the folder
            // that earlier save lines wrote to. On failure the path stays empty.
            if (char* d = mkdtemp(tmpl.data())) save_dir_ = d;
        }
        return save_dir_;
    }

    // The game starts at the first line that needs it; seed and save lines come before.
    Harness* game(bool start_first_room = true) {
        if (!h_) {
            HarnessOptions o;
            o.seed = seed_;
            o.save_dir = save_dir();
            h_ = std::make_unique<Harness>(o);
            // The failed harness stays in h_, but fatal_ ends the run before another line could
            // use it.
            if (!h_->ok()) {
                fatal_ = true;
                error_ = "the game did not start: " + h_->error();
                return nullptr;
            }
            started_ = false;
        }
        // Creating the game and entering its first room are separate steps. After a room line with
        // an unknown name the game exists but has not started, and the next verb that needs it
        // starts it here.
        if (start_first_room && !started_) {
            h_->start();
            started_ = true;
        }
        return h_.get();
    }

    // Takes one word off the stream even when it is not a number; v is set only on success.
    bool number(std::istringstream& ss, double& v) {
        std::string w;
        if (!(ss >> w)) return false;
        auto r = parse_real(w);
        if (!r) return false;
        v = *r;
        return true;
    }

    std::string rest(std::istringstream& ss) {
        std::string r;
        std::getline(ss, r);
        return trim(r);
    }

    // Returns true so that a handler can end with it.
    bool print_line(const std::string& name, const std::string& value) {
        std::cout << name << " = " << value << "\n";
        return true;
    }

    // One verb of the script: its name, what follows it (its error "VERB needs ..." names that), its handler,
    // and whether the game must have started before it runs.
    struct Verb {
        const char* name;
        const char* help;
        // g is null for a verb whose starts_game is false; such a handler must call game() itself
        // if it needs the game.
        bool (Runner::*run)(std::istringstream& ss, Harness* g);
        bool starts_game;
    };

    static const Verb verbs[];

    bool command(const std::string& line);

    // The error of a line whose words do not fit its verb.
    bool usage() { return fail(std::string(verb_->name) + " needs " + verb_->help); }

    bool seed(std::istringstream& ss, Harness*) {
        double v;
        // The seed is handed over once, when the harness is created, so a later change would have
        // no effect.
        if (h_) return fail("seed must come before the game starts");
        if (!number(ss, v) || v < 0) return usage();
        seed_ = whole<uint64_t>(v);
        return true;
    }

    bool save(std::istringstream& ss, Harness*) {
        std::string key;
        if (!(ss >> key)) return usage();
        std::string value = rest(ss);
        std::filesystem::path p = save_dir() / save_file;
        // The file is loaded, changed and written back, so successive save lines add up.
        IniFile f = IniFile::load(p);
        // A value that reads as a number is stored as one and the rest as text: "save a 12" writes
        // a real, "save a b c" the string "b c".
        auto n = parse_real(value);
        if (!(n ? f.write_real(save_section, key, *n) : f.write_string(save_section, key, value)))
            return fail("save: " + key + " is not a key name the save file can hold");
        if (!f.save(p)) return fail("cannot write the save file");
        return true;
    }

    bool room(std::istringstream& ss, Harness*) {
        std::string name;
        if (!(ss >> name)) return usage();
        // False holds back the first room, so a script can open directly in the named one.
        Harness* g = game(false);
        if (!g) return false;
        if (!g->world().has_room(name)) return fail("no room named " + name);
        g->room(name);
        // Keeps the next verb's game() from calling start() after this room was chosen.
        started_ = true;
        return true;
    }

    bool step(std::istringstream& ss, Harness* g) {
        double n;
        if (!number(ss, n) || n < 0) return usage();
        g->step(whole<int>(n));
        return true;
    }

    bool key(std::istringstream& ss, Harness* g) {
        std::string what;
        double code;
        ss >> what;
        // A missing first word leaves the stream failed, so it is caught here as well. The game
        // gets no input from a line that does not fit.
        if (!number(ss, code)) return usage();
        if (what == "down")
            g->key_down(int(code));
        else if (what == "up")
            g->key_up(int(code));
        else
            return usage();
        return true;
    }

    bool pointer(std::istringstream& ss, Harness* g) {
        std::string what;
        double x, y;
        ss >> what;
        if (!number(ss, x) || !number(ss, y)) return usage();
        if (what == "press")
            g->pointer_press(x, y);
        else if (what == "move")
            g->pointer_move(x, y);
        else if (what == "release")
            g->pointer_release(x, y);
        else if (what == "secondary")
            g->pointer_secondary(x, y);
        else
            return usage();
        return true;
    }

    bool touch(std::istringstream& ss, Harness* g) {
        std::string what;
        double id, x, y;
        ss >> what;
        // The id is cut to an integer below, while x and y keep their fractions.
        if (!number(ss, id) || !number(ss, x) || !number(ss, y)) return usage();
        if (what == "down")
            g->touch_down(int64_t(id), x, y);
        else if (what == "move")
            g->touch_move(int64_t(id), x, y);
        else if (what == "up")
            g->touch_up(int64_t(id), x, y);
        else
            return usage();
        return true;
    }

    bool answer(std::istringstream& ss, Harness* g) {
        // Empty text is passed on as an answer and is not a usage error.
        g->answer(rest(ss));
        return true;
    }

    bool set(std::istringstream& ss, Harness* g) {
        std::string what;
        ss >> what;
        if (what == "global") {
            std::string name;
            ss >> name;
            if (!g->world().globals().set(name, value_from_text(rest(ss))))
                return fail("no global named " + name);
            return true;
        }
        // The first dot splits the word: "Foo.bar" has it at 3, giving type "Foo" and variable
        // "bar". Just the first instance of the type is changed.
        auto dot = what.find('.');
        if (dot == std::string::npos) return usage();
        Instance* inst = first_of(what.substr(0, dot));
        // first_of has already stored the reason.
        if (!inst) return false;
        if (!inst->set_var(what.substr(dot + 1), value_from_text(rest(ss))))
            return fail(what.substr(0, dot) + " has no variable " + what.substr(dot + 1));
        return true;
    }

    bool print(std::istringstream& ss, Harness* g) {
        std::string what;
        ss >> what;
        if (what == "global") {
            std::string name;
            ss >> name;
            Value v;
            if (!g->world().globals().get(name, v)) return fail("no global named " + name);
            return print_line(name, v.text());
        }
        if (what == "count") {
            std::string type;
            ss >> type;
            TypeInfo* t = types().find(type);
            if (!t) return fail("no object type named " + type);
            return print_line("count " + type, std::to_string(g->world().count(t->id)));
        }
        if (what == "room") return print_line("room", g->world().room());
        if (what == "sounds") {
            // The names are joined with single spaces; with no sounds the value is empty and the
            // line is still printed.
            std::string list;
            for (auto& s : g->sounds()) list += (list.empty() ? "" : " ") + s;
            return print_line("sounds", list);
        }
        if (what == "savefile") {
            std::string key;
            ss >> key;
            // Read from disk on each print, so it shows what has been written to the file by now.
            IniFile f = IniFile::load(g->save_dir() / save_file);
            if (!f.exists()) return fail("there is no save file");
            // A default that differs from empty text, so a key stored with an empty value prints
            // as such and is not taken for a missing one.
            const std::string missing = "\x01";
            std::string v = f.read_string(save_section, key, missing);
            if (v == missing) return fail("the save file has no key " + key);
            return print_line(key, v);
        }
        // The fixed words were handled above, so anything left must be TYPE.VAR.
        auto dot = what.find('.');
        if (dot == std::string::npos) return fail("unknown print: " + what);
        Instance* inst = first_of(what.substr(0, dot));
        if (!inst) return false;
        Value v;
        if (!inst->get_var(what.substr(dot + 1), v))
            return fail(what.substr(0, dot) + " has no variable " + what.substr(dot + 1));
        return print_line(what, v.text());
    }

    bool shot(std::istringstream& ss, Harness* g) {
        // The whole remainder is the file name, so it may contain spaces.
        std::string file = rest(ss);
        if (file.empty()) return usage();
        if (!g->shot(file)) return fail("cannot write " + file);
        return true;
    }

    // Returns null with error_ set, with different messages for an unknown type and for a known
    // type without an instance. It uses h_ directly, so the game must exist already.
    Instance* first_of(const std::string& type) {
        TypeInfo* t = types().find(type);
        if (!t) {
            fail("no object type named " + type);
            return nullptr;
        }
        Instance* i = h_->world().first(t->id);
        if (!i) fail("no instance of " + type);
        return i;
    }

    std::unique_ptr<Harness> h_;
    const Verb* verb_ = nullptr;  // the verb of the line being run
    std::filesystem::path save_dir_;
    // A fixed default, so scripts without a seed line all pass the same seed.
    uint64_t seed_ = 1;
    bool started_ = false, fatal_ = false;
    int errors_ = 0;
    // The latest failure's reason; it is not cleared by success, so it means something only after
    // command() returned false.
    std::string error_;
};

// seed, save and room come before the game starts (room opens it in its own room); the rest start it first.
const Runner::Verb Runner::verbs[] = {
    {"seed", "a whole number", &Runner::seed, false},
    {"save", "KEY VALUE", &Runner::save, false},
    {"room", "a NAME", &Runner::room, false},
    {"step", "a count", &Runner::step, true},
    {"key", "down|up CODE", &Runner::key, true},
    {"pointer", "press|move|release X Y", &Runner::pointer, true},
    {"touch", "down|move|up ID X Y", &Runner::touch, true},
    {"answer", "TEXT", &Runner::answer, true},
    {"set", "'global NAME VALUE' or 'TYPE.VAR VALUE'", &Runner::set, true},
    {"print", "global NAME, count TYPE, TYPE.VAR, room, sounds or savefile KEY", &Runner::print, true},
    {"shot", "FILE.png", &Runner::shot, true},
};

bool Runner::command(const std::string& line) {
    std::istringstream ss(line);
    std::string word;
    ss >> word;
    for (const Verb& v : verbs) {
        if (word != v.name) continue;
        // Set before the handler runs, because usage() builds its message from it.
        verb_ = &v;
        Harness* g = nullptr;
        if (v.starts_game && !(g = game())) return false;
        return (this->*v.run)(ss, g);
    }
    // An unknown word starts the game too. If that fails, the start error is reported in place of
    // this one and the run ends.
    if (!game()) return false;
    return fail("unknown command: " + word);
}

}  // namespace

int main(int argc, char** argv) {
    Runner r;
    // No argument or "-" reads standard input. A script that cannot be opened exits with 1, apart
    // from the 2 that run() gives for failed lines.
    if (argc > 1 && std::string(argv[1]) != "-") {
        std::ifstream f(argv[1]);
        if (!f) {
            std::cerr << "cinderholt-scenario: cannot read " << argv[1] << "\n";
            return 1;
        }
        return r.run(f);
    }
    return r.run(std::cin);
}
