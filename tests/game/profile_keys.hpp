// The profile's 100 saved keys as the save file holds them, in the order it is written, each with the value
// it reads as when missing; written out here so that the tests check the game's own name table against them.
#pragma once

#include <string>
#include <vector>

#include "platform/value.hpp"

namespace cinder::profile_test {

struct SavedKey {
    std::string key;
    Value missing;  // what a missing key reads as; its type is the key's type
};

inline const std::vector<SavedKey>& saved_profile_keys() {
    static const std::vector<SavedKey> keys = [] {
        std::vector<SavedKey> k = {{"name", "player"}, {"pet1name", "bear"}, {"pet2name", "wolf"},
                                   {"level", 1},       {"expe", 0},          {"maxexpe", 20},
                                   {"penize", 0}};
        for (const char* n : {"totalkills", "totalstarts", "totaldeaths", "totalgiveups", "landminekills",
                              "barricades", "barricadesdestroyed", "wavessurvived", "s", "m", "h", "fogq",
                              "shadowsq", "effectsq", "sounds"})
            k.push_back({n, 0});
        for (const char* kind : {"weap", "armor"})
            for (int i = 1; i <= 4; ++i) k.push_back({kind + std::to_string(i) + "own", 0});
        for (const char* n : {"equipedweapon", "equipedarmor", "chosenmap", "pet"}) k.push_back({n, 0});
        for (int i = 1; i <= 3; ++i) k.push_back({"pet" + std::to_string(i) + "level", 1});
        for (int i = 1; i <= 3; ++i) k.push_back({"pet" + std::to_string(i) + "exp", 0});
        for (int i = 1; i <= 3; ++i) k.push_back({"pet" + std::to_string(i) + "have", 0});
        k.push_back({"drawpetname", 0});
        for (int i = 1; i <= 4; ++i) k.push_back({"dung" + std::to_string(i) + "c", 0});
        k.push_back({"joyoption", 1});
        k.push_back({"tower", 0});
        k.push_back({"tower1level", 1});
        k.push_back({"tower2level", 1});
        k.push_back({"tower1have", 0});
        k.push_back({"tower2have", 0});
        k.push_back({"aimvisible", 0});
        k.push_back({"autoaiming", 1});
        for (int i = 1; i <= 4; ++i)
            for (const char* axis : {"x", "y"}) k.push_back({"tower" + std::to_string(i) + axis, 0});
        for (int i = 1; i <= 8; ++i)
            for (const char* axis : {"x", "y"}) k.push_back({"barricade" + std::to_string(i) + axis, 0});
        for (int i = 1; i <= 4; ++i) k.push_back({"tower" + std::to_string(i) + "used", 0});
        for (int i = 1; i <= 8; ++i) k.push_back({"barricade" + std::to_string(i) + "used", 0});
        for (int i = 1; i <= 8; ++i) k.push_back({"barricade" + std::to_string(i) + "smer", 0});
        return k;
    }();
    return keys;
}

// Every saved key set by name to a value unlike both its new-game value and its missing-key value.
inline void scramble(Globals& g) {
    int n = 0;
    for (const SavedKey& k : saved_profile_keys()) {
        ++n;
        if (k.missing.is_string)
            g.set(k.key, Value("Zq" + std::to_string(n)));
        else
            g.set(k.key, Value(1000 + n * 0.5));
    }
}

}  // namespace cinder::profile_test
