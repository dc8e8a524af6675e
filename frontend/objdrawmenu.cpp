// The camp menu's screen: saves the profile on entry, then draws the map list with its preview, the level
// progress, the gold and the equipment every frame, under the camp's figures and buttons.
#include <array>
#include <string>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/equipment.hpp"
#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {

struct Rect {
    double x, y, w, h;
};

// The map list: five rows of 295 x 50 at x 975, each standing for one map.
struct MapRow {
    double top;
    // Also the frame of the preview and of the row icon. The list is not in index order, its first
    // row is map 4, so rows are matched by this field and not by their position.
    int map;
    const char* name;
    bool darkened;  // gets a black box while not chosen
};
constexpr double row_left = 975, row_width = 295, row_height = 50;
// The tops are row_height apart, so the rows touch without gaps. The number of rows is also the
// limit that draw clamps the chosen map to, so the maps must stay numbered 0 to 4.
constexpr std::array<MapRow, 5> map_rows = {{
    {244, 4, "frostmere", true},
    {294, 0, "redwaste", false},
    {344, 1, "greyhollow", true},
    {394, 2, "the drylands", false},
    {444, 3, "blightfields", true},
}};
constexpr double dark_box_alpha = 0.4;
constexpr double row_icon_dx = 7, row_icon_dy = 7;
constexpr double row_name_dx = 52;

// Panels of the right column.
constexpr Rect right_column{958, 4, 320, 712};
constexpr Rect top_bar{330, 14, 590, 72};
// Encloses both the preview and the list: it ends at y 502, the last row at 494.
constexpr Rect map_panel{968, 16, 308, 486};
constexpr Rect level_panel{968, 510, 308, 116};
constexpr double preview_x = 1004, preview_y = 30;

// Panels of the left side.
constexpr Rect gold_panel{10, 6, 278, 50};
constexpr Rect equipment_panel{10, 62, 278, 222};
constexpr Rect button_panel{10, 288, 278, 400};
constexpr double gold_icon_x = 24, gold_icon_y = 13, gold_text_x = 84, gold_text_y = 31;
constexpr double equipment_title_y = 80;
constexpr double slot_x = 17;
constexpr std::array<double, 2> slot_tops = {96, 188};
constexpr double icon_inset = 3, icon_scale = 0.8;  // 100 px icons in the slot's 80 px well
constexpr double caption_dx = 174, caption_dy = 20;
constexpr double plate_dx = 95, plate_dy = 42, plate_text_dy = 57;

// Level progress.
constexpr double level_cap = 50;
// The frame starts at 1042, 575, which leaves 6 px on either side of the bar, 7 above it and 8
// below.
constexpr double bar_x = 1048, bar_y = 582, bar_w = 148, bar_h = 15;
constexpr double bar_frame_dx = -6, bar_frame_dy = -7;  // the 160 x 30 frame around the bar
// The middle badge is halfway between the other two, (1014 + 1230) / 2 = 1122, which is also the
// centre of the bar.
constexpr double badge_y = 590, left_badge_x = 1014, right_badge_x = 1230, middle_badge_x = 1122;
constexpr double level_title_y = 532;

void stretched(const char* sprite, const Rect& r) { draw_sprite_stretched(sprite, 0, r.x, r.y, r.w, r.h); }

// Centres the line vertically on y and leaves font, colour and alignment changed, so each caller
// passes all of them and draw resets the alignment at its end.
void text(double x, double y, const std::string& s, Font font, unsigned colour, HAlign h) {
    draw_set_font(font);
    draw_set_color(colour);
    draw_set_halign(h);
    draw_set_valign(VAlign::middle);
    draw_text(x, y, s);
}

// The fill of the level bar: the share of experience gathered towards the next level.
double exp_fill_width(const GameState& g) {
    // With 30 of 120 experience the fill is 0.25 * 148 = 37 px; a maximum of 0 or less gives an
    // empty bar instead of a division by zero.
    const double w = g.maxexpe > 0 ? g.expe / g.maxexpe * bar_w : 0;
    // Keeps the fill within the bar: experience beyond the maximum stops at 148, and a negative or
    // NaN share fails the first test and gives 0.
    return w > 0 ? (w < bar_w ? w : bar_w) : 0;
}
}  // namespace

class objdrawmenu : public Instance {
public:
    // The save belongs here and not in draw, which runs every frame.
    void create() override {
        depth = camp_screen_depth;
        scr_savegame();
    }

    // The order of the calls is the layering: each sprite covers what was drawn before it, so
    // panels come before their contents.
    void draw() override {
        const GameState& g = gs();
        // A chosenmap outside the five maps (an edited save) shows map 0, the map "fight!" then starts.
        const int chosen = clamp_index(g.chosenmap, static_cast<int>(map_rows.size()));
        const double old_alpha = draw_get_alpha();
        draw_set_alpha(1);

        stretched("bigborder", right_column);
        // The overlay is placed at the view's corner, whereas the panels use fixed coordinates.
        const Vec2 corner = world().view_corner();
        draw_sprite("menuoverlay", 0, corner.x, corner.y);

        // Has to come before map_panel, which covers the same area, so the chosen row's marking
        // lies beneath the panel.
        for (const MapRow& row : map_rows)
            if (row.map == chosen)
                draw_sprite_stretched("undermap", 0, row_left, row.top, row_width, row_height);

        stretched("camppanel", top_bar);
        stretched("camppanel", level_panel);
        stretched("camppanel", map_panel);

        draw_sprite("mappreview", chosen, preview_x, preview_y);
        draw_sprite("mappreviewframe", 0, preview_x, preview_y);

        // Over the panel but under the icons and names, which would otherwise be dimmed too. With
        // map 1 chosen, only the rows of maps 4 and 3 get a box.
        for (const MapRow& row : map_rows)
            if (row.darkened && row.map != chosen)
                draw_sprite_stretched_ext("blackbox", 0, row_left, row.top, row_width, row_height, white,
                                          dark_box_alpha);
        for (const MapRow& row : map_rows) {
            draw_sprite("maprowicon", row.map, row_left + row_icon_dx, row.top + row_icon_dy);
            text(row_left + row_name_dx, row.top + row_height / 2, row.name, Font::fontlist, white,
                 HAlign::left);
        }

        stretched("bigborder", gold_panel);
        stretched("bigborder", equipment_panel);
        stretched("bigborder", button_panel);

        draw_sprite("gold", 0, gold_icon_x, gold_icon_y);
        text(gold_text_x, gold_text_y, format_real(g.penize), Font::fontsmall, gold_colour, HAlign::left);

        draw_equipment(g);
        // Level 49 still shows the bar between badges 49 and 50; from level 50 on there is no next
        // level to show, so a single badge takes its place.
        if (g.level < level_cap)
            draw_level_progress(g);
        else
            draw_top_level(g);

        // The text helper has left other alignments behind; left and top are set again for
        // whatever draws next, and the alpha goes back to its value on entry.
        draw_set_halign(HAlign::left);
        draw_set_valign(VAlign::top);
        draw_set_alpha(old_alpha);
    }

private:
    static void draw_equipment(const GameState& g) {
        const double centre = equipment_panel.x + equipment_panel.w / 2;
        text(centre, equipment_title_y, "equipment", Font::fontbutton, white, HAlign::center);
        const ShopItem& weapon = weapon_of(g.equipedweapon).shop;
        const ShopItem& armor = armor_of(g.equipedarmor).shop;
        // The three arrays and slot_tops share one index: 0 is the weapon in the upper slot, 1 the
        // armor in the lower.
        const std::array<const char*, 2> captions = {"Gunsmith", "Armory"};
        const std::array<const char*, 2> names = {weapon.camp_name, armor.camp_name};
        const std::array<const char*, 2> icons = {weapon.icon, armor.icon};
        for (int k = 0; k < 2; ++k) {
            const double top = slot_tops[k];
            draw_sprite("equipslot", 0, slot_x, top);
            draw_sprite("equipplate", 0, slot_x + plate_dx, top + plate_dy);
            text(slot_x + caption_dx, top + caption_dy, captions[k], Font::fontname, white, HAlign::center);
            // An item may have no icon; its slot then shows just the frame, the caption and the
            // name.
            if (icons[k])
                draw_sprite_ext(icons[k], 0, slot_x + icon_inset, top + icon_inset, icon_scale, icon_scale, 0,
                                white, 1);
            text(slot_x + caption_dx, top + plate_text_dy, names[k], Font::fontsmall, white, HAlign::center);
        }
        constexpr double slot_frame_frame = 1;  // emptybag's frame 1 is the slot frame
        // A second pass after the icons, with the same inset and scale, so the frame lies over the
        // icon's edges.
        for (const double top : slot_tops)
            draw_sprite_ext("emptybag", slot_frame_frame, slot_x + icon_inset, top + icon_inset, icon_scale,
                            icon_scale, 0, white, 1);
    }

    static void draw_level_progress(const GameState& g) {
        draw_sprite_stretched("bghud", 0, bar_x, bar_y, bar_w, bar_h);
        // Background, fill and frame share the bar's origin and must keep this order: the fill
        // hides part of the background, and the frame goes over both.
        draw_sprite_stretched("exphud", 0, bar_x, bar_y, exp_fill_width(g), bar_h);
        draw_sprite("nacitavac", 0, bar_x + bar_frame_dx, bar_y + bar_frame_dy);
        draw_badge(left_badge_x);
        draw_badge(right_badge_x);
        text(middle_badge_x, level_title_y, "level progress", Font::fontbutton, white, HAlign::center);
        text(left_badge_x, badge_y, format_real(g.level), Font::fonttitle, white, HAlign::center);
        text(right_badge_x, badge_y, format_real(g.level + 1), Font::fonttitle, white, HAlign::center);
    }

    static void draw_top_level(const GameState& g) {
        draw_badge(middle_badge_x);
        text(middle_badge_x, level_title_y, "level", Font::fontbutton, white, HAlign::center);
        text(middle_badge_x, badge_y, format_real(g.level), Font::fonttitle, white, HAlign::center);
    }

    // To be called before the number is drawn, or the badge would cover it.
    static void draw_badge(double cx) { draw_sprite("levelkolo", 0, cx, badge_y); }
};

namespace {
const Registrar<objdrawmenu> registered("objdrawmenu", [](TypeBuilder<objdrawmenu>& t) {
    t.depth(camp_screen_depth);
    // The panels it draws, and every equipment icon, since the equipped ones change in the shops.
    t.preloads("bigborder", "menuoverlay", "undermap", "camppanel", "mappreview", "mappreviewframe",
               "blackbox", "maprowicon", "gold", "equipslot", "equipplate", "emptybag", "bghud", "exphud",
               "nacitavac", "levelkolo");
    // Items without an icon are skipped, as in draw_equipment.
    for (const Weapon& w : weapons())
        if (w.shop.icon) t.preloads(w.shop.icon);
    for (const Armor& a : armors())
        if (a.shop.icon) t.preloads(a.shop.icon);
});
}  // namespace

}  // namespace cinder
