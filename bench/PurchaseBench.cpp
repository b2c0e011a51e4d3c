// What a start costs that finds many paid purchases never granted: the shop grants them, saves
// the grants and tells the store they are finished. The time per purchase must not grow with the
// number pending (a start with 6000 of them once froze for many seconds, each delivery rewriting
// and syncing the whole purchases file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/ui/ShopController.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;

template <class T>
T* Make(engine::Harness& h, const char* name) {
    engine::GameObject& o = h.engine().BuildObject(
        [&]() -> engine::GameObject& {
            engine::GameObject& go = engine::GameObject::Create(name);
            go.AddComponent<T>();
            return go;
        },
        nullptr);
    return o.GetComponent<T>();
}

void BM_RestorePendingPurchases(benchmark::State& state) {
    const int pending = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-bench-purchases-" + std::to_string(::getpid()));
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            engine::OrderedJson file = engine::OrderedJson::object();
            file["nextTransaction"] = pending + 1;
            file["unfinished"] = engine::OrderedJson::array();
            for (int i = 1; i <= pending; ++i)
                file["unfinished"].push_back(
                    {{"transactionId", "local-" + std::to_string(i)}, {"productId", "coin_pack_1500"}});
            file["subscriptions"] = engine::OrderedJson::array();
            std::ofstream(dir / "purchases.json") << file.dump(2);
        }
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        // The services of this machine, as the game builds them from its data folder.
        platform::MainThreadQueue queue;
        platform::LocalServices local(dir, queue);
        platform::ScopedServices scoped(local.View());
        platform::PurchaseStore& store = *platform::Services::Current().store;
        EventHub::Clear();
        {
            engine::Harness h;
            engine::PlayerPrefs::SetStore(prefs.get());
            DBController* db = Make<DBController>(h, "Data");
            Make<ShopController>(h, "Shop");
            // The first frame starts the shop, which delivers everything pending.
            const auto start = std::chrono::steady_clock::now();
            h.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            state.counters["per_purchase_us"] = seconds * 1e6 / pending;
            if (!store.UnfinishedPurchases().empty() || db->COIN.Get() != 100 + 1500 * pending)
                state.SkipWithError("not every pending purchase was delivered once");
            engine::PlayerPrefs::SetStore(&h.store());
        }
        EventHub::Clear();
    }
    engine::Log::SetEnabled(true);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_RestorePendingPurchases)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(6000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
