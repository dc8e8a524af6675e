/*
 * Only starting a sound depends on the setting; stopping and asking go straight to the audio
 * service, so a sound begun before the setting was turned off can still be stopped.
 */
#include "game/sound.hpp"

#include "game/gamestate.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"

namespace cinder {

void sound_play(const std::string& name) {
    if (gs().sounds == 1) audio().play(name);
}

void sound_play_loop(const std::string& name) {
    if (gs().sounds == 1) audio().play(name, true);
}

void sound_stop(const std::string& name) { audio().stop(name); }

bool sound_is_playing(const std::string& name) { return audio().is_playing(name); }

void sound_keep_playing(const std::string& name) {
    if (!sound_is_playing(name)) sound_play(name);
}

void sound_keep_looping(const std::string& name) {
    if (!sound_is_playing(name)) sound_play_loop(name);
}

}  // namespace cinder
