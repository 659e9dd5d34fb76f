#pragma once
// A registry of named objects that is absent until first loaded: lookups return the first entry of a
// name, so an earlier (default-folder) entry wins over a later one of the same name.

#include <memory>
#include <string>
#include <vector>

namespace V_AnimationSystem {

template <typename T>
class NamedRegistry {
public:
    // Creates the empty list; false when it already exists (nothing to load).
    bool Begin() {
        if (exists) return false;
        exists = true;
        list.clear();
        return true;
    }
    // The next Begin starts afresh.
    void Forget() { exists = false; }
    void Clear() {
        exists = false;
        list.clear();
    }
    std::shared_ptr<T> Find(const std::string& name) const {
        for (const auto& entry : list)
            if (entry->name == name) return entry;
        return nullptr;
    }

    std::vector<std::shared_ptr<T>> list;

private:
    bool exists = false;
};

}  // namespace V_AnimationSystem
