#include "platform/room_draw.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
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
        // A view at x 40, 320 wide, over 32-pixel tiles covers columns 1 to 11. A view wholly left
        // of the layer gives a negative c1, so the loop does not run.
        int c1 = std::min(layer.width - 1, int(std::floor((vx + vw) / tw)));
        int r1 = std::min(layer.height - 1, int(std::floor((vy + vh) / th)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                // With the top bits left in, the id would be far beyond the real tile and could
                // turn negative as an int.
                uint32_t gid = layer.gids[size_t(r) * layer.width + c] & ~flip_bits;
                if (gid == 0) continue;
                // The last tileset that starts at or below the gid wins, so the list must be in
                // ascending firstgid order. With firstgids 1 and 101, gid 150 is local tile 49 of
                // the second: column 9, row 4 when it has 10 columns.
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

namespace {
// Room coordinates wrap onto the layer: x maps to x mod the layer's width (never negative).
int wrap(int v, int size) { return ((v % size) + size) % size; }
int floor_to(double v, int step) { return int(std::floor(v / step)) * step; }
int ceil_to(double v, int step) { return int(std::ceil(v / step)) * step; }
bool whole(double v) { return v == std::floor(v); }
bool ground_kept = true;
bool any_tiles(const RoomData& room) {
    if (room.tilewidth <= 0 || room.tileheight <= 0) return false;
    for (const TileLayer& l : room.tiles)
        if (l.visible) return true;
    return false;
}
}  // namespace

void keep_ground_drawn(bool on) { ground_kept = on; }

GroundLayer::~GroundLayer() {
    if (layer_) canvas().free_layer(layer_);
}

bool GroundLayer::usable(const RoomData& room, double vx, double vy) const {
    Canvas& c = canvas();
    if (!ground_kept || !c.has_target() || !any_tiles(room) || !std::isfinite(vx) || !std::isfinite(vy))
        return false;
    return !c.is_software() || (whole(vx) && whole(vy));
}

// The layer made for the room's tiles and a view of this size, holding this room's ground; false when no
// layer can be had.
bool GroundLayer::ready_for(const RoomData& room, double vw, double vh) {
    Canvas& c = canvas();
    const int tw = room.tilewidth, th = room.tileheight;
    // One tile more than the view each way holds the view wherever it sits on the tile grid.
    const int w = ceil_to(vw, tw) + tw, h = ceil_to(vh, th) + th;
    if (!layer_ || !c.has_layer(layer_) || layer_w_ != w || layer_h_ != h) {
        if (layer_) c.free_layer(layer_);
        layer_ = c.make_layer(w, h);
        layer_w_ = w, layer_h_ = h;
        forget();
    }
    if (!layer_) return false;
    if (&room != room_ || room.background_bgr != colour_) {
        room_ = &room;
        colour_ = room.background_bgr;
        forget();
    }
    return true;
}

bool GroundLayer::prepare(const RoomData& room, double vx, double vy, double vw, double vh, int rows) {
    if (!usable(room, vx, vy)) return false;  // the room's ground is drawn straight: nothing to prepare
    // The layer is made first, so that the first frame need not; then its tiles must be textures already:
    // drawing them here must not wait for their pictures.
    const bool made = !layer_ || !canvas().has_layer(layer_);
    if (!ready_for(room, vw, vh)) return false;
    for (const TileSet& ts : room.tilesets)
        if (!canvas().image_texture_made(ts.image)) return made && layer_;
    const int tw = room.tilewidth, th = room.tileheight;
    const int x0 = floor_to(vx, tw), y0 = floor_to(vy, th);
    const int x1 = ceil_to(vx + vw, tw), y1 = ceil_to(vy + vh, th);
    // Row bands from the top of the view's area down, held as they are drawn.
    if (held_w_ <= 0 || held_x_ != x0 || held_y_ != y0 || held_w_ != x1 - x0) {
        held_x_ = x0, held_y_ = y0, held_w_ = x1 - x0, held_h_ = 0;
    }
    const int from = y0 + held_h_, to = std::min(y1, from + std::max(1, rows) * th);
    if (from >= to) return false;
    draw_part(room, x0, from, x1, to);
    held_h_ = to - y0;
    return true;
}

void GroundLayer::draw(const RoomData& room, double vx, double vy, double vw, double vh) {
    if (!ready_for(room, vw, vh)) {  // no layer to be had: drawn straight, as the tiles always could be
        draw_tile_layers(room, vx, vy, vw, vh);
        return;
    }
    Canvas& c = canvas();
    const int tw = room.tilewidth, th = room.tileheight;
    const int w = layer_w_, h = layer_h_;
    // The tile-aligned area under the view, and the strips of it the layer does not hold yet.
    const int x0 = floor_to(vx, tw), y0 = floor_to(vy, th);
    const int x1 = ceil_to(vx + vw, tw), y1 = ceil_to(vy + vh, th);
    const int hx0 = held_x_, hy0 = held_y_, hx1 = held_x_ + held_w_, hy1 = held_y_ + held_h_;
    if (held_w_ <= 0 || hx1 <= x0 || hx0 >= x1 || hy1 <= y0 || hy0 >= y1) {
        draw_part(room, x0, y0, x1, y1);
    } else {
        const int my0 = std::max(y0, hy0), my1 = std::min(y1, hy1);
        draw_part(room, x0, y0, x1, my0);                  // above what is held
        draw_part(room, x0, my1, x1, y1);                  // below it
        draw_part(room, x0, my0, std::max(x0, hx0), my1);  // to its left
        draw_part(room, std::min(x1, hx1), my0, x1, my1);  // to its right
    }
    held_x_ = x0, held_y_ = y0, held_w_ = x1 - x0, held_h_ = y1 - y0;
    // The view's whole pixels, copied from the layer in up to four parts where it wraps.
    const int px0 = int(std::floor(vx)), py0 = int(std::floor(vy));
    const int px1 = std::min(x1, int(std::ceil(vx + vw))), py1 = std::min(y1, int(std::ceil(vy + vh)));
    for (int y = py0; y < py1;) {
        const int ty = wrap(y, h), ph = std::min(py1 - y, h - ty);
        for (int x = px0; x < px1;) {
            const int tx = wrap(x, w), pw = std::min(px1 - x, w - tx);
            c.draw_layer(layer_, tx, ty, pw, ph, x - vx, y - vy);
            x += pw;
        }
        y += ph;
    }
}

// Draws the room's area x0 <= x < x1, y0 <= y < y1 (at most the layer's size) into the layer, each part
// where it wraps drawn with the view offset that puts it at its place in the layer.
void GroundLayer::draw_part(const RoomData& room, int x0, int y0, int x1, int y1) {
    Canvas& c = canvas();
    for (int y = y0; y < y1;) {
        const int ty = wrap(y, layer_h_), ph = std::min(y1 - y, layer_h_ - ty);
        for (int x = x0; x < x1;) {
            const int tx = wrap(x, layer_w_), pw = std::min(x1 - x, layer_w_ - tx);
            if (c.begin_layer(layer_, tx, ty, pw, ph, room.background_bgr, x - tx, y - ty)) {
                draw_tile_layers(room, x, y, pw, ph);
                c.end_layer();
            }
            x += pw;
        }
        y += ph;
    }
}

namespace {
// The pictures a room shows, in the order it needs them: its tile images, then its sprites.
struct RoomPictures {
    std::vector<const Sprite*> order;
    std::vector<std::string> images;
    std::unordered_set<std::string> sprite_names, image_paths, types_seen;

    void sprite(const Sprite* s) {
        if (s && sprite_names.insert(s->name).second) order.push_back(s);
    }
    // A type's sprite and what it preloads, breadth first: the sprites the types draw themselves come before
    // those of the types they create. A preload that is neither a type nor a sprite is a type still to come:
    // nothing to make yet.
    void type(const TypeInfo& t) {
        std::deque<const TypeInfo*> pending{&t};
        for (; !pending.empty(); pending.pop_front()) {
            const TypeInfo& one = *pending.front();
            if (!types_seen.insert(one.name).second) continue;
            if (!one.sprite.empty()) sprite(sprites().find(one.sprite));
            for (const std::string& name : one.preloads) {
                if (const TypeInfo* other = types().find(name))
                    pending.push_back(other);
                else
                    sprite(sprites().find(name));
            }
        }
    }
    void tiles(const RoomData& room) {
        for (const TileSet& ts : room.tilesets)
            if (image_paths.insert(ts.image).second) images.push_back(ts.image);
    }
    void placed(const RoomData& room) {
        for (const RoomObject& o : room.objects)
            if (const TypeInfo* t = types().find(o.type)) type(*t);
    }
    // The sprites placed instances are given in the map (a `sprite_index` set on one).
    void placed_own(const RoomData& room) {
        for (const RoomObject& o : room.objects)
            for (const auto& [key, value] : o.props)
                if (value.kind == PropValue::string) sprite(sprites().find(value.str));
    }
};
}  // namespace

int make_room_textures(const World& world, const RoomData* room) {
    Canvas& c = canvas();
    if (!c.has_target()) return 0;
    // What the room shows first goes first: its tiles and its live instances' sprites, then what their types
    // and the placed types draw and preload.
    RoomPictures pictures;
    if (room) pictures.tiles(*room);
    for (const Instance* i : world.instances())
        if (i->alive()) pictures.sprite(i->sprite_index);
    for (const Instance* i : world.instances())
        if (i->alive()) pictures.type(i->info());
    if (room) pictures.placed(*room);
    c.keep_only_textures(pictures.sprite_names, pictures.image_paths);
    int asked = 0;
    for (const std::string& path : pictures.images) asked += c.make_image_texture(path);
    for (const Sprite* s : pictures.order) asked += c.make_sprite_texture(*s);
    return asked;
}

namespace {
bool ahead_on = true;
}
void make_rooms_ahead(bool on) { ahead_on = on; }
bool making_rooms_ahead() { return ahead_on; }

std::vector<std::string> rooms_ahead(const World& world) {
    std::vector<std::string> rooms;
    for (const Instance* i : world.instances())
        if (i->alive()) i->rooms_ahead(rooms);
    std::vector<std::string> known;
    for (const std::string& r : rooms)
        if (r != world.room() && world.has_room(r) && std::find(known.begin(), known.end(), r) == known.end())
            known.push_back(r);
    return known;
}

int make_textures_ahead_of(const World& world, const std::vector<std::string>& rooms) {
    Canvas& c = canvas();
    if (!c.has_target()) return 0;
    int asked = 0;
    const auto ask = [&](const std::vector<const Sprite*>& strips) {
        for (const Sprite* s : strips) asked += c.make_sprite_texture(*s, true);
    };
    // What a room's first frame draws: its tiles, then the placed instances' own sprites. Later: what their
    // types preload.
    std::vector<RoomPictures> later;
    const auto first_frame = [&](const RoomData& room) {
        RoomPictures first;
        first.tiles(room);
        for (const std::string& path : first.images) asked += c.make_image_texture(path, true);
        for (const RoomObject& o : room.objects)
            if (const TypeInfo* t = types().find(o.type); t && !t->sprite.empty())
                first.sprite(sprites().find(t->sprite));
        first.placed_own(room);
        ask(first.order);
        later.emplace_back();
        later.back().placed(room);
    };
    // The first frame of each room, room by room; then what those preload, a strip of each room in turn,
    // so that a small room's pictures do not wait for all of a large one's.
    for (const std::string& name : rooms)
        if (const RoomDef* def = world.room_def(name); def && def->data) first_frame(*def->data);
    for (size_t k = 0, more = 1; more; ++k) {
        more = 0;
        for (const RoomPictures& p : later)
            if (k < p.order.size()) ask({p.order[k]}), more = 1;
    }
    return asked;
}

}  // namespace cinder
