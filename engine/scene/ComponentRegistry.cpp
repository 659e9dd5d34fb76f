/*
 * Keeps the table from component names to factories and field readers, which registration fills
 * and lookups read.
 */
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

const ComponentType::FieldReader* ComponentType::FindField(const std::string& field) const {
    auto it = fields.find(field);
    return it != fields.end() ? &it->second : nullptr;
}

std::string ComponentType::FieldNames() const {
    std::string names;
    for (const auto& [field, reader] : fields) names += (names.empty() ? "" : ", ") + field;
    return names.empty() ? "none" : names;
}

// Built on first use, so types may be registered from static initialisers in other files.
std::map<std::string, std::unique_ptr<ComponentType>>& ComponentRegistry::Types() {
    static std::map<std::string, std::unique_ptr<ComponentType>> types;
    return types;
}

ComponentType& ComponentRegistry::Add(const std::string& name, ComponentType::Factory factory) {
    auto& slot = Types()[name];
    // Registering a name again destroys its earlier ComponentType, so pointers Find returned for
    // it must no longer be used.
    slot = std::make_unique<ComponentType>(name, std::move(factory));
    return *slot;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it != Types().end() ? it->second.get() : nullptr;
}

}  // namespace Engine
