// The survivor the user steers: one per play room, placed by the room, reached by every other object by name.
#pragma once

#include <string>
#include <string_view>

#include "platform/instance.hpp"
#include "platform/type_ref.hpp"

namespace cinder {

template <class T>
class TypeBuilder;
class objplayer;
// The player's collision handlers, registered with his type (objplayer_collisions.cpp).
void register_player_collisions(TypeBuilder<objplayer>& t);

// The player's death, which takes over the round when he falls.
inline const TypeRef player_death_type("objplayerdeath");

class objplayer : public Instance {
public:
    double zivot = 100;  // hit points; at or below 0 the death starts
    double maxzivot = 100;
    double armor = 0;  // hits go here while it is not 0
    double maxarmor = 100;
    double weapon = 0;           // equipped weapon 0 to 4
    double ammo = 10;            // magazine
    double nammo = 24;           // reserve
    double chodim = 1;           // 1 free to walk, 0 in an attack
    double prestanchodit = 0;    // 1 when an attack animation has just ended
    double act = 0;              // 1 while the joystick is pushed past its dead zone
    double d = 0;                // the joystick direction, copied every step
    double rage = 0;             // kills toward a sprint
    double ragestate = 0;        // 1 while the sprint is ready, as the HUD sees it
    double sprinting = 0;        // 1 while a sprint runs
    double mamminu = 1;          // 1 while a land mine is ready
    double minaodpocet = 0;      // mine cooldown in steps
    double mambarikadu = 1;      // 1 while a barricade is ready
    double barikadaodpocet = 0;  // barricade cooldown in steps
    double barikadapressed = 0;  // 1 while the construct-preview key is held
    double pausin = 0;           // 1 while a press in the pause corner is held
    double ulozit = 0;           // steps since the last autosave
    double pozice = 0, jehopozice = 0, pozicey = 0, jehopozicey = 0;  // own and partner's x, y in a push-off

    void create() override;
    void step() override;
    void key_held(int code) override;      // fire; the construct preview (objplayer_building.cpp)
    void key_pressed(int code) override;   // the mine; the sprint (objplayer_sprint.cpp)
    void key_released(int code) override;  // the barricade; the construct preview's end
    void animation_end() override;
    void end_step() override;                 // autosave, level-up, the paused cartridge, wave record, music
    void draw() override;                     // shadow, sprint after-images, construct preview
    void global_pointer_pressed() override;   // the pause corner and the soldiers' selection probe
    void global_pointer_released() override;  // the pause
    void outside_room() override;             // leaving the room kills
    void destroy() override;                  // the spectator camera takes over

    // Moves k px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner, double k);

    // Parts of the step.
    void fire();        // the shot at the start of an attack, and the attack's animation speed
    bool reload();      // true when the magazine was refilled (the step ends there)
    void death_test();  // at no hit points: the dead sprite, and the death object once
    void level_up();    // one level gained: the threshold, the banner, the light and the sparks

    // Building input (objplayer_building.cpp) and the sprint (objplayer_sprint.cpp).
    void lay_mine();
    void put_barricade();
    void construct_preview_held();
    void construct_preview_released();
    void start_sprint();

    // What the game's other objects may change in him (objplayer_changes.cpp); they write no counter of his.
    void give_ammo(double n);                 // n rounds to the reserve
    void top_up_reserve(double least);        // the reserve raised to at least `least`
    void hurt(double k, int extra_ones = 0);  // k, then `extra_ones` hits of 1, from armour while it is not 0
    void set_hit_points(double hp);
    void add_rage();          // one kill toward a sprint
    void refund_mine();       // a refused mine: re-armed at his next step
    void refund_barricade();  // a refused barricade: re-armed at his next step
    void hold_still();        // the joystick's push and the walk stopped, for a scene
    void turn_to_scene();     // stands in the pose of a scene, the sprite playerstand0b
};

// Experience needed at the level after `level`, from the threshold `maxexpe` at `level`.
double next_maxexpe(double maxexpe, double level);

// The action keys' codes (the on-screen buttons raise them too).
inline constexpr int fire_key = 96, mine_key = 97, barricade_key = 98, construct_key = 99, sprint_key = 100;

// The player's sprites by facing 0, 90, 180, 270.
std::string stand_sprite(int facing);
std::string run_sprite(int facing);
std::string attack_sprite(int facing);
inline constexpr const char* dead_sprite = "playerstand0";
bool is_stand_sprite(std::string_view name);
bool is_run_sprite(std::string_view name);
bool is_attack_sprite(std::string_view name);
// The facing that one of the sprites above is drawn in (0 for any other name).
int sprite_facing(std::string_view name);

// The player's facing for a direction in degrees: 0, 90, 180 or 270 by the sectors 50, 130, 230, 310.
int player_facing(double direction);

}  // namespace cinder
