// tessera-shots: draws screens in chosen states off-screen and writes them as PNG files, for a
// person to look at (the daily calendar with won days and the gem earned, the gem collection on
// the tablet). The scenes run headless from an in-memory store, so nothing is saved.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/DataStore.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/modes/model/DailyCalendar.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpGemCollection.h"
#include "game/ui/RealTimeCalendar.h"
#include "game/ui/model/PopUpRules.h"
#include "scenes/SceneRegistry.h"

namespace {

// Set by main before the first picture; Save puts its files here.
std::filesystem::path gOut;
int gWritten = 0;

// Draws the UI as it stands and moves no time forward, so callers first run the frames that bring
// the screen to the wanted state. A picture counts only once its file is written.
bool Save(const std::string& name, int width, int height) {
    auto renderer = engine::SdlRenderer::ForSurface(width, height);
    if (!renderer) {
        std::cerr << "tessera-shots: no off-screen renderer\n";
        return false;
    }
    engine::UISystem::RenderFrame(*renderer);
    const std::filesystem::path file = gOut / (name + ".png");
    if (!renderer->Screenshot().SavePng(file.string())) {
        std::cerr << "tessera-shots: could not write " << file << "\n";
        return false;
    }
    std::cout << file.string() << "\n";
    ++gWritten;
    return true;
}

// A headless engine with the game's scenes, a player past every goal tutorial and today's reward.
struct Stage {
    // Built before the constructor's body, which needs its store and engine, and destroyed after
    // the destructor's body, so the resets there run while the engine still exists.
    engine::Harness h;
    Stage(int width, int height, int language) : h(width, height) {
        // This state is static and outlives a Stage. Several stages follow each other in one
        // process, so each starts by clearing what the last one left.
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        SystemLanguage::SetOverride(language);
        TutoModeWatch seen;
        // Fields hands each flag over by reference, so the lambda marks all it visits as seen
        // without naming them.
        TutoModeWatch::Fields(seen, [](const char*, bool& flag) { flag = true; });
        h.store().Put("TUTO_MODE_WATCH",
                      engine::StoredValue{engine::ValueKind::Json, data_store_detail::ToText(seen)});
        // Reads the engine's clock, so a caller that wants a fixed date must set it before
        // building the Stage.
        h.store().Put("DATE_OPEN_APP", engine::StoredValue{engine::ValueKind::Long,
                                                           NextMidnightTicks(engine::Clock::UtcNow().Ticks())});
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Stage() {
        SystemLanguage::SetOverride(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
    }
};

// The daily calendar of June 2026 with four days won, then the month's gem being earned.
bool DailyCalendar(const std::string& name, const std::string& scene, int width, int height, int language) {
    // The date is pinned before the Stage is built, because its constructor reads the clock. The
    // 10th lies after all four days won below.
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 6, 10, 12));
    bool ok = false;
    {
        // The inner block destroys the Stage before the clock is released, so the whole stage
        // lives on the pinned date.
        Stage s(width, height, language);
        GameState::playMode = PlayMode::DailyMode;
        GameState::isBackToHome = true;
        if (s.h.LoadScene(scene)) {
            s.h.RunFor(2.f);
            DailyScreen* screen = engine::FindObjectOfType<DailyScreen>();
            DBController* db = DBController::Instance().Get();
            if (screen && db) {
                RealTimeCalendar& calendar = *screen->calendar;
                for (int day : {1, 2, 5, 9}) {
                    // Months count from zero here, so 5 is June.
                    GameState::dailyMonthIndex = 5;
                    // OnDailyMapComlete is given no day, so the day to win is passed through this
                    // static index, looked up from the calendar cell that shows it.
                    DailyLevelState::dailyDataIndex =
                        calendar.View().cells[static_cast<size_t>(daily::SelectCell(calendar.View(), day))].dataIndex;
                    DailyModeDataController::OnDailyMapComlete(*db);
                }
                // The wins were recorded behind the screen's back, so it is loaded again before
                // the picture is taken.
                screen->LoadUI();
                s.h.RunFor(0.1f);
                ok = Save(name, width, height);
                GameState::isShowDailyGemAnim = true;
                screen->ShowAnimGetGem();
                // Runs just past the fade-in, so the second picture shows the gem fully faded in.
                s.h.RunFor(DailyScreen::kGetGemFadeInSeconds + 0.2f);
                // Save stands left of the && so that the second picture is tried even when the
                // first failed.
                ok = Save(name + "_get_gem", width, height) && ok;
            }
        }
        // The Stage's destructor does not set these two, so they are put back here; otherwise the
        // index of the 9th would carry over into the next stage.
        DailyLevelState::levelId = -1;
        DailyLevelState::dailyDataIndex = 0;
    }
    engine::Clock::SetUtcNowForTests(std::nullopt);
    if (!ok) std::cerr << "tessera-shots: " << name << " was not drawn\n";
    return ok;
}

// The gem collection popup over a classic game, with months of no, one, three and two gems.
bool GemCollection(const std::string& name, const std::string& scene, int width, int height, int language) {
    // No date is pinned here, unlike in DailyCalendar. The early returns below still run the
    // Stage's destructor, so the static state is reset on every path.
    Stage s(width, height, language);
    GameState::playMode = PlayMode::ClassicNew;
    if (!s.h.LoadScene(scene)) return false;
    s.h.RunFor(0.5f);
    PopUpController* popups = engine::FindObjectOfType<PopUpController>(true);
    DBController* db = DBController::Instance().Get();
    if (!popups || !db) {
        std::cerr << "tessera-shots: " << name << " was not drawn\n";
        return false;
    }
    // Twelve entries: the first and last are 0, the second 1, the third 3 and the other eight 2.
    // They are set before the popup is asked for, so it opens on them.
    db->GEM_MONTH = GemMonth{{0, 1, 3, 2, 2, 2, 2, 2, 2, 2, 2, 0}};
    popups->ShowTrophy();
    // Waits for the cover and the slide one after the other, plus a margin, so the popup is not
    // caught halfway.
    s.h.RunFor(PopUpGemCollection::kCoverSeconds + PopUpBase::kSlideSeconds + 0.3f);
    return Save(name, width, height);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws screens in chosen states off-screen and writes them as PNG files"};
    std::string out = ".";
    app.add_option("--out", out, "folder for the pictures (made when missing)");
    // The macro returns from main by itself, both on --help and on a bad flag.
    CLI11_PARSE(app, argc, argv);
    std::error_code ec;
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "tessera-shots: can not make " << out << ": " << ec.message() << "\n";
        return 2;
    }
    gOut = out;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    bool ok = true;
    // Each call stands left of && ok, so one failed picture does not skip the later ones, yet
    // still makes the exit code 1. The sizes and scene names go in pairs: the tablet scenes at
    // 1536 by 2048, the phone scene at 1080 by 1920.
    ok = DailyCalendar("daily_tablet_en", "Main_Tablet", 1536, 2048, 0) && ok;
    ok = DailyCalendar("daily_phone_ja", "Main", 1080, 1920, 2) && ok;
    ok = DailyCalendar("daily_tablet_ja", "Main_Tablet", 1536, 2048, 2) && ok;
    ok = GemCollection("gems_tablet_en", "GamePlay_Tablet", 1536, 2048, 0) && ok;
    ok = GemCollection("gems_tablet_ja", "GamePlay_Tablet", 1536, 2048, 2) && ok;
    // A full run writes 8: two from each of the three calendar calls and one from each of the two
    // gem calls.
    std::cout << gWritten << " pictures written\n";
    return ok ? 0 : 1;
}
