#pragma once
// An event that costs one pointer until somebody subscribes: grids hold one per node, and almost
// none of them ever gets a subscriber.

#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace GridPathfindingSystem {

template <typename TArgs = Engine::EventArgs>
class LazyEvent {
public:
    using Handler = typename Engine::Event<TArgs>::Handler;

    Engine::SubscriptionId Subscribe(Handler handler) {
        if (!event) event = std::make_unique<Engine::Event<TArgs>>();
        return event->Subscribe(std::move(handler));
    }
    void Unsubscribe(Engine::SubscriptionId id) {
        if (event) event->Unsubscribe(id);
    }
    void Raise(const void* sender, const TArgs& args = TArgs{}) {
        if (event) event->Raise(sender, args);
    }
    bool HasSubscribers() const { return event && event->HasSubscribers(); }
    void Clear() {
        if (event) event->Clear();
    }

private:
    std::unique_ptr<Engine::Event<TArgs>> event;
};

}  // namespace GridPathfindingSystem
