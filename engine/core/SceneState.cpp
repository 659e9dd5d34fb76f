#include "engine/core/SceneState.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    StateScope scope;
    SceneState::ResetFn reset;
    void* holder;
    void (*plain)();
};

// Function-local so that holders defined in any translation unit can register during static
// initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ClearScope(StateScope scope) {
    // Index loop: a reset may register a holder (a first use inside another's reset).
    auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].scope != scope) continue;
        Entry entry = entries[i];
        if (entry.plain != nullptr) entry.plain();
        else entry.reset(entry.holder);
    }
}

}  // namespace

void SceneState::Add(StateScope scope, ResetFn reset, void* holder) { Entries().push_back({scope, reset, holder, nullptr}); }

void SceneState::Remove(void* holder) {
    std::erase_if(Entries(), [holder](const Entry& e) { return e.holder == holder; });
}

void SceneState::OnClear(StateScope scope, void (*fn)()) {
    auto& entries = Entries();
    bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.plain == fn && e.scope == scope; });
    if (!known) entries.push_back({scope, nullptr, nullptr, fn});
}

void SceneState::ClearScene() { ClearScope(StateScope::Scene); }

void SceneState::ClearSession() {
    ClearScope(StateScope::Session);
    ClearScope(StateScope::Scene);
}

}  // namespace Engine
