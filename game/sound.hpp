// The game's sounds, which obey the `sounds` setting: nothing starts while it is 0.
#pragma once

#include <string>

namespace cinder {

// Plays the sound once while `sounds` is 1.
void sound_play(const std::string& name);
// Plays the sound looping while `sounds` is 1.
void sound_play_loop(const std::string& name);
// Stops every playing copy, whatever the setting.
void sound_stop(const std::string& name);
bool sound_is_playing(const std::string& name);
// Keeps a sound going: starts it once, or looping, unless a copy is already playing. Called each step.
void sound_keep_playing(const std::string& name);
void sound_keep_looping(const std::string& name);

}  // namespace cinder
