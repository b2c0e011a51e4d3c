// How long a full remote configuration update takes (fetch every key, convert
// every group), and the text conversions on their own.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "game/services/model/GameAnalyticRemoteConfig.h"

using Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig;

// Times a whole configuration update, and two conversions from text to number on their own. The
// update reads from a map in memory, filled from the field table's own default texts, so no
// network delay enters the result.
static void BM_RemoteConfigUpdateAllKeys(benchmark::State& state) {
    std::map<std::string, std::string> remote;
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        if (info.key) remote[info.key] = info.defaultText;
    }
    // The callback holds the map by reference, so the map must outlive the config; being declared
    // first, it is destroyed last.
    GameAnalyticRemoteConfig config([&remote](const std::string& key, const std::string& fallback) {
        auto it = remote.find(key);
        return it == remote.end() ? fallback : it->second;
    });
    for (auto _ : state) {
        config.MyOnRemoteConfigsUpdateFunction();
        benchmark::DoNotOptimize(config.GemLayer());
    }
}
BENCHMARK(BM_RemoteConfigUpdateAllKeys);

static void BM_CastValeInt(benchmark::State& state) {
    // Spaces on both sides and the lowest 32-bit integer.
    const std::string text = " -2147483648 ";
    for (auto _ : state) benchmark::DoNotOptimize(GameAnalyticRemoteConfig::CastVale<int>(text));
}
BENCHMARK(BM_CastValeInt);

static void BM_CastValeFloat(benchmark::State& state) {
    // Combines a comma, a decimal point and an exponent in one text.
    const std::string text = "1,234.5e-1";
    for (auto _ : state) benchmark::DoNotOptimize(GameAnalyticRemoteConfig::CastVale<float>(text));
}
BENCHMARK(BM_CastValeFloat);
