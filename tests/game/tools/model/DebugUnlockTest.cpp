// The hidden unlock's tap sequence: only the whole sequence, in order, shows the code field.
#include <gtest/gtest.h>

#include <vector>

#include "game/tools/model/DebugUnlock.h"

TEST(DebugUnlock, OnlyTheWholeSequenceInOrderShowsTheCodeField) {
    const std::vector<int> sequence{3, 1, 4, 1, 5, 9, 2, 6, 5};
    struct Case {
        const char* name;
        std::vector<int> taps;
        bool shown;
        int position;  // after the taps, while the field is hidden
    };
    const Case cases[] = {
        {"the whole sequence", sequence, true, 9},
        {"all but the last", {3, 1, 4, 1, 5, 9, 2, 6}, false, 8},
        // A wrong tap starts over: the rest of the sequence alone is not enough.
        {"a wrong tap, then the rest", {3, 1, 4, 7, 1, 5, 9, 2, 6, 5}, false, 0},
        {"a wrong tap, then the whole", {3, 1, 4, 7, 3, 1, 4, 1, 5, 9, 2, 6, 5}, true, 9},
        {"a wrong last tap", {3, 1, 4, 1, 5, 9, 2, 6, 6}, false, 0},
        {"nothing", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools::DebugUnlock unlock;
        ASSERT_EQ(unlock.Settings().sequence, sequence);
        for (int id : c.taps) unlock.Tap(id);
        EXPECT_EQ(unlock.CodeFieldShown(), c.shown);
        EXPECT_EQ(unlock.Position(), c.position);
        // The code counts only once the field is shown.
        EXPECT_EQ(unlock.EnterCode(unlock.Settings().code), c.shown);
        EXPECT_EQ(unlock.Unlocked(), c.shown);
    }
}
