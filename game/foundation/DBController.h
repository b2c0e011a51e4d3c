// The one store of the player's saved state, as a game singleton: its start-up
// sequence runs when it registers, over the key-value store PlayerPrefs holds
// at the moment it is created.
#pragma once
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/DataStore.h"
#include "game/foundation/Singleton.h"

class DBController : public Utils::Singleton<DBController>, public DataStore {
public:
    using IapItemCount = ::IapItemCount;
    using IapItemTrack = ::IapItemTrack;

    DBController() : DataStore(engine::PlayerPrefs::Store()) {}

protected:
    void InitSingleton() override { RunStartUp(); }
};
