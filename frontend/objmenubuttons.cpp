// The camp's buttons that start a game or open a sub-screen, "exit", and the "Back" and "Skip" buttons of the
// other screens.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "game/modes.hpp"
#include "platform/input.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr const char* button_sprite = "sprmenubutton";

constexpr double fight_shift_left = 5;

// The room and tree kind of each map, by chosenmap.
struct MapStart {
    const char* room;
    double typstromu;
};
constexpr MapStart map_starts[] = {{"room2", 1}, {"room1", 0}, {"room4", 1}, {"room3", 2}, {"room5", 3}};
// A chosenmap outside the five maps starts map 0's room.
const MapStart& chosen_start() {
    return map_starts[clamp_index(gs().chosenmap, static_cast<int>(std::size(map_starts)))];
}

constexpr Vec2 scenario_home{780, 50}, wild_home{470, 50};
constexpr Vec2 cape_home{149, 315}, pet_home{149, 362}, armory_home{149, 409}, gunsmith_home{149, 456};
constexpr Vec2 options_home{149, 503}, stats_home{149, 550}, leaderboards_home{149, 597}, exit_home{149, 644};
constexpr Vec2 back_home{149, 690}, skip_home{149, 690};

constexpr double skip_fade_step = 0.02;
constexpr double skip_fade_until = 0.51;
}  // namespace

// "fight!": counts a start and opens the chosen map's room in wave game mode.
class objgogamebutton : public MenuButton {
public:
    objgogamebutton() { label = "fight!"; }
    void create() override {
        MenuButton::create();
        x -= fight_shift_left;
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back(chosen_start().room); }

protected:
    void on_release() override {
        GameState& g = gs();
        g.totalstarts += 1;
        g.dialog = wave_game_mode;
        const MapStart& m = chosen_start();
        g.typstromu = m.typstromu;
        room_goto(m.room);
    }
};

// A button that takes its fixed place again at every step.
class PinnedButton : public MenuButton {
public:
    void step() override {
        x = home->x;
        y = home->y;
    }
};

// "leave camp": the first wild room in wild mode.
class objgowildbutton : public PinnedButton {
public:
    objgowildbutton() {
        label = "leave camp";
        home = wild_home;
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back("wildroom1"); }

protected:
    void on_release() override {
        GameState& g = gs();
        g.chosenmap = 0;
        g.typstromu = 0;
        g.heawen = 0;
        g.dialog = wild_mode;
        room_goto("wildroom1");
    }
};

// "play tutorial": the tutorial's first scene; it brings "leave camp" with it.
class objgoscenariobutton : public PinnedButton {
public:
    objgoscenariobutton() {
        label = "play tutorial";
        home = scenario_home;
    }
    void create() override {
        MenuButton::create();
        instance_create<objgowildbutton>(wild_home.x, wild_home.y);
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back("introscene1"); }

protected:
    void on_release() override {
        GameState& g = gs();
        g.typstromu = 0;
        g.heawen = 0;
        g.dialog = story_start;
        room_goto("introscene1");
    }
};

// A camp button that only opens another screen.
class RoomButton : public MenuButton {
public:
    RoomButton(const char* text, Vec2 position, const char* target, bool clicks)
        : room_(target), clicks_(clicks) {
        label = text;
        home = position;
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back(room_); }

protected:
    void on_release() override {
        if (clicks_) play_click();
        room_goto(room_);
    }

private:
    const char* room_;
    bool clicks_;
};

class objcapebutton : public RoomButton {
public:
    objcapebutton() : RoomButton("Bosses", cape_home, "capemenu", false) {}
};
class objgopetbutton : public RoomButton {
public:
    objgopetbutton() : RoomButton("pets", pet_home, "petmenu", false) {}
};
class objarmorybutton : public RoomButton {
public:
    objarmorybutton() : RoomButton("towers", armory_home, "towersmenu", false) {}
};
class objgunsmithbutton : public RoomButton {
public:
    objgunsmithbutton() : RoomButton("fortress", gunsmith_home, "fortressmenu", false) {}
};
class objstatsbutton : public RoomButton {
public:
    objstatsbutton() : RoomButton("statistics", stats_home, "statisticsroom", false) {}
};
class objleaderboardsbutton : public RoomButton {
public:
    objleaderboardsbutton() : RoomButton("leaderboards", leaderboards_home, "leaderboardsroom", true) {}
};

// "options"; holding Space anywhere on its screen opens the leaderboard.
class objoptionsbutton : public RoomButton {
public:
    objoptionsbutton() : RoomButton("options", options_home, "options", false) {}
    void key_held(int code) override {
        if (code == key::space) room_goto("leaderboardsroom");
    }
};

// "exit": ends the program without saving.
class objexitbutton : public MenuButton {
public:
    objexitbutton() {
        label = "exit";
        home = exit_home;
    }

protected:
    void on_release() override {
        play_click();
        game_end();
    }
};

// "Back": every sub-screen's way to the camp; it keeps the music going.
class objbackbutton : public MenuButton {
public:
    objbackbutton() {
        label = "Back";
        home = back_home;
    }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back("gamemenu"); }
    void step() override { keep_music_playing(); }

protected:
    void on_release() override {
        play_click();
        room_goto("gamemenu");
    }
};

// "Skip": fades in over a cut-scene and jumps to the next room; only its image fades, not its label.
class objskipbutton : public MenuButton {
public:
    objskipbutton() {
        label = "Skip";
        home = skip_home;
    }
    void create() override {
        MenuButton::create();
        image_alpha = 0;
    }
    void step() override {
        if (image_alpha < skip_fade_until) image_alpha += skip_fade_step;
        keep_music_playing();
    }
    void rooms_ahead(std::vector<std::string>& out) const override {
        const std::vector<std::string>& order = world().room_order();
        const auto here = std::find(order.begin(), order.end(), world().room());
        if (here != order.end() && here + 1 != order.end()) out.push_back(*(here + 1));
    }

protected:
    void on_release() override {
        play_click();
        room_goto_next();
    }
};

namespace {
template <class T>
void button(TypeBuilder<T>& t) {
    t.sprite(button_sprite);
}
// A tall plank beside the map list.
const Registrar<objgogamebutton> r_game("objgogamebutton",
                                        [](TypeBuilder<objgogamebutton>& t) { t.sprite("sprfightbutton"); });
const Registrar<objgoscenariobutton> r_scenario("objgoscenariobutton", button<objgoscenariobutton>);
const Registrar<objgowildbutton> r_wild("objgowildbutton", button<objgowildbutton>);
const Registrar<objcapebutton> r_cape("objcapebutton", button<objcapebutton>);
const Registrar<objgopetbutton> r_pet("objgopetbutton", button<objgopetbutton>);
const Registrar<objarmorybutton> r_armory("objarmorybutton", button<objarmorybutton>);
const Registrar<objgunsmithbutton> r_gunsmith("objgunsmithbutton", button<objgunsmithbutton>);
const Registrar<objoptionsbutton> r_options("objoptionsbutton", button<objoptionsbutton>);
const Registrar<objstatsbutton> r_stats("objstatsbutton", button<objstatsbutton>);
const Registrar<objleaderboardsbutton> r_leaderboards("objleaderboardsbutton", button<objleaderboardsbutton>);
const Registrar<objexitbutton> r_exit("objexitbutton", button<objexitbutton>);
const Registrar<objbackbutton> r_back("objbackbutton", button<objbackbutton>);
const Registrar<objskipbutton> r_skip("objskipbutton", button<objskipbutton>);
}  // namespace

}  // namespace cinder
