// A player who has already been shown every goal tutorial: the tests that drive a game from its
// first frame set this before the scene loads, so no tutorial popup holds the start-up.
#pragma once
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/base/DateTime.h"
#include "game/foundation/DataStore.h"
#include "game/ui/model/PopUpRules.h"

namespace testsupport {

inline void MarkGoalTutorialsSeen(engine::KeyValueStore& store) {
    TutoModeWatch seen;
    TutoModeWatch::Fields(seen, [](const char*, bool& flag) { flag = true; });
    store.Put("TUTO_MODE_WATCH",
              engine::StoredValue{engine::ValueKind::Json, data_store_detail::ToText(seen)});
}

// Today's daily reward has been offered already (by the clock as it reads now), so the home
// screen's once-a-day check opens nothing over the screens a test drives.
inline void MarkDailyRewardOffered(engine::KeyValueStore& store) {
    store.Put("DATE_OPEN_APP",
              engine::StoredValue{engine::ValueKind::Long, NextMidnightTicks(engine::Clock::UtcNow().Ticks())});
}

}  // namespace testsupport
