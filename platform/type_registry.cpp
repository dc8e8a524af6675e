// The object types: one id per class, found by name; by-name creation and queries.
#include <algorithm>

#include "platform/world.hpp"

namespace cinder {

// Gives each class an integer id on first request and lets callers reach types by name, even ones
// that have no factory yet. The id doubles as an index into the list of infos, and an entry is
// found by name only once it has a factory. A TypeRef notes its name when constructed and looks up
// the id on demand; the by-name calls at the end then pass that id to the current world.
TypeRegistry& types() {
    static TypeRegistry r;
    return r;
}

TypeId TypeRegistry::id_for(std::type_index t) {
    auto it = ids_.find(t);
    if (it != ids_.end()) return it->second;
    // The size before the push is the new entry's index: with three infos present, the new type
    // gets id 3.
    TypeId id = static_cast<TypeId>(infos_.size());
    ids_.emplace(t, id);
    infos_.push_back(std::make_unique<TypeInfo>());
    infos_.back()->id = id;
    return id;
}

void TypeRegistry::name_type(TypeInfo& t, const char* name) {
    auto [it, inserted] = by_name_.emplace(name, t.id);
    // The first type to claim a name keeps it. Repeating the same type and name is no conflict;
    // another type's claim is recorded and leaves the lookup table unchanged.
    if (!inserted && it->second != t.id) {
        duplicates_.push_back(name);
        t.name = std::string(name) + " (duplicate)";
        return;
    }
    t.name = name;
}

TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = by_name_.find(name);
    if (it == by_name_.end() || !infos_[it->second]->factory) return nullptr;
    return infos_[it->second].get();
}

std::vector<TypeInfo*> TypeRegistry::all() const {
    std::vector<TypeInfo*> v;
    for (auto& t : infos_)
        if (t->factory) v.push_back(t.get());
    return v;
}

// ---- References by name -------------------------------------------------------------------------------

namespace {
std::vector<std::string>& referenced() {
    static std::vector<std::string> names;
    return names;
}
std::vector<std::string>& to_come() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

TypeRef::TypeRef(std::string_view name) : name_(name) {
    auto& r = referenced();
    // Several references to one name leave a single entry, at its first position.
    if (std::find(r.begin(), r.end(), name_) == r.end()) r.push_back(name_);
}

TypeId TypeRef::id() const {
    if (id_ >= 0) return id_;
    const TypeInfo* t = types().find(name_);
    // Only a found type is kept: a reference read before its type registers looks again next time.
    if (t) id_ = t->id;
    return t ? t->id : -1;
}

const std::vector<std::string>& referenced_type_names() { return referenced(); }

void register_types_to_come(std::vector<std::string> names) {
    for (auto& n : names) to_come().push_back(std::move(n));
}
const std::vector<std::string>& types_to_come() { return to_come(); }
bool is_type_to_come(std::string_view name) {
    return std::find(to_come().begin(), to_come().end(), name) != to_come().end();
}

Instance* instance_create(const TypeRef& type, double x, double y) {
    // An unresolved type has id -1, which must not reach the world, since it indexes its lists by
    // id.
    return type.known() ? world().create(type.id(), x, y) : nullptr;
}
int count(const TypeRef& type) { return type.known() ? world().count(type.id()) : 0; }
Instance* first(const TypeRef& type) { return type.known() ? world().first(type.id()) : nullptr; }
void destroy_all(const TypeRef& type) {
    if (type.known()) world().destroy_all(type.id());
}

}  // namespace cinder
