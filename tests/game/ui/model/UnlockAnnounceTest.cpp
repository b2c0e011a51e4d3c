// The unlock popup's announcement: daily, then classic, then the journey every few games, and
// nothing stale.
#include <gtest/gtest.h>

#include "game/ui/model/UnlockAnnounce.h"

namespace {

struct Case {
    const char* name;
    UnlockAnnounceInput in;
    UnlockAnnounce expected;
};

// Lets a table row state its input as five values. No unlock level is set here, so the rows for
// levels 5 and 10 rely on the defaults.
UnlockAnnounceInput With(bool newDaily, bool newClassic, int count, int every, int level) {
    UnlockAnnounceInput in;
    in.newDaily = newDaily;
    in.newClassic = newClassic;
    in.gamePlayCount = count;
    in.numShowJourney = every;
    in.level = level;
    return in;
}

// Holds no state; it only ties the Case type to the parameterised test, so each row runs and fails
// on its own.
class AnnounceUnlockTable : public ::testing::TestWithParam<Case> {};

TEST_P(AnnounceUnlockTable, PicksTheAnnouncement) {
    EXPECT_EQ(AnnounceUnlock(GetParam().in), GetParam().expected) << GetParam().name;
}

// The journey passes when the count divides evenly: 40 by 20 leaves 0, 41 leaves 1. A divisor of 0
// must not reach the division, which would be undefined, so the count itself is tested against 0.
INSTANTIATE_TEST_SUITE_P(
    Order, AnnounceUnlockTable,
    ::testing::Values(
        Case{"daily", With(true, false, 3, 20, 6), UnlockAnnounce::Daily},
        Case{"classic wins over daily", With(true, true, 3, 20, 11), UnlockAnnounce::Classic},
        Case{"journey on the gate", With(false, false, 40, 20, 7), UnlockAnnounce::Journey},
        Case{"not on the daily unlock level", With(false, false, 40, 20, 5), UnlockAnnounce::None},
        Case{"not on the classic unlock level", With(false, false, 40, 20, 10), UnlockAnnounce::None},
        Case{"off the gate", With(false, false, 41, 20, 7), UnlockAnnounce::None},
        Case{"a new daily is not replaced by the journey", With(true, false, 40, 20, 7),
             UnlockAnnounce::Daily},
        Case{"a new classic is not replaced by the journey", With(false, true, 40, 20, 7),
             UnlockAnnounce::Classic},
        Case{"divisor 0 leaves the count: 0 passes", With(false, false, 0, 0, 7), UnlockAnnounce::Journey},
        Case{"divisor 0 leaves the count: 3 does not", With(false, false, 3, 0, 7), UnlockAnnounce::None},
        Case{"divisor -1 always passes", With(false, false, 3, -1, 7), UnlockAnnounce::Journey}),
    [](const auto& info) {
        // Test names may not contain spaces or punctuation, so "divisor -1 always passes" becomes
        // "divisor__1_always_passes". The cast matters because isalnum is undefined for negative
        // char values.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
