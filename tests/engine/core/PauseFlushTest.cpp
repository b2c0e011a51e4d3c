#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

using namespace engine;

namespace {

// Records writes and flushes in the order they reach the store.
class RecordingStore : public MemoryKeyValueStore {
public:
    std::vector<std::string> calls;
    bool Put(const std::string& key, const StoredValue& value) override {
        calls.push_back("put " + key);
        return MemoryKeyValueStore::Put(key, value);
    }
    bool Flush() override {
        calls.push_back("flush");
        return true;
    }
};

// Saves the board when the app is paused, as game components do.
struct SavesOnPause : Behaviour {
    void OnApplicationPause(bool paused) override {
        if (paused) PlayerPrefs::SetInt("SAVE_BOARD_TICK", 1);
    }
};

}  // namespace

// Pausing folds the store's log into its file after the components have saved on pause; resuming
// does not.
TEST(PauseFlush, PauseFlushesTheStoreAfterTheComponentsSaved) {
    Harness harness;
    RecordingStore store;
    PlayerPrefs::SetStore(&store);
    GameObject::Create("Board").AddComponent<SavesOnPause>();
    harness.Step();
    harness.engine().SetApplicationPaused(true);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"put SAVE_BOARD_TICK", "flush"}));
    harness.engine().SetApplicationPaused(false);
    EXPECT_EQ(store.calls.size(), 2u);
    PlayerPrefs::SetStore(&harness.store());
}
