#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Event;

TEST(Event, RemovalDuringInvokeSkipsRemovedHandlerAndKeepsOthers) {
    Event<int> ev;
    std::vector<int> calls;
    engine::EventToken second = 0;
    ev.Subscribe([&](int v) {
        calls.push_back(v * 10 + 1);
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    ev.Subscribe([&](int v) { calls.push_back(v * 10 + 3); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 13}));
    EXPECT_EQ(ev.Count(), 2u);
    EXPECT_FALSE(ev.Unsubscribe(second));
}

TEST(Event, HandlerAddedDuringInvokeRunsNextTime) {
    Event<> ev;
    int added = 0;
    ev.Subscribe([&] { ev.Subscribe([&] { ++added; }); });
    ev.Invoke();
    EXPECT_EQ(added, 0);
    ev.Invoke();
    EXPECT_EQ(added, 1);
}
