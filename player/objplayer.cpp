// The player: his round set-up at creation (fortress layout, touch controls, views, arrival place) and his
// step (cooldowns, armour floor, death trigger, walking by the joystick, facing and sprites, wind).
#include "player/objplayer.hpp"

#include <array>
#include <cmath>
#include <string>

#include "defences/defencekit.hpp"
#include "defences/objpet.hpp"
#include "defences/objtower.hpp"
#include "game/equipment.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objaimtexture.hpp"
#include "player/objbullets.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayerdeath.hpp"
#include "player/objtouchbuttons.hpp"
#include "player/objviewmouse.hpp"

namespace cinder {

namespace {
constexpr double pet_spread = 50;  // the pet lands up to this far from the player on each axis
constexpr double start_facing = 270;
constexpr double start_image_speed = 0.6;
constexpr double start_zivot = 100, start_maxzivot = 100, start_maxarmor = 100;
constexpr double start_nammo = 24;

// Move to contact probes whole pixels and then the remainder, so in the open he covers the whole limit; with
// the drift of the walking speed after the step that makes a pace of 6 px a step, 8 while sprinting.
constexpr double walk_limit = 5.99, sprint_walk_limit = 7.99;
constexpr double walking_speed = 0.01;  // marks a walking step, and drifts him slightly
constexpr double stand_start_speed = 0.5, run_start_speed = 0.5;
constexpr double idle_speed = 0.6, run_speed = 0.6, sprint_run_speed = 0.73;

constexpr double mine_ready_above = 300, barricade_ready_above = 600;
constexpr double mine_lift_one = 60, mine_lift_both = 150;
constexpr double barricade_lift_one = 150, barricade_lift_both = 300;

// A barricade slot's facing code 0 to 3 names the side the player is on, seen from the slot.
const std::array<TypeRef, 4> barricade_by_code = {TypeRef("objbarikada180"), TypeRef("objbarikada90"),
                                                  TypeRef("objbarikada0"), TypeRef("objbarikada270")};
const TypeRef control_type("oControl");

struct Arrival {
    double code, x, y;
};
// clang-format off
constexpr std::array<Arrival, 14> arrivals = {{
    {201, 210, 110},   {290, 2188, 80},  {250, 1660, 1680}, {252, 2180, 95},   {260, 1740, 1670},
    {265, 2470, 820},  {270, 100, 885},  {276, 1743, 1685}, {280, 1755, 95},   {288, 1743, 1700},
    {289, 2480, 955},  {310, 105, 1007}, {311, 2357, 98},   {330, 100, 1718},
}};
// clang-format on

// A counter strictly between 0 and the lift value jumps to it: one completed dungeon of the pair lifts it to
// `one`, both to `both`.
void lift(double& counter, double a, double b, double one, double both) {
    const int done = (a == 1) + (b == 1);
    const double to = done == 2 ? both : done == 1 ? one : 0;
    if (counter > 0 && counter < to) counter = to;
}

// A damaged save may hold offsets that are no numbers or a facing code that names no facing: such a slot
// builds nothing and says so in one line; the other slots are built.
bool slot_offsets_usable(const char* kind, int n, double ox, double oy) {
    if (std::isfinite(ox) && std::isfinite(oy)) return true;
    debug_log("fortress layout: " + std::string(kind) + " slot " + std::to_string(n) +
              " has offsets that are not numbers; not built");
    return false;
}

void build_layout(double px, double py) {
    const GameState& g = gs();
    for (int n = 1; n <= barricade_slot_count; ++n) {
        const auto slot = g.barricade_slot(n);
        if (slot.used != 1) continue;
        if (!slot_offsets_usable("barricade", n, slot.x, slot.y)) continue;
        const double code = slot.smer;
        if (code != 0 && code != 1 && code != 2 && code != 3) {
            debug_log("fortress layout: barricade slot " + std::to_string(n) +
                      " has a facing code outside 0 to 3; not built");
            continue;
        }
        instance_create(barricade_by_code[static_cast<size_t>(code)], px - slot.x, py - slot.y);
    }
}

void build_towers(double px, double py) {
    const GameState& g = gs();
    for (int n = 1; n <= tower_slot_count; ++n) {
        const auto slot = g.tower_slot(n);
        if (slot.used == 1 && slot_offsets_usable("tower", n, slot.x, slot.y))
            instance_create<objtower>(px - slot.x, py - slot.y);
    }
}
}  // namespace

std::string stand_sprite(int facing) { return "playerstand" + std::to_string(facing) + "b"; }
std::string run_sprite(int facing) { return "playerrun" + std::to_string(facing) + "b"; }
std::string attack_sprite(int facing) { return "playerattack" + std::to_string(facing) + "b"; }

namespace {
// True when name is prefix + one of the four facings + "b".
bool is_family(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with('b')) return false;
    const std::string_view mid = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    return mid == "0" || mid == "90" || mid == "180" || mid == "270";
}
}  // namespace

bool is_stand_sprite(std::string_view name) { return is_family(name, "playerstand"); }
bool is_run_sprite(std::string_view name) { return is_family(name, "playerrun"); }
bool is_attack_sprite(std::string_view name) { return is_family(name, "playerattack"); }

int sprite_facing(std::string_view name) {
    for (std::string_view prefix : {"playerstand", "playerrun", "playerattack"}) {
        if (!is_family(name, prefix)) continue;
        const std::string_view mid = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        return mid == "90" ? 90 : mid == "180" ? 180 : mid == "270" ? 270 : 0;
    }
    return 0;
}

int player_facing(double direction) { return quarter_facing(direction, 50); }

void objplayer::create() {
    GameState& g = gs();
    if (g.dialog == wave_game_mode) build_layout(x, y);
    instance_create(control_type, 0, 0);
    sound_stop("so_buildsound");  // the layout's barricades go down silently
    // Only a scout or a guard is built: a saved kind of any other value makes no tower.
    if (g.dialog == wave_game_mode && is_known_kind(g.tower)) build_towers(x, y);
    instance_create<objaimtexture>(0, 0);
    if (g.dialog > wave_modes_above && is_known_kind(g.pet)) {  // nor a pet of an unknown kind
        const double u = random(2 * pet_spread) - pet_spread, v = random(2 * pet_spread) - pet_spread;
        instance_create<objpet>(x + u, y + v);
    }

    set_sprite(stand_sprite(start_facing));
    direction = start_facing;
    image_speed = start_image_speed;
    act = 0;
    chodim = 1;
    maxzivot = start_maxzivot;
    g.heawen = 0;
    zivot = start_zivot;
    armor = 0;
    maxarmor = start_maxarmor;
    weapon = g.equipedweapon;
    ammo = weapon_of(weapon).magazine;
    nammo = start_nammo;
    if (clamp_index(g.equipedarmor, armor_count) > 0) {
        maxarmor = armor_of(g.equipedarmor).armor;
        armor = armor_of(g.equipedarmor).armor;
    }

    destroy_all<objviewmouse>();
    sound_play("so_wavefinished");
    ragestate = 0;
    instance_create<objshotbutton>(x, y);
    instance_create<objminabutton>(x, y);
    instance_create<objsprintbutton>(x, y);
    instance_create<objbarikadabutton>(x, y);
    instance_create<objconstructbutton>(x, y);
    instance_create<objjoystick>(0, 0);
    instance_create<objjoyterritory>(0, 0);

    ulozit = 0;
    world().view(0).visible = true;
    world().view(1).visible = false;
    rage = 0;
    mamminu = 1;
    mambarikadu = 1;
    minaodpocet = 0;
    barikadaodpocet = 0;
    barikadapressed = 0;
    prestanchodit = 0;
    pausin = 0;
    sprinting = 0;

    for (const Arrival& a : arrivals) {
        if (g.dialog == a.code) {
            x = a.x;
            y = a.y;
            break;
        }
    }
}

void objplayer::step() {
    GameState& g = gs();
    const bool paused = g.heawen != 0;

    if (chodim != 1 && prestanchodit == 1) {
        prestanchodit = 0;
        chodim = 1;
    }

    if (mamminu == 0 && !paused) minaodpocet += 1;
    lift(minaodpocet, g.dung1c, g.dung3c, mine_lift_one, mine_lift_both);  // whatever the pause
    if (mambarikadu == 0 && !paused) barikadaodpocet += 1;
    if (minaodpocet > mine_ready_above) {
        minaodpocet = 0;
        mamminu = 1;
    }
    if (barikadaodpocet > barricade_ready_above) {
        barikadaodpocet = 0;
        mambarikadu = 1;
    }
    lift(barikadaodpocet, g.dung2c, g.dung4c, barricade_lift_one, barricade_lift_both);

    if (armor < 1) armor = 0;  // what a hit took beyond the armour left is lost
    death_test();
    if (is_stand_sprite(sprite_name())) image_speed = stand_start_speed;

    d = g.dir;
    scr_find_depth(*this);
    if (act == 0) speed = 0;
    if (act == 1 && chodim == 1) {
        direction = d;
        world().move_contact_solid(*this, d, sprinting == 1 ? sprint_walk_limit : walk_limit);
        speed = walking_speed;
    }

    const std::string shown = sprite_name();
    if (chodim == 1 && speed > 0) {
        const std::string run = run_sprite(player_facing(direction));
        if (shown != run) {
            set_sprite(run);
            image_speed = run_start_speed;
            image_index = 0;
        }
    }
    if (speed == 0 && is_run_sprite(sprite_name())) {
        set_sprite(stand_sprite(sprite_facing(sprite_name())));
        image_index = 0;
        image_speed = stand_start_speed;
    }

    // A dead player fires no more: the dead sprite would otherwise read as a new attack every step.
    if (chodim == 0 && ammo > 0 && count<objplayerdeath>() == 0) fire();
    if (chodim == 1 && nammo != 0 && ammo == 0 && reload()) return;

    if (paused) {
        image_speed = 0;
    } else {
        const std::string now = sprite_name();
        if (is_stand_sprite(now))
            image_speed = idle_speed;
        else if (is_run_sprite(now))
            image_speed = sprinting == 1 ? sprint_run_speed : run_speed;
    }
    death_test();
    sound_keep_looping("so_windloop");
}

void objplayer::death_test() {
    if (zivot > 0) return;
    set_sprite(dead_sprite);
    if (count<objplayerdeath>() == 0) instance_create<objplayerdeath>(x, y);
}

namespace {
const Registrar<objplayer> registered("objplayer", [](TypeBuilder<objplayer>& t) {
    t.sprite("playerstand270b");
    // Walking and firing in any facing, with any weapon's bullets, from the first steps on.
    for (int facing : {0, 90, 180, 270})
        t.preloads(stand_sprite(facing), run_sprite(facing), attack_sprite(facing));
    for (int w = 0; w < kulka_weapons; ++w)
        for (int facing : {0, 90, 180, 270}) t.preloads(kulka_type_name(w, facing));
    // A level-up's banner, lights and sparks, and his death.
    t.preloads("objnewlevelbg", "objminalight", "objleveluppart", "objplayerdeath", "objbloodysplash");
    // The touch controls his creation puts up.
    t.preloads("objshotbutton", "objminabutton", "objsprintbutton", "objbarikadabutton", "objconstructbutton",
               "objjoystick", "objjoyterritory");
    t.var("zivot", &objplayer::zivot);
    t.var("maxzivot", &objplayer::maxzivot);
    t.var("armor", &objplayer::armor);
    t.var("maxarmor", &objplayer::maxarmor);
    t.var("weapon", &objplayer::weapon);
    t.var("ammo", &objplayer::ammo);
    t.var("nammo", &objplayer::nammo);
    t.var("chodim", &objplayer::chodim);
    t.var("prestanchodit", &objplayer::prestanchodit);
    t.var("act", &objplayer::act);
    t.var("d", &objplayer::d);
    t.var("rage", &objplayer::rage);
    t.var("ragestate", &objplayer::ragestate);
    t.var("sprinting", &objplayer::sprinting);
    t.var("mamminu", &objplayer::mamminu);
    t.var("minaodpocet", &objplayer::minaodpocet);
    t.var("mambarikadu", &objplayer::mambarikadu);
    t.var("barikadaodpocet", &objplayer::barikadaodpocet);
    t.var("barikadapressed", &objplayer::barikadapressed);
    t.var("pausin", &objplayer::pausin);
    t.var("ulozit", &objplayer::ulozit);
    t.var("pozice", &objplayer::pozice);
    t.var("jehopozice", &objplayer::jehopozice);
    t.var("pozicey", &objplayer::pozicey);
    t.var("jehopozicey", &objplayer::jehopozicey);
    register_player_collisions(t);
});
}  // namespace

}  // namespace cinder
