#pragma once
// Events: callbacks raised synchronously in subscription order with a sender and an argument record.
// A handler may subscribe or unsubscribe any handler while the event is being raised: handlers added
// during a raise are first called by the next raise; handlers removed during a raise are not called
// again, not even later in the same raise.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// The empty argument record.
struct EventArgs {};

using SubscriptionId = int;

template <typename TArgs = EventArgs>
class Event {
public:
    using Handler = std::function<void(const void* sender, const TArgs& args)>;

    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id = nextId++;
        entries.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (Entry& entry : entries) {
            if (entry.id == id) {
                entry.id = 0;
                removedDuringRaise = removedDuringRaise || raising > 0;
                if (raising == 0) Compact();
                return;
            }
        }
    }

    void Raise(const void* sender, const TArgs& args = TArgs{}) {
        std::size_t count = entries.size();
        ++raising;
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            if (entries[i].id == 0) continue;
            // A copy keeps the handler alive if it unsubscribes itself mid-call.
            Handler handler = entries[i].handler;
            handler(sender, args);
        }
        if (--raising == 0 && removedDuringRaise) {
            removedDuringRaise = false;
            Compact();
        }
    }

    bool HasSubscribers() const {
        for (const Entry& entry : entries)
            if (entry.id != 0) return true;
        return false;
    }

    void Clear() {
        for (Entry& entry : entries) entry.id = 0;
        if (raising == 0) entries.clear();
        else removedDuringRaise = true;
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };

    void Compact() {
        std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> entries;
    SubscriptionId nextId = 1;
    int raising = 0;
    bool removedDuringRaise = false;
};

}  // namespace Engine
