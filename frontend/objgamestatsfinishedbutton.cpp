// "Continue" of the end-of-round rooms: the profile is saved when the room opens; a release sends the round's
// kills to the leaderboard, shows one video advert and returns to the camp.
#include "frontend/leaderboard.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "game/savegame.hpp"
#include "platform/adverts.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr Vec2 continue_home{640, 673};
}  // namespace

class objgamestatsfinishedbutton : public MenuButton {
public:
    objgamestatsfinishedbutton() {
        label = "Continue";
        home = continue_home;
    }
    void create() override {
        MenuButton::create();
        scr_savegame();
    }
    void step() override { keep_music_playing(); }

protected:
    void on_release() override {
        if (closed_) return;  // the room change is pending: the round closes once
        closed_ = true;
        GameState& g = gs();
        send_score(g.name, g.lasttotalkills);
        adverts().show_video(g.ZoneId);
        play_click();
        room_goto("gamemenu");
    }

private:
    bool closed_ = false;
};

namespace {
const Registrar<objgamestatsfinishedbutton> registered("objgamestatsfinishedbutton",
                                                       [](TypeBuilder<objgamestatsfinishedbutton>& t) {
                                                           t.sprite("sprcontinuebutton");
                                                       });
}  // namespace

}  // namespace cinder
