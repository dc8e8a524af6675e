// Draws a room's ground tile layers under everything else, and has a room's textures made as it starts.
#pragma once

namespace cinder {
struct RoomData;
class World;
void draw_tile_layers(const RoomData& room, double view_x, double view_y, double view_w, double view_h);
// Has the pictures read ahead that a room shows from its first steps (see Canvas::make_sprite_texture): its
// tile images, the sprites of its live instances and of its placed types, and what those types preload (see
// TypeBuilder::preloads); drops the textures and pictures it does not name. Returns how many were asked for.
int make_room_textures(const World& world, const RoomData* room);
}  // namespace cinder
