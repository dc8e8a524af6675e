// The world: the live instances of the current room, made, destroyed and found.
#include "platform/world.hpp"

#include <algorithm>

#include "platform/http.hpp"
#include "platform/room_draw.hpp"

namespace cinder {

namespace {
World* current_world = nullptr;
}  // namespace

// Dereferences without a check, so set_world must have run first; current_world_or_null is for
// callers that may come earlier.
World& world() { return *current_world; }
World* current_world_or_null() { return current_world; }
void set_world(World* w) { current_world = w; }

World::World() : globals_(std::make_unique<Globals>()) {}
World::~World() {
    // Another world may have been made current meanwhile, and that one stays.
    if (current_world == this) current_world = nullptr;
}

namespace {
// Groups the collision definitions by partner: those for partner p lie in partner_defs from
// partner_first[p] up to partner_first[p + 1], in definition order. With 3 types and partners 2,
// 0, 2 the counts sum to {0, 1, 1, 3} and partner_defs becomes {1, 0, 2}. Unresolved partners
// (negative) are left out.
void index_partners(TypeInfo& t) {
    const size_t n = static_cast<size_t>(types().size());
    t.partner_first.assign(n + 1, 0);
    for (const CollisionDef& c : t.collisions)
        if (c.partner >= 0 && static_cast<size_t>(c.partner) < n) ++t.partner_first[c.partner + 1];
    for (size_t p = 1; p <= n; ++p) t.partner_first[p] += t.partner_first[p - 1];
    t.partner_defs.assign(t.partner_first[n], 0);
    // Write positions are a copy, so that partner_first keeps the starts.
    std::vector<int> fill(t.partner_first.begin(), t.partner_first.end() - 1);
    for (size_t d = 0; d < t.collisions.size(); ++d) {
        const TypeId p = t.collisions[d].partner;
        if (p >= 0 && static_cast<size_t>(p) < n) t.partner_defs[fill[p]++] = static_cast<int>(d);
    }
}
}  // namespace

Instance* World::create(TypeId type, double x, double y) {
    TypeInfo& t = types().info(type);
    if (!t.factory) return nullptr;
    Instance* inst = t.factory();
    inst->type_ = type;
    inst->info_ = &t;
    inst->id = next_id_++;
    inst->order_ = next_order_++;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->solid = t.solid;
    inst->visible = t.visible;
    inst->depth = t.depth;
    if (!t.sprite.empty()) inst->set_sprite(t.sprite);
    if (!t.collisions.empty()) {
        t.in_collisions = true;
        // An empty table was never built; later it is rebuilt only when a partner named by
        // reference gains its id.
        bool resolved = t.partner_first.empty();
        for (auto& c : t.collisions) {
            if (c.partner < 0 && c.partner_ref) {
                c.partner = c.partner_ref->id();
                resolved |= c.partner >= 0;
            }
            if (c.partner >= 0) types().info(c.partner).in_collisions = true;
        }
        if (resolved) index_partners(t);
    }
    owned_.emplace_back(inst);
    order_.push_back(inst);
    if ((int)by_type_.size() <= type) {
        by_type_.resize(types().size());
        live_count_.resize(types().size(), 0);
    }
    by_type_[type].push_back(inst);
    ++live_count_[type];
    // Runs once the instance is in every list and counted, so its handler can already find it and
    // create others.
    inst->create();
    // Tested after the handler, which may have changed solid.
    if (inst->solid) solids_indexed_ = false;
    return inst;
}

// The instance is marked dead before its handler runs, so destroying it again from there does
// nothing. Its pointer stays in order_ and by_type_, which is why the searches test alive().
void World::destroy(Instance& inst) {
    if (!inst.alive_) return;
    inst.alive_ = false;
    --live_count_[inst.type_];
    any_dead_ = true;
    input_.remove_virtual_keys_of(inst.id);
    inst.destroy();
}

void World::destroy_all(TypeId type) {
    // Instances of the type that the destroy handlers create survive, as each() fixes its count
    // beforehand.
    each(type, [this](Instance& i) { destroy(i); });
}

Instance* World::first(TypeId type) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type])
        if (i->alive()) return i;
    return nullptr;
}

Instance* World::nearest(TypeId type, double x, double y, const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Instance* best = nullptr;
    double bd = unlimited;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d < bd) {  // strict: ties stay with the earlier-created instance
            bd = d;
            best = i;
        }
    }
    return best;
}

Instance* World::furthest(TypeId type, double x, double y) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Instance* best = nullptr;
    // Below any squared distance, so an instance exactly on the point still counts.
    double bd = -1;
    for (Instance* i : by_type_[type]) {
        if (!i->alive()) continue;
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d > bd) {
            bd = d;
            best = i;
        }
    }
    return best;
}

// Sums the live counts because order_ may still hold destroyed instances.
int World::instance_count() const {
    int n = 0;
    for (int c : live_count_) n += c;
    return n;
}

Instance* World::find_by_id(int id) const {
    for (Instance* i : order_)
        if (i->id == id && i->alive()) return i;
    return nullptr;
}

}  // namespace cinder
