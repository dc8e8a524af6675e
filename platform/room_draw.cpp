#include "platform/room_draw.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/assets.hpp"
#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr uint32_t flip_bits = 0xE0000000u;
}

void draw_tile_layers(const RoomData& room, double vx, double vy, double vw, double vh) {
    if (!canvas().has_target()) return;
    for (const TileLayer& layer : room.tiles) {
        if (!layer.visible) continue;
        const int tw = room.tilewidth, th = room.tileheight;
        if (tw <= 0 || th <= 0) continue;
        // Only the tiles under the view.
        int c0 = std::max(0, int(std::floor(vx / tw))), r0 = std::max(0, int(std::floor(vy / th)));
        int c1 = std::min(layer.width - 1, int(std::floor((vx + vw) / tw)));
        int r1 = std::min(layer.height - 1, int(std::floor((vy + vh) / th)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                uint32_t gid = layer.gids[size_t(r) * layer.width + c] & ~flip_bits;
                if (gid == 0) continue;
                const TileSet* ts = nullptr;
                for (const TileSet& t : room.tilesets)
                    if (int(gid) >= t.firstgid) ts = &t;
                if (!ts || ts->columns <= 0) continue;
                int local = int(gid) - ts->firstgid;
                int sx = (local % ts->columns) * ts->tilewidth, sy = (local / ts->columns) * ts->tileheight;
                draw_image_part(ts->image, sx, sy, ts->tilewidth, ts->tileheight, c * tw, r * th);
            }
    }
}

int make_room_textures(const World& world, const RoomData* room) {
    Canvas& c = canvas();
    if (!c.has_target()) return 0;
    // What the room shows first goes first: its tiles and its live instances' sprites, then what their types
    // and the placed types draw and preload.
    std::vector<const Sprite*> order;
    std::vector<std::string> images;
    std::unordered_set<std::string> sprite_names, image_paths, types_seen;
    auto sprite = [&](const Sprite* s) {
        if (s && sprite_names.insert(s->name).second) order.push_back(s);
    };
    // A preload that is neither a type nor a sprite is a type still to come: nothing to make yet.
    std::function<void(const TypeInfo&)> type = [&](const TypeInfo& t) {
        if (!types_seen.insert(t.name).second) return;
        if (!t.sprite.empty()) sprite(sprites().find(t.sprite));
        for (const std::string& name : t.preloads) {
            if (const TypeInfo* other = types().find(name))
                type(*other);
            else
                sprite(sprites().find(name));
        }
    };
    if (room)
        for (const TileSet& ts : room->tilesets)
            if (image_paths.insert(ts.image).second) images.push_back(ts.image);
    for (const Instance* i : world.instances())
        if (i->alive()) sprite(i->sprite_index);
    for (const Instance* i : world.instances())
        if (i->alive()) type(i->info());
    if (room)
        for (const RoomObject& o : room->objects)
            if (const TypeInfo* t = types().find(o.type)) type(*t);
    c.keep_only_textures(sprite_names, image_paths);
    int asked = 0;
    for (const std::string& path : images) asked += c.make_image_texture(path);
    for (const Sprite* s : order) asked += c.make_sprite_texture(*s);
    return asked;
}

}  // namespace cinder
