// The depth ladder: instances draw from the highest depth to the lowest, so each line below draws over the
// lines above it. Things standing in the field take -y (scr_find_depth); rooms are below 9999 px high.
#pragma once

namespace cinder {

inline constexpr double camp_screen_depth = 1000000;  // the camp's panels, behind its figures and buttons
inline constexpr double menu_screen_depth = 1000000;  // the other menu screens' panels, behind their buttons
inline constexpr double mine_depth_offset = 9999;     // land mines: -y + this, under everything in the field
inline constexpr double corpse_depth = 7000;          // corpses on the ground: under every standing thing
inline constexpr double exit_depth = 8000;            // the wild rooms' trails out, worn into the ground
// 0 .. -9999: the field, by -y.
inline constexpr double splash_depth = -10000;      // blood and dirt splashes, in front of every unit
inline constexpr double torch_glow_depth = -10000;  // a torch's glow, under its flame
inline constexpr double torch_flame_depth = -10001;
inline constexpr double mine_boom_depth = -10001;      // a mine's fireball, over the dust it throws up
inline constexpr double blood_spray_depth = -10002;    // the blood a mine throws out of its fireball
inline constexpr double mine_light_depth = -10003;     // over the fireball and the blood
inline constexpr double levelup_spark_depth = -10004;  // over the level-up's light bursts
inline constexpr double crosshair_depth = -10500;      // the aim target, over every unit and splash
inline constexpr double caption_depth = -10600;        // the intro's captions, over the cut-scenes' actors
inline constexpr double fog_depth = -12000;            // drifting fog in play, over the whole field
inline constexpr double mote_depth = -12500;           // ambient motes in play, over the fog
inline constexpr double menu_fog_depth = camp_screen_depth - 1;  // on menus: over the panels, under the rest
inline constexpr double burst_depth = -15000;                    // quest-accepted and pet level-up bursts
inline constexpr double hurt_flash_depth = -15500;               // the blood box over the view
inline constexpr double hud_depth = -15500;                      // the in-game HUD, level with the blood box
inline constexpr double sprint_banner_depth = -15500;   // the sprint banner, with the HUD over the field
inline constexpr double controls_depth = -16000;        // joystick and action buttons
inline constexpr double banner_depth = -17000;          // notification banners
inline constexpr double pause_dark_depth = -19000;      // the pause panel's darkening
inline constexpr double pause_continue_depth = -19500;  // its buttons, over the darkening
inline constexpr double pause_giveup_depth = -19600;
inline constexpr double pause_particle_depth = -20000;
inline constexpr double logo_picture_depth = -21000;  // the start-up logo screen's picture, line and text
inline constexpr double logo_line_depth = -22000;
inline constexpr double logo_text_depth = -23000;
inline constexpr double cover_depth = -1e9;  // the fade covers, in front of everything

}  // namespace cinder
