/*
 * Ties the fields of GameState to their string keys and slot numbers through tables of member
 * pointers, which hold no values themselves. One table serves access by name: get and set find the
 * row for a key, then reach the field in their own object. Smaller tables serve the numbered
 * views, which return references into the state. The live state belongs to the world, and gs()
 * hands it out, first replacing globals of another type.
 */
#include "game/gamestate.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {

// What `maxexpe` reads as when its key is missing or unusable: the new-game threshold.
constexpr double default_maxexpe = 20;

// A saved number. The member's own name becomes its key, so renaming the member also renames the
// key in the save file. def is only what a missing key reads as and may differ from the new-game
// value: fogq reads as 0 but starts a new game at 2.
#define N(field, def) \
    GlobalEntry { #field, &GameState::field, nullptr, true, def, "" }
// A saved string: def goes into read_default_str, and the numeric default stays 0.
#define S(field, def) \
    GlobalEntry { #field, nullptr, &GameState::field, true, 0, def }
// An unsaved number. It still has a key, so get and set reach it by name, but its row must stand
// after the saved ones.
#define UN(field) \
    GlobalEntry { #field, &GameState::field, nullptr, false, 0, "" }
#define US(field) \
    GlobalEntry { #field, nullptr, &GameState::field, false, 0, "" }

// The saved rows must fill exactly the first saved_key_count places, because saved_keys() cuts the
// table by count and does not look at the saved flag. A new saved row needs that count raised with
// it, or the last saved row falls outside the cut.
const GlobalEntry table[] = {
    // The save file's keys, in the order they are written, with the value a missing key reads as.
    S(name, "player"),
    S(pet1name, "bear"),
    S(pet2name, "wolf"),
    N(level, 1),
    N(expe, 0),
    N(maxexpe, default_maxexpe),
    N(penize, 0),
    N(totalkills, 0),
    N(totalstarts, 0),
    N(totaldeaths, 0),
    N(totalgiveups, 0),
    N(landminekills, 0),
    N(barricades, 0),
    N(barricadesdestroyed, 0),
    N(wavessurvived, 0),
    N(s, 0),
    N(m, 0),
    N(h, 0),
    N(fogq, 0),
    N(shadowsq, 0),
    N(effectsq, 0),
    N(sounds, 0),
    N(weap1own, 0),
    N(weap2own, 0),
    N(weap3own, 0),
    N(weap4own, 0),
    N(armor1own, 0),
    N(armor2own, 0),
    N(armor3own, 0),
    N(armor4own, 0),
    N(equipedweapon, 0),
    N(equipedarmor, 0),
    N(chosenmap, 0),
    N(pet, 0),
    N(pet1level, 1),
    N(pet2level, 1),
    N(pet3level, 1),
    N(pet1exp, 0),
    N(pet2exp, 0),
    N(pet3exp, 0),
    N(pet1have, 0),
    N(pet2have, 0),
    N(pet3have, 0),
    N(drawpetname, 0),
    N(dung1c, 0),
    N(dung2c, 0),
    N(dung3c, 0),
    N(dung4c, 0),
    N(joyoption, 1),
    N(tower, 0),
    N(tower1level, 1),
    N(tower2level, 1),
    N(tower1have, 0),
    N(tower2have, 0),
    N(aimvisible, 0),
    N(autoaiming, 1),
    N(tower1x, 0),
    N(tower1y, 0),
    N(tower2x, 0),
    N(tower2y, 0),
    N(tower3x, 0),
    N(tower3y, 0),
    N(tower4x, 0),
    N(tower4y, 0),
    N(barricade1x, 0),
    N(barricade1y, 0),
    N(barricade2x, 0),
    N(barricade2y, 0),
    N(barricade3x, 0),
    N(barricade3y, 0),
    N(barricade4x, 0),
    N(barricade4y, 0),
    N(barricade5x, 0),
    N(barricade5y, 0),
    N(barricade6x, 0),
    N(barricade6y, 0),
    N(barricade7x, 0),
    N(barricade7y, 0),
    N(barricade8x, 0),
    N(barricade8y, 0),
    N(tower1used, 0),
    N(tower2used, 0),
    N(tower3used, 0),
    N(tower4used, 0),
    N(barricade1used, 0),
    N(barricade2used, 0),
    N(barricade3used, 0),
    N(barricade4used, 0),
    N(barricade5used, 0),
    N(barricade6used, 0),
    N(barricade7used, 0),
    N(barricade8used, 0),
    N(barricade1smer, 0),
    N(barricade2smer, 0),
    N(barricade3smer, 0),
    N(barricade4smer, 0),
    N(barricade5smer, 0),
    N(barricade6smer, 0),
    N(barricade7smer, 0),
    N(barricade8smer, 0),

    // Not saved.
    UN(sekunda),
    UN(lasttotalkills),
    UN(lastgoldacquired),
    UN(lastpauses),
    UN(lastsprints),
    UN(lastlandminekills),
    UN(lastbarricades),
    UN(lastbarricadesdestroyed),
    UN(lastwavessurvived),
    UN(lasth),
    UN(lastm),
    UN(lasts),
    UN(lastsekunda),
    UN(vlna),
    UN(vlnaenemies),
    UN(enemiesspawned),
    UN(dialog),
    UN(heawen),
    UN(dir),
    UN(acting),
    UN(vybirej),
    US(AppId),
    US(ZoneId),
    US(QuonZoneId),
    UN(coins),
    UN(typstromu),
    UN(posible),
};

#undef N
#undef S
#undef UN
#undef US

// Index from key to row, built at the first lookup. Its keys view the string literals made by the
// row macros and its pointers lead into the static table, so both stay valid. If a key stood in
// the table twice, emplace would keep the first row.
const std::unordered_map<std::string_view, const GlobalEntry*>& by_name() {
    static const auto map = [] {
        std::unordered_map<std::string_view, const GlobalEntry*> m;
        for (const GlobalEntry& e : table) m.emplace(e.key, &e);
        return m;
    }();
    return map;
}

// The globals the new-game values cover besides the saved ones.
constexpr std::string_view new_game_unsaved[] = {"dialog", "heawen", "vlna", "vlnaenemies", "enemiesspawned"};

// Initialised at start-up for its side effect, which gives the platform a factory for GameState.
// The value itself carries nothing.
const bool registered = [] {
    register_globals([] { return std::make_unique<GameState>(); });
    return true;
}();

}  // namespace

std::span<const GlobalEntry> global_table() { return table; }
std::span<const GlobalEntry> saved_keys() {
    return std::span<const GlobalEntry>(table).first(saved_key_count);
}

const GlobalEntry* find_global(std::string_view key) {
    auto it = by_name().find(key);
    return it == by_name().end() ? nullptr : it->second;
}

// An unknown key returns false and leaves out as it was. Otherwise the Value is text or a number,
// following the field's kind.
bool GameState::get(const std::string& key, Value& out) const {
    const GlobalEntry* e = find_global(key);
    if (!e) return false;
    out = e->is_string() ? Value(this->*(e->str)) : Value(this->*(e->num));
    return true;
}

// The field's kind decides the conversion: a string field stores the value's text, even when given
// a number, while a number field takes a number directly or parses text.
bool GameState::set(const std::string& key, const Value& v) {
    const GlobalEntry* e = find_global(key);
    if (!e) return false;
    if (e->is_string()) {
        this->*(e->str) = v.text();
        return true;
    }
    if (!v.is_string) {
        this->*(e->num) = v.num;
        return true;
    }
    // Text that does not parse returns false and leaves the field at its old value.
    auto n = parse_real(v.str);
    if (!n) return false;
    this->*(e->num) = *n;
    return true;
}

GameState& gs() {
    Globals& g = world().globals();
    // Compares the exact dynamic type, which is what makes the static_cast at the end valid.
    if (typeid(g) != typeid(GameState)) {
        // A world made before the game registered its globals: give it the game's own.
        log_once("gamestate-replaced", "globals were not the game's; replaced with new-game values");
        // From here g no longer names the world's globals, so the return asks the world for them
        // again.
        world().set_globals(std::make_unique<GameState>());
    }
    return static_cast<GameState&>(world().globals());
}

// Copies from a default-built GameState, so the values come from the field initialisers and not
// from the table's read defaults. Settings are saved keys too, so sounds goes back to 1 and fogq
// to 2. Round statistics are left alone.
void reset_new_game(GameState& g) {
    static const GameState fresh;
    for (const GlobalEntry& e : saved_keys()) {
        if (e.is_string()) {
            if (std::string_view(e.key) != "name") g.*(e.str) = fresh.*(e.str);
        } else {
            g.*(e.num) = fresh.*(e.num);
        }
    }
    // The row is used without a check, so each name listed in new_game_unsaved must be in the
    // table and belong to a number.
    for (std::string_view key : new_game_unsaved) {
        const GlobalEntry* e = find_global(key);
        g.*(e->num) = fresh.*(e->num);
    }
}

namespace {
using Num = double GameState::*;
using Str = std::string GameState::*;
struct BarricadeFields {
    Num x, y, used, smer;
};
struct TowerSlotFields {
    Num x, y, used;
};
struct PetFields {
    Num have, level, exp;
    Str name;
};
struct TowerKindFields {
    Num have, level;
};
// Pastes the slot number into the member names: B(3) yields barricade3x, barricade3y,
// barricade3used and barricade3smer.
#define B(n)                                                                                      \
    BarricadeFields {                                                                             \
        &GameState::barricade##n##x, &GameState::barricade##n##y, &GameState::barricade##n##used, \
            &GameState::barricade##n##smer                                                        \
    }
constexpr std::array<BarricadeFields, barricade_slot_count> barricade_fields = {B(1), B(2), B(3), B(4),
                                                                                B(5), B(6), B(7), B(8)};
#undef B
#define T(n) \
    TowerSlotFields { &GameState::tower##n##x, &GameState::tower##n##y, &GameState::tower##n##used }
constexpr std::array<TowerSlotFields, tower_slot_count> tower_slot_fields = {T(1), T(2), T(3), T(4)};
#undef T
// The third pet's fields have no row here, so pet_kind(3) throws although its keys are saved.
constexpr std::array<PetFields, pet_kind_count> pet_fields = {{
    {&GameState::pet1have, &GameState::pet1level, &GameState::pet1exp, &GameState::pet1name},
    {&GameState::pet2have, &GameState::pet2level, &GameState::pet2exp, &GameState::pet2name},
}};
constexpr std::array<TowerKindFields, tower_kind_count> tower_kind_fields = {{
    {&GameState::tower1have, &GameState::tower1level},
    {&GameState::tower2have, &GameState::tower2level},
}};

// Slot or kind n of a table counted from 1.
template <class F, size_t N>
const F& numbered(const std::array<F, N>& table, int n) {
    // at() does the range check for both ends: 0 becomes -1, which wraps to a huge size_t and
    // throws, and 9 in a table of eight becomes index 8 and throws as well.
    return table.at(static_cast<size_t>(n - 1));
}
}  // namespace

namespace {
// The views of a game state or of a const one.
template <class G>
using NumOf = std::conditional_t<std::is_const_v<G>, const double, double>;
template <class G>
using StrOf = std::conditional_t<std::is_const_v<G>, const std::string, std::string>;

// G is deduced as GameState or const GameState, so one body serves both overloads, and NumOf makes
// the references const to match. The view refers to g's own fields: writing through it changes the
// state, and it must not outlive g.
template <class G>
BarricadeSlotOf<NumOf<G>> barricade_view(G& g, int n) {
    const BarricadeFields& f = numbered(barricade_fields, n);
    return {g.*f.x, g.*f.y, g.*f.used, g.*f.smer};
}
template <class G>
TowerSlotOf<NumOf<G>> tower_slot_view(G& g, int n) {
    const TowerSlotFields& f = numbered(tower_slot_fields, n);
    return {g.*f.x, g.*f.y, g.*f.used};
}
template <class G>
PetKindOf<NumOf<G>, StrOf<G>> pet_view(G& g, int kind) {
    const PetFields& f = numbered(pet_fields, kind);
    return {g.*f.have, g.*f.level, g.*f.exp, g.*f.name};
}
template <class G>
TowerKindOf<NumOf<G>> tower_kind_view(G& g, int kind) {
    const TowerKindFields& f = numbered(tower_kind_fields, kind);
    return {g.*f.have, g.*f.level};
}
}  // namespace

BarricadeSlot GameState::barricade_slot(int n) { return barricade_view(*this, n); }
BarricadeSlotOf<const double> GameState::barricade_slot(int n) const { return barricade_view(*this, n); }
TowerSlot GameState::tower_slot(int n) { return tower_slot_view(*this, n); }
TowerSlotOf<const double> GameState::tower_slot(int n) const { return tower_slot_view(*this, n); }
PetKind GameState::pet_kind(int kind) { return pet_view(*this, kind); }
PetKindOf<const double, const std::string> GameState::pet_kind(int kind) const {
    return pet_view(*this, kind);
}
TowerKind GameState::tower_kind(int kind) { return tower_kind_view(*this, kind); }
TowerKindOf<const double> GameState::tower_kind(int kind) const { return tower_kind_view(*this, kind); }

// The finite test has to stand beside the comparisons, because NaN passes both of them and casting
// it to int is undefined. With size 5, 4.9 gives 4, while 5 and -1 give 0.
int clamp_index(double v, int size) {
    if (!std::isfinite(v) || v < 0 || v >= size) return 0;
    return static_cast<int>(v);
}

}  // namespace cinder
