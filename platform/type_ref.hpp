// A reference to an object type by its name, for a type that another unit builds or that is still to come:
// resolved once, and every name referenced is checked at start-up against the registered types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cinder {

using TypeId = int;

class TypeRef {
public:
    explicit TypeRef(std::string_view name);
    const std::string& name() const { return name_; }
    // The type's id, or -1 while no type has the name (a type still to be built).
    TypeId id() const;
    bool known() const { return id() >= 0; }

private:
    std::string name_;
    mutable TypeId id_ = -2;  // -2: not resolved yet
};

// Every type name the game's code references through a TypeRef, in the order first seen.
const std::vector<std::string>& referenced_type_names();

// The one list of object types the game names but has not built yet; the start-up check accepts these.
void register_types_to_come(std::vector<std::string> names);
const std::vector<std::string>& types_to_come();
bool is_type_to_come(std::string_view name);

}  // namespace cinder
