/*
 * Subscribes lambdas to events, raises them and compares what the lambdas recorded with the
 * expected order. One test passes a typed argument and a sender, the others use the default
 * EventArgs. The middle test changes the subscriptions from inside a running handler, which is the
 * case that constrains how a raise may walk its list.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using Engine::Event;
using Engine::EventArgs;

struct Hit {
    int amount;
};

TEST(Event, RaisesInSubscriptionOrderWithSenderAndArguments) {
    Event<Hit> event;
    std::vector<std::string> calls;
    int sender = 0;
    // The "s" is added only if the sender pointer arrives unchanged, so "a7s" proves order,
    // argument and sender in one string.
    event.Subscribe([&](const void* s, const Hit& h) { calls.push_back("a" + std::to_string(h.amount) + (s == &sender ? "s" : "")); });
    event.Subscribe([&](const void*, const Hit& h) { calls.push_back("b" + std::to_string(h.amount)); });
    event.Raise(&sender, Hit{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"a7s", "b7"}));
}

TEST(Event, HandlersChangingSubscriptionsDuringARaise) {
    Event<> event;
    std::vector<int> calls;
    // Declared before the first handler because that lambda captures it by reference. The real id
    // is assigned once the second subscription exists, which is still before the raise that reads
    // it.
    Engine::SubscriptionId second = 0;
    Engine::SubscriptionId first = event.Subscribe([&](const void*, const EventArgs&) {
        calls.push_back(1);
        event.Unsubscribe(first);   // itself
        event.Unsubscribe(second);  // a later one: not called any more, not even in this raise
        event.Subscribe([&](const void*, const EventArgs&) { calls.push_back(4); });  // from the next raise on
    });
    second = event.Subscribe([&](const void*, const EventArgs&) { calls.push_back(2); });
    event.Subscribe([&](const void*, const EventArgs&) { calls.push_back(3); });

    // Handler 1 removes itself and 2 and adds 4. Handler 3 must still run although two entries
    // before it are gone, and 4 has to wait, giving 1, 3.
    event.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    // Now 3 and the added 4 are left, with 4 last because it subscribed last.
    event.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(nullptr);
    auto id = event.Subscribe([](const void*, const EventArgs&) {});
    EXPECT_TRUE(event.HasSubscribers());
    event.Unsubscribe(id);
    EXPECT_FALSE(event.HasSubscribers());
}
