// A player who has already been shown every goal tutorial: the tests that drive a game from its
// first frame set this before the scene loads, so no tutorial popup holds the start-up.
#pragma once
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/foundation/DataStore.h"

namespace testsupport {

inline void MarkGoalTutorialsSeen(engine::KeyValueStore& store) {
    TutoModeWatch seen;
    TutoModeWatch::Fields(seen, [](const char*, bool& flag) { flag = true; });
    store.Put("TUTO_MODE_WATCH",
              engine::StoredValue{engine::ValueKind::Json, data_store_detail::ToText(seen)});
}

}  // namespace testsupport
