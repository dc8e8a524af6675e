// Draws a room's ground tile layers under everything else.
#pragma once

namespace cinder {
struct RoomData;
void draw_tile_layers(const RoomData& room, double view_x, double view_y, double view_w, double view_h);
}  // namespace cinder
