/*
 * Stores 1 when the key is absent, then reads it back, so the flag stays true until
 * SetFirstOpen(false) stores 0.
 */
#include "game/foundation/FirstOpenFlag.h"

FirstOpenFlag::FirstOpenFlag(engine::KeyValueStore& store) : store_(store) {
    RunFirstLaunchStep();
}

void FirstOpenFlag::SetFirstOpen(bool value) {
    isFirstOpen = value;
    SaveValue(kKey, value);
}

void FirstOpenFlag::RunFirstLaunchStep() {
    if (!store_.HasKey(kKey)) SetFirstOpen(true);
    isFirstOpen = store_.GetInt(kKey, 0) == 1;
}
