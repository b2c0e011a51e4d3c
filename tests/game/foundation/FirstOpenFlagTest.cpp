/*
 * Checks the first-start flag and its value-saving helper against an in-memory store: the flag
 * lives under one key as the integer 1 or 0, and each saved C++ type ends up as a fixed kind of
 * entry.
 */
#include <gtest/gtest.h>

#include "engine/store/MemoryKeyValueStore.h"
#include "game/foundation/FirstOpenFlag.h"

TEST(FirstOpenFlag, FirstStartThenReportedThenLaterStarts) {
    engine::MemoryKeyValueStore store;
    {
        FirstOpenFlag flag(store);
        EXPECT_TRUE(flag.isFirstOpen);
        EXPECT_EQ(store.Find("IS_FIRST_OPEN")->kind, engine::ValueKind::Int);
        EXPECT_EQ(store.GetInt("IS_FIRST_OPEN"), 1);
        flag.SetFirstOpen(false);  // the analytics controller reported the first open
    }
    EXPECT_EQ(store.GetInt("IS_FIRST_OPEN"), 0);
    // A second flag over the same store stands for the next start: it must read the saved 0 and
    // not write 1 again.
    FirstOpenFlag later(store);
    EXPECT_FALSE(later.isFirstOpen);
    EXPECT_EQ(store.GetInt("IS_FIRST_OPEN"), 0);
}

TEST(FirstOpenFlag, SaveValueStoresEachKindAsItsEntry) {
    engine::MemoryKeyValueStore store;
    FirstOpenFlag flag(store);
    flag.SaveValue("i", 4);
    flag.SaveValue("s", std::string("t"));
    flag.SaveValue("b", true);
    flag.SaveValue("f", 0.5f);
    flag.SaveValue("v", std::vector<int>{1, 2});
    EXPECT_EQ(store.Find("i")->kind, engine::ValueKind::Int);
    EXPECT_EQ(store.GetString("s"), "t");
    // A bool has no kind of its own here: true is stored as the integer 1.
    EXPECT_EQ(store.Find("b")->kind, engine::ValueKind::Int);
    EXPECT_EQ(store.GetInt("b"), 1);
    EXPECT_EQ(store.GetFloat("f"), 0.5f);
    EXPECT_EQ(store.GetString("v"), "[1,2]");
}
