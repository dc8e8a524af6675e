// Draws a room's ground tile layers under everything else, and makes a room's textures as it starts.
#pragma once

namespace cinder {
struct RoomData;
class World;
void draw_tile_layers(const RoomData& room, double view_x, double view_y, double view_w, double view_h);
// Makes the textures a room shows from its first steps: its tile images, the sprites of its placed types and
// of its live instances, and what those types preload (see TypeBuilder::preloads). Returns how many were
// made.
int make_room_textures(const World& world, const RoomData* room);
}  // namespace cinder
