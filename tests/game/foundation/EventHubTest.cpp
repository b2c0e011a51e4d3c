/*
 * Exercises EventHub, a static table that maps event ids to callbacks. AddListener returns a token
 * that RemoveListener needs later, and PushEvent runs the callbacks of an id in the order they
 * were added, handing each the same std::any argument. An id exists only while it has a callback,
 * and using an absent one is logged as an error. The table outlives each test, so the fixture
 * empties it before and after.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "game/foundation/EventHub.h"

namespace {

class EventHubTest : public ::testing::Test {
protected:
    void SetUp() override { EventHub::Clear(); }
    // Many callbacks hold references to local variables of their test. Left in the table, a later
    // push would run them after those variables are gone.
    void TearDown() override { EventHub::Clear(); }
};

}  // namespace

TEST_F(EventHubTest, CallbacksRunInRegistrationOrderAndDuplicatesRunTwice) {
    std::vector<int> calls;
    auto add = [&](int tag) {
        // calls is captured by reference to gather results, but tag by value, because the
        // parameter is gone once add returns.
        return EventHub::AddListener(EventId::CoinChange, [&calls, tag](const std::any& a) {
            // Puts the listener and the argument into one number: tag 2 with argument 10 gives
            // 2010, and tag 1 with -5 gives 995.
            calls.push_back(tag * 1000 + EventHub::Arg<int>(a, EventId::CoinChange));
        });
    };
    add(1);
    const engine::EventToken second = add(2);
    add(1);
    EventHub::PushEvent(EventId::CoinChange, 10);
    EXPECT_EQ(calls, (std::vector<int>{1010, 2010, 1010}));

    calls.clear();
    // Removal goes by token, so just the second registration leaves and both entries with tag 1
    // still run.
    EventHub::RemoveListener(EventId::CoinChange, second);
    EventHub::PushEvent(EventId::CoinChange, -5);
    EXPECT_EQ(calls, (std::vector<int>{995, 995}));
}

TEST_F(EventHubTest, AbsentIdsAreLoggedWithTheirNames) {
    struct Case {
        std::function<void()> act;
        const char* line;
    };
    const Case cases[] = {
        {[] { EventHub::PushEvent(EventId::CoinChange, 10); },
         "Can not push. The event CoinChange not exist."},
        {[] { EventHub::RemoveListener(EventId::UpdateUIItem, 1); },
         "Can not remove callback. The event UpdateUIItem not exist."},
        {[] { EventHub::RemoveEvent(EventId::DailyRewardClaimCoin); },
         "Can not remove event. The event DailyRewardClaimCoin not exist."},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.act();
        EXPECT_TRUE(log.Contains(c.line, engine::LogLevel::Error)) << c.line;
        // Exactly one entry means that the failed call reports its problem once and nothing else.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST_F(EventHubTest, RemovingTheLastCallbackRemovesTheId) {
    int runs = 0;
    auto token = EventHub::AddListener(EventId::LoadUIBuyOffer, [&](const std::any&) { ++runs; });
    EXPECT_TRUE(EventHub::HasEvent(EventId::LoadUIBuyOffer));
    {
        // A token that was never added to a present id changes nothing and logs nothing.
        engine::LogCapture log;
        EventHub::RemoveListener(EventId::LoadUIBuyOffer, token + 100);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_TRUE(EventHub::HasEvent(EventId::LoadUIBuyOffer));
    }
    EventHub::RemoveListener(EventId::LoadUIBuyOffer, token);
    EXPECT_FALSE(EventHub::HasEvent(EventId::LoadUIBuyOffer));
    engine::LogCapture log;
    EventHub::PushEvent(EventId::LoadUIBuyOffer);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains("Can not push. The event LoadUIBuyOffer not exist."));
}

TEST_F(EventHubTest, CallbackRemovingItselfDuringAPushIsSafe) {
    int runs = 0;
    engine::EventToken self = 0;
    // self is captured by reference because the token is known only after AddListener returns. A
    // copy would stay 0 and the removal would miss.
    self = EventHub::AddListener(EventId::TurnOffAllHighlight, [&](const std::any& a) {
        ++runs;
        EXPECT_TRUE(EventHub::Arg<bool>(a, EventId::TurnOffAllHighlight));
        // This takes away the only callback while PushEvent is still running it, so the id
        // disappears from the table in the middle of the push.
        EventHub::RemoveListener(EventId::TurnOffAllHighlight, self);
    });
    EventHub::PushEvent(EventId::TurnOffAllHighlight, true);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(EventHub::HasEvent(EventId::TurnOffAllHighlight));
}

TEST_F(EventHubTest, AThrowingCallbackStopsThePushAndReachesTheRaiser) {
    int later = 0;
    // The throwing callback is added first, so later staying 0 shows that the push ended at the
    // exception and did not go on to the next callback.
    EventHub::AddListener(EventId::UpdateUIItem, [](const std::any&) { throw std::runtime_error("boom"); });
    EventHub::AddListener(EventId::UpdateUIItem, [&](const std::any&) { ++later; });
    EXPECT_THROW(EventHub::PushEvent(EventId::UpdateUIItem), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST_F(EventHubTest, RemoveEventDropsEveryCallback) {
    int runs = 0;
    EventHub::AddListener(EventId::ChangeUIUseAds, [&](const std::any&) { ++runs; });
    EventHub::AddListener(EventId::ChangeUIUseAds, [&](const std::any&) { ++runs; });
    // Takes no token: the id goes together with both of its callbacks.
    EventHub::RemoveEvent(EventId::ChangeUIUseAds);
    EXPECT_FALSE(EventHub::HasEvent(EventId::ChangeUIUseAds));
    engine::LogCapture log;
    EventHub::PushEvent(EventId::ChangeUIUseAds);
    EXPECT_EQ(runs, 0);
}

TEST_F(EventHubTest, ArgumentOfTheWrongTypeIsLoggedAndDefaulted) {
    engine::LogCapture log;
    // The last argument is the value returned when the type does not match. Without it, as in the
    // call with an empty std::any below, an int comes back as 0.
    EXPECT_EQ(EventHub::Arg<int>(std::any(std::string("x")), EventId::CoinChange, -1), -1);
    EXPECT_TRUE(log.Contains("Event CoinChange got an argument of another type", engine::LogLevel::Error));
    EXPECT_EQ(EventHub::Arg<int>(std::any(), EventId::CoinChange), 0);
    EXPECT_TRUE(log.Contains("Event CoinChange got no argument"));
}

// A token names one registration for the life of the process: once its id is
// gone and added again, or given with another id, it takes nothing away.
TEST_F(EventHubTest, StaleOrForeignTokenNeverRemovesAnotherCallback) {
    struct Case {
        const char* name;
        std::function<void(engine::EventToken old)> before;  // runs after `old` was registered
    };
    const Case cases[] = {
        {"id removed by its last callback",
         [](engine::EventToken old) { EventHub::RemoveListener(EventId::CoinChange, old); }},
        {"id removed as a whole", [](engine::EventToken) { EventHub::RemoveEvent(EventId::CoinChange); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the table once per test, not once per row, so callbacks of the
        // previous row have to be dropped here.
        EventHub::Clear();
        const engine::EventToken old = EventHub::AddListener(EventId::CoinChange, [](const std::any&) {});
        c.before(old);
        int runs = 0;
        // Registered after the old id has gone. If token numbers started again with a new id, this
        // callback could receive the same number as old and be removed by mistake.
        EventHub::AddListener(EventId::CoinChange, [&](const std::any&) { ++runs; });
        const engine::EventToken other = EventHub::AddListener(EventId::UpdateUIItem, [](const std::any&) {});
        engine::LogCapture log;
        EventHub::RemoveListener(EventId::CoinChange, old);
        // other is a live token, but it belongs to UpdateUIItem. Used with CoinChange it must
        // remove nothing from either id, which the run count and HasEvent confirm.
        EventHub::RemoveListener(EventId::CoinChange, other);
        EXPECT_TRUE(log.Entries().empty());
        EventHub::PushEvent(EventId::CoinChange, 1);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(EventHub::HasEvent(EventId::UpdateUIItem));
    }
}
