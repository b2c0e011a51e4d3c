// The daily calendar: binding the window's two months to their saved days (the rules alone), and
// the daily screen's calendar showing today's month, the previous one and back (the rules and the
// 42 cells of the screen), headless. Each should stay well under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/modes/model/DailyCalendar.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/RealTimeCalendar.h"
#include "scenes/DailyScreens.h"
#include "scenes/UIBuilder.h"

namespace {

void BM_CalendarWindowRules(benchmark::State& state) {
    const daily::Ymd start{2026, 5, 1}, today{2026, 6, 10};
    DailyDataList saved = DailyDataList::Default();
    daily::PadLoaded(saved);
    daily::BuildMonth(saved, 2026, 5, start, today);
    daily::BuildMonth(saved, 2026, 6, start, today);
    for (auto _ : state) {
        DailyDataList data = saved;
        daily::PruneToWindow(data, start, today);
        const daily::MonthView may = daily::BuildMonth(data, 2026, 5, start, today);
        const daily::MonthView june = daily::BuildMonth(data, 2026, 6, start, today);
        benchmark::DoNotOptimize(may.cells.data());
        benchmark::DoNotOptimize(june.cells.data());
    }
}
BENCHMARK(BM_CalendarWindowRules)->Unit(benchmark::kMicrosecond);

void BM_CalendarScreenWindow(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Harness h(1080, 1920);
    engine::UISystem::Install(h.engine());
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 6, 10, 12));
    engine::GameObject& canvas = scenes::MakeCanvas("Canvas");
    engine::GameObject& go = scenes::MakeRect("DailyScreen", canvas.transform(), 0, 0, 1080, 1920);
    DailyScreen& screen = go.AddComponent<DailyScreen>();
    scenes::BuildDailyScreen(screen, go.transform(), {620.f, 850.f, -540.f}, [] {});
    RealTimeCalendar& calendar = *screen.calendar;
    for (auto _ : state) {
        calendar.InitilizeCalendar();
        calendar.SwitchMonth(0);
        calendar.SwitchMonth(1);
        benchmark::DoNotOptimize(calendar.View().cells.data());
    }
    engine::Clock::SetUtcNowForTests(std::nullopt);
}
BENCHMARK(BM_CalendarScreenWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
