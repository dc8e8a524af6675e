// The object types: one id per class, found by name; by-name creation and queries.
#include "platform/world.hpp"

#include "platform/log.hpp"

namespace cinder {

TypeRegistry& types() {
    static TypeRegistry r;
    return r;
}

TypeId TypeRegistry::id_for(std::type_index t) {
    for (auto& [ti, id] : ids_)
        if (ti == t) return id;
    TypeId id = static_cast<TypeId>(infos_.size());
    ids_.push_back({t, id});
    infos_.push_back(std::make_unique<TypeInfo>());
    infos_.back()->id = id;
    return id;
}

TypeInfo* TypeRegistry::find(std::string_view name) {
    for (auto& t : infos_)
        if (t->name == name && t->factory) return t.get();
    return nullptr;
}

std::vector<TypeInfo*> TypeRegistry::all() const {
    std::vector<TypeInfo*> v;
    for (auto& t : infos_)
        if (t->factory) v.push_back(t.get());
    return v;
}

Instance* instance_create_named(std::string_view type, double x, double y) {
    TypeInfo* t = types().find(type);
    if (!t) {
        log_once(std::string("create:") + std::string(type), "no object type named " + std::string(type) + "; nothing created");
        return nullptr;
    }
    return world().create(t->id, x, y);
}

int count_named(std::string_view type) {
    TypeInfo* t = types().find(type);
    return t ? world().count(t->id) : 0;
}

void destroy_all_named(std::string_view type) {
    if (TypeInfo* t = types().find(type)) world().destroy_all(t->id);
}

Instance* first_named(std::string_view type) {
    TypeInfo* t = types().find(type);
    return t ? world().first(t->id) : nullptr;
}

}  // namespace cinder
