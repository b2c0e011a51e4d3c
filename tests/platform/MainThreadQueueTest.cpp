/*
 * Pins down when, in what order and on which thread calls posted to the main thread queue run.
 * Posting only stores a call; a Frame moves the test clock on and pumps the queue, which runs what
 * is due. Most tests note the calls in a string or a list, so a wrong order shows up as well as a
 * missing call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/base/Log.h"
#include "platform/MainThreadQueue.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::testing::ManualQueue;

TEST(MainThreadQueue, ACallPostedWhilePumpingWaitsForTheNextFrame) {
    ManualQueue q;
    std::vector<std::string> order;
    q.queue.Post([&] {
        order.push_back("first");
        q.queue.Post([&] { order.push_back("posted during pump"); });
    });
    q.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    q.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "posted during pump"}));
}

TEST(MainThreadQueue, DelayedCallsRunWhenDueInDueThenPostingOrder) {
    ManualQueue q;
    std::string order;
    // Posted out of order on purpose. The clock reads 0.5, 1.0, 1.99 and 2.0 after the four
    // frames: "a" and "b" share the due time 1.0 and run as posted, and "c" must still wait at
    // 1.99.
    q.queue.PostDelayed(2.0, [&] { order += "c"; });
    q.queue.PostDelayed(1.0, [&] { order += "a"; });
    q.queue.PostDelayed(1.0, [&] { order += "b"; });
    q.queue.Post([&] { order += "0"; });
    q.Frame(0.5);
    EXPECT_EQ(order, "0");
    q.Frame(0.5);
    EXPECT_EQ(order, "0ab");
    q.Frame(0.99);
    EXPECT_EQ(order, "0ab");
    q.Frame(0.01);
    EXPECT_EQ(order, "0abc");
    EXPECT_EQ(q.queue.Pending(), 0u);
}

TEST(MainThreadQueue, PostsFromOtherThreadsRunOnThePumpingThread) {
    ManualQueue q;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { q.queue.Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining before the frame makes sure the call is already queued, and that the worker is done
    // before the result is read.
    worker.join();
    q.Frame();
    EXPECT_EQ(ranOn, mainId);
}

TEST(MainThreadQueue, APostFromAnotherThreadLeavesTheClockAlone) {
    // The running game's clock is the engine's, which only the main thread may read.
    ManualQueue q;
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> offThreadReads{0};
    q.queue.SetClock([&] {
        if (std::this_thread::get_id() != mainId) ++offThreadReads;
        return q.now;
    });
    int ran = 0;
    std::thread worker([&] { q.queue.Post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(offThreadReads.load(), 0);
    q.Frame();
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, PlainPostsRunAtTheNextPumpEvenWhenTheClockStartsOver) {
    // A new engine restarts its clock at 0 while the shared queue lives on.
    ManualQueue q;
    // Takes the clock to 100 before it drops to 0. A plain post held back until the old time came
    // round again would not run in the next frame, while the delayed one counts its second from
    // the restarted clock.
    q.Frame(100.0);
    q.now = 0.0;
    std::string order;
    q.queue.Post([&] { order += "plain"; });
    q.queue.PostDelayed(1.0, [&] { order += "+delayed"; });
    q.Frame();
    EXPECT_EQ(order, "plain");
    q.Frame(1.0);
    EXPECT_EQ(order, "plain+delayed");
}

TEST(MainThreadQueue, AThrowingCallIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    ManualQueue q;
    int ran = 0;
    q.queue.Post([] { throw std::runtime_error("boom"); });
    // Posted after the throwing call, so it runs only if the exception is caught for each call and
    // not around the whole pump.
    q.queue.Post([&] { ++ran; });
    q.Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
}
