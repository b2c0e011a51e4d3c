/*
 * Checks with a table of cases that CoinsAfter adds a change to a balance and reports whether the
 * result was cut to fit.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/foundation/model/CoinRules.h"

TEST(CoinRules, TheBalanceStaysBetweenZeroAndTheLargestInt) {
    struct Case {
        int balance;
        long long change;
        int value;
        bool clamped;
    };
    // Reaching a limit exactly is not clamping: 100 - 100 gives 0 unclamped, while 100 - 101 gives
    // 0 clamped.
    const Case cases[] = {
        {0, 0, 0, false},
        {100, 30, 130, false},
        {100, -100, 0, false},
        {100, -101, 0, true},
        {INT_MAX - 1, 1, INT_MAX, false},
        {INT_MAX, 1, INT_MAX, true},
        {5994, INT_MAX, INT_MAX, true},
        {0, LLONG_MAX, INT_MAX, true},
        {INT_MAX, LLONG_MIN, 0, true},
        {-5, 3, 0, true},  // a balance below zero never stays there
    };
    for (const Case& c : cases) {
        const CoinStep step = CoinsAfter(c.balance, c.change);
        EXPECT_EQ(step.value, c.value) << c.balance << " + " << c.change;
        EXPECT_EQ(step.clamped, c.clamped) << c.balance << " + " << c.change;
    }
}
