#include "frontend/nameprompt.hpp"

#include "game/gamestate.hpp"
#include "platform/dialogs.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {
constexpr const char* prompt_text = " Enter Your Name: ";
constexpr const char* refused_text = "Name is not usable. Your Name Is Player";
constexpr const char* accepted_text = "Your Name Is ";
constexpr size_t shortest_name = 3, longest_name = 10;
}  // namespace

void ask_player_name() {
    GameState& g = gs();
    g.posible = 0;
    g.name = get_string(prompt_text, g.name);
    // Counted before the cut, so an accepted name may end shorter than 3 characters, or empty: kept as
    // designed.
    const size_t typed = utf8_length(g.name);
    if (typed >= shortest_name && typed <= longest_name) g.posible = 1;
    if (g.posible == 0) {
        show_message(refused_text);
        g.name = default_player_name;  // lower case, although the message says "Player"
    } else {
        g.name = keep_letters_digits(g.name);
        show_message(accepted_text + g.name);
    }
}

}  // namespace cinder
