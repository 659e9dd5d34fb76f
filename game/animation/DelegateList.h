#pragma once
// A multicast callback list: subscribe (returns an id), unsubscribe by id, invoke every entry in
// subscription order. Invoking goes over a copy, so handlers may change the list.

#include <functional>
#include <utility>
#include <vector>

namespace V_AnimationSystem {

template <typename... Args>
class DelegateList {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        entries.push_back({nextId, std::move(handler)});
        return nextId++;
    }
    void Unsubscribe(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return entries.empty(); }
    // The handlers as they are now, in order.
    std::vector<Handler> Handlers() const {
        std::vector<Handler> handlers;
        for (const Entry& e : entries) handlers.push_back(e.handler);
        return handlers;
    }
    // The same into `out` (emptied first), reusing its room.
    void HandlersInto(std::vector<Handler>& out) const {
        out.clear();
        for (const Entry& e : entries) out.push_back(e.handler);
    }
    void Invoke(Args... args) const {
        if (entries.empty()) return;
        std::vector<Entry> copy = entries;
        for (const Entry& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace V_AnimationSystem
