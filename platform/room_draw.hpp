// Draws a room's ground tile layers under everything else, and has a room's textures made as it starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cinder {
struct RoomData;
class World;
void draw_tile_layers(const RoomData& room, double view_x, double view_y, double view_w, double view_h);

// The ground of the view (the room's colour and its tile layers, under everything else) kept drawn in a
// layer of the canvas, so that a frame copies it whole instead of blending every tile again. The layer is
// a tile-aligned window onto the room that wraps at its edges: as the view moves, only the strips of ground
// that come into sight are drawn, where those that went out of sight were.
// On by default; off draws the ground straight every frame, to compare the two.
void keep_ground_drawn(bool on);
class GroundLayer {
public:
    GroundLayer() = default;
    ~GroundLayer();
    GroundLayer(const GroundLayer&) = delete;
    GroundLayer& operator=(const GroundLayer&) = delete;

    // Whether the ground of this view can be drawn from the layer: the room has tiles and the canvas layers;
    // on the software renderer the view must sit on whole pixels, where SDL places each tile on its own.
    bool usable(const RoomData& room, double view_x, double view_y) const;
    // Brings the layer up to the view and copies the view's part of it to the target.
    void draw(const RoomData& room, double view_x, double view_y, double view_w, double view_h);
    // Makes the layer, then draws into it ahead, up to `rows` rows of tiles a call from the top, the ground
    // of this view of a room that is not drawn yet, once its tile images are textures: what the layer holds
    // then stays for the room's first draw, which draws only what the view shows beyond it. True when it made
    // the layer or drew some now.
    bool prepare(const RoomData& room, double view_x, double view_y, double view_w, double view_h, int rows);
    // What the layer holds is drawn again at the next draw.
    void forget() { held_w_ = held_h_ = 0; }
    // Whether the layer holds some of this room's ground.
    bool holds(const RoomData& room) const { return room_ == &room && held_w_ > 0 && held_h_ > 0; }

private:
    bool ready_for(const RoomData& room, double view_w, double view_h);
    void draw_part(const RoomData& room, int x0, int y0, int x1, int y1);
    int layer_ = 0, layer_w_ = 0, layer_h_ = 0;
    const RoomData* room_ = nullptr;
    unsigned colour_ = 0;
    int held_x_ = 0, held_y_ = 0, held_w_ = 0, held_h_ = 0;  // the room's area the layer holds
};
// Has the pictures read ahead that a room shows from its first steps (see Canvas::make_sprite_texture): its
// tile images, the sprites of its live instances and of its placed types, and what those types preload (see
// TypeBuilder::preloads); drops the textures and pictures it does not name. Returns how many were asked for.
int make_room_textures(const World& world, const RoomData* room);
// On by default; off makes nothing ahead, to compare the two.
void make_rooms_ahead(bool on);
bool making_rooms_ahead();
// The rooms the live instances may send the game to next (see Instance::rooms_ahead), known rooms other than
// this one, each once, in the instances' order.
std::vector<std::string> rooms_ahead(const World& world);
// Has the pictures of these rooms' tiles and placed types read ahead and made into textures between frames
// (see Canvas::make_textures_ahead), so that their entry finds them ready, in the order their first frames
// need them. Returns how many were asked for.
int make_textures_ahead_of(const World& world, const std::vector<std::string>& rooms);
}  // namespace cinder
