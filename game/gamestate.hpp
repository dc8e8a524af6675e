// The game's globals: everything that outlives a room, with the values a new game starts from, reachable by
// field (gs().sounds) and by name (the scenario runner, the save file) through one name table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/value.hpp"

namespace cinder {

inline constexpr int barricade_slot_count = 8;  // fortress layout slots 1 to 8
inline constexpr int tower_slot_count = 4;      // fortress layout slots 1 to 4
inline constexpr int pet_kind_count = 2;        // 1 bear, 2 wolf, as `pet` counts them
inline constexpr int tower_kind_count = 2;      // 1 scout, 2 guard, as `tower` counts them

// Views of the numbered globals, by slot or kind number: references to the globals themselves, whose names
// stay the save file's keys. D is double or const double.
template <class D>
struct BarricadeSlotOf {
    D &x, &y, &used, &smer;  // barricadeNx, barricadeNy, barricadeNused, barricadeNsmer
};
template <class D>
struct TowerSlotOf {
    D &x, &y, &used;  // towerNx, towerNy, towerNused
};
template <class D, class S>
struct PetKindOf {
    D &have, &level, &exp;  // petNhave, petNlevel, petNexp
    S& name;                // petNname
};
template <class D>
struct TowerKindOf {
    D &have, &level;  // towerNhave, towerNlevel
};
using BarricadeSlot = BarricadeSlotOf<double>;
using TowerSlot = TowerSlotOf<double>;
using PetKind = PetKindOf<double, std::string>;
using TowerKind = TowerKindOf<double>;

struct GameState : Globals {
    // Profile (saved).
    std::string name;  // set by the new-character screen
    double level = 1;
    double expe = 0;
    double maxexpe = 20;
    double penize = 0;
    double weap1own = 0, weap2own = 0, weap3own = 0, weap4own = 0;
    double armor1own = 0, armor2own = 0, armor3own = 0, armor4own = 0;
    double equipedweapon = 0;
    double equipedarmor = 0;
    double chosenmap = 0;
    double pet = 0;
    double pet1have = 0, pet2have = 0;
    double pet1level = 1, pet2level = 1;
    double pet1exp = 0, pet2exp = 0;
    std::string pet1name = "Bear", pet2name = "Wolf";
    double tower = 0;
    double tower1have = 0, tower2have = 0;
    double tower1level = 1, tower2level = 1;
    double dung1c = 0, dung2c = 0, dung3c = 0, dung4c = 0;

    // Settings (saved).
    double fogq = 2, effectsq = 2, shadowsq = 2;
    double sounds = 1;
    double joyoption = 1;
    double autoaiming = 1;
    double drawpetname = 1;

    // Lifetime statistics (saved, except the clock's step counter).
    double totalkills = 0, totalstarts = 0, totaldeaths = 0, totalgiveups = 0;
    double landminekills = 0;
    double barricades = 0, barricadesdestroyed = 0;
    double wavessurvived = 0;
    double h = 0, m = 0, s = 0;
    double sekunda = 0;

    // Round statistics (not saved; zeroed on entering the camp menu).
    double lasttotalkills = 0, lastgoldacquired = 0, lastpauses = 0, lastsprints = 0, lastlandminekills = 0;
    double lastbarricades = 0, lastbarricadesdestroyed = 0, lastwavessurvived = 0;
    double lasth = 0, lastm = 0, lasts = 0;
    double lastsekunda = 0;

    // Fortress layout (saved): offsets from the player, used flags, barricade facing codes.
    double tower1x = 0, tower1y = 0, tower2x = 0, tower2y = 0;
    double tower3x = 0, tower3y = 0, tower4x = 0, tower4y = 0;
    double tower1used = 0, tower2used = 0, tower3used = 0, tower4used = 0;
    double barricade1x = 0, barricade1y = 0, barricade2x = 0, barricade2y = 0;
    double barricade3x = 0, barricade3y = 0, barricade4x = 0, barricade4y = 0;
    double barricade5x = 0, barricade5y = 0, barricade6x = 0, barricade6y = 0;
    double barricade7x = 0, barricade7y = 0, barricade8x = 0, barricade8y = 0;
    double barricade1used = 0, barricade2used = 0, barricade3used = 0, barricade4used = 0;
    double barricade5used = 0, barricade6used = 0, barricade7used = 0, barricade8used = 0;
    double barricade1smer = 0, barricade2smer = 0, barricade3smer = 0, barricade4smer = 0;
    double barricade5smer = 0, barricade6smer = 0, barricade7smer = 0, barricade8smer = 0;

    // Wave state (not saved).
    double vlna = 1;
    double vlnaenemies = 3;
    double enemiesspawned = 0;

    // Mode, pause and joystick (not saved).
    double dialog = 0;
    double heawen = 0;
    double dir = 0;
    double acting = 0;
    double vybirej = 0;

    // Advert hook (not saved).
    std::string AppId, ZoneId, QuonZoneId;
    double coins = 0;

    // Others (not saved).
    double typstromu = 0;
    double posible = 0;

    // Stored only: saved and loaded, read by nothing else.
    double aimvisible = 0;
    double pet3have = 0, pet3exp = 0, pet3level = 1;

    bool get(const std::string& key, Value& out) const override;
    bool set(const std::string& key, const Value& v) override;

    // The numbered globals by number; a number out of range throws std::out_of_range.
    BarricadeSlot barricade_slot(int n);  // 1 to 8
    BarricadeSlotOf<const double> barricade_slot(int n) const;
    TowerSlot tower_slot(int n);  // 1 to 4
    TowerSlotOf<const double> tower_slot(int n) const;
    PetKind pet_kind(int kind);  // 1 to 2
    PetKindOf<const double, const std::string> pet_kind(int kind) const;
    TowerKind tower_kind(int kind);  // 1 to 2
    TowerKindOf<const double> tower_kind(int kind) const;
};

// The world's globals.
GameState& gs();

// Sets every new-game value: the saved globals other than `name`, and the mode, pause and wave state.
void reset_new_game(GameState& g);

// One row of the name table. Exactly one of num and str is set.
struct GlobalEntry {
    const char* key;
    double GameState::*num = nullptr;
    std::string GameState::*str = nullptr;
    bool saved = false;
    double read_default = 0;            // numbers: the value a missing or unreadable key reads as
    const char* read_default_str = "";  // strings: the same
    bool is_string() const { return str != nullptr; }
};

inline constexpr int saved_key_count = 100;

// Every global: the saved keys first, in the order the save file is written, then the others.
std::span<const GlobalEntry> global_table();
// The first saved_key_count rows of global_table().
std::span<const GlobalEntry> saved_keys();
// nullptr for an unknown name.
const GlobalEntry* find_global(std::string_view key);

// An index into a table of `size` entries: v cut toward zero when it lies in [0, size), else 0 (NaN,
// infinite, negative or too large).
int clamp_index(double v, int size);

}  // namespace cinder
