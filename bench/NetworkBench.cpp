// The network checks never cost a frame: the cached reachability query the
// connectivity watch and the panel make on the main thread, and a frame of the
// headless engine with a network time query in flight against one without.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "game/services/NTPTime.h"
#include "platform/DeviceServices.h"
#include "platform/LocalReachability.h"
#include "tests/platform/LoopbackServers.h"

namespace {

void BM_NetworkCheck(benchmark::State& state) {
    platform::ReachabilitySettings settings;
    settings.source = "online";
    platform::LocalReachability reachability(settings);
    platform::DeviceServices services;
    services.reachability = &reachability;
    platform::ScopedDeviceServices installed(services);
    for (auto _ : state) benchmark::DoNotOptimize(platform::DeviceServices::IsInternetReachable());
}
BENCHMARK(BM_NetworkCheck);

// state.range(0): 1 with a query waiting on a silent server, 0 without.
void BM_FrameWithNtpPending(benchmark::State& state) {
    nettest::NtpResponder silent(nettest::NtpMode::Silent);
    engine::Harness h;
    NTPTime* ntp = nullptr;
    h.engine().BuildObject(
        [&]() -> engine::GameObject& {
            engine::GameObject& o = engine::GameObject::Create("NetworkTime");
            ntp = &o.AddComponent<NTPTime>();
            ntp->ntpServer = "127.0.0.1";
            ntp->port = silent.Port();
            ntp->timeoutSeconds = 3600;
            return o;
        },
        nullptr);
    h.Step();
    if (state.range(0)) ntp->RequestNetworkTime({});
    for (auto _ : state) h.Step();
    state.counters["pending"] = ntp->Pending();
}
BENCHMARK(BM_FrameWithNtpPending)->Arg(0)->Arg(1);

}  // namespace
