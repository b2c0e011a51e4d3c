// The mode tab, a journey map and a level map in English and Japanese, phone and tablet: the mode names come
// from the player's language and every mode gets its own. With TESSERA_SHOTS_DIR set, each
// state is also drawn to a PNG there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SavedRecords.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/ModeScreen.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/ScreenController.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// Each case walks one loaded scene through the mode tab, the collections, two journey maps and the
// level map, letting test time run after every step so that a picture shows a settled screen. The
// order matters, because each click acts on the screen the step before it opened. Language,
// constants, game state and events are process-wide, so they are set up before the scene loads and
// the language, constants and state are put back at the end.
void Shot(const std::string& name, int width, int height) {
    testutil::SaveShot(name, width, height);
}

// The scene has to suit the shape: 1080 by 1920 is a ratio of 0.5625 and takes Main, 1536 by 2048
// is 0.75 and takes Main_Tablet.
struct ShotCase {
    const char* label;
    LanguageIndex language;
    int width, height;
    const char* scene;
};

class ModeShots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ModeShots, TheModeTabAndAJourneyMapInThePlayersLanguage) {
    const ShotCase c = GetParam();
    engine::Harness h(c.width, c.height);
    GameConst::Reset();
    GameState::Reset();
    EventHub::Clear();
    SystemLanguage::SetOverride(static_cast<int>(c.language));
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    engine::EventSystem::current().Reset();
    scenes::RegisterAllScenes(h.engine());
    // Today's reward was offered already, so no popup hides the screens being drawn.
    testsupport::MarkDailyRewardOffered(h.store());
    ASSERT_TRUE(h.LoadScene(c.scene));
    h.RunFor(1.5f);
    DBController& db = *DBController::Instance().Get();
    // Three modes open, the player half way through the third.
    db.GAME_DATA.Modify([](DATA& d) {
        // Modes 0 and 1 are open throughout. In mode 2 level 50 is unlocked and level 51 locked,
        // and from mode 3 on everything is locked.
        for (int m = 0; m < static_cast<int>(d.lstGameModeDatas.size()); ++m)
            for (LevelInfo& l : d.lstGameModeDatas[static_cast<size_t>(m)].lstLevelInfos)
                l.tickBox = m < 2 || (m == 2 && l.level <= 50) ? kTickUnlocked : kTickLocked;
    });
    // Counted from zero, so this is the half-played third mode set up above.
    db.CUR_MODE = 2;
    // Collection 0 is left under way at level 14. Collection 1 stands at 47, one past its last
    // level 46, which marks it as finished.
    db.DB_COLLECTION.Modify([](DBCollection& col) {
        if (col.data.size() >= 2) {
            col.data[0].level = 14;
            col.data[1].level = 47;
        }
    });
    ScreenController& sc = *engine::FindObjectOfType<ScreenController>();
    sc.LoadModeScreen();
    h.RunFor(4.f);
    ModeScreen& modes = *engine::FindObjectOfType<ModeScreen>();
    std::set<std::string> names;
    // The set drops duplicates, so two modes sharing a name would leave it one short of the mode
    // count.
    for (const auto& item : modes.lstModeItem) names.insert(item->txtModeName->text);
    EXPECT_EQ(names.size(), static_cast<size_t>(GameConst::modeCount)) << "one name per mode";
    // English names are plain letters; the Japanese ones are not.
    const std::string easy = modes.lstModeItem[0]->txtModeName->text;
    // In UTF-8 every byte of a character outside ASCII has its high bit set, so one Japanese
    // character is enough to make this false.
    const bool ascii = std::all_of(easy.begin(), easy.end(), [](char ch) { return (ch & 0x80) == 0; });
    // German is left out because a German name may or may not contain an umlaut, so neither result
    // would prove anything.
    if (c.language == LanguageIndex::English || c.language == LanguageIndex::Japanese) {
        EXPECT_EQ(ascii, c.language == LanguageIndex::English) << easy;
    }
    for (PopupDailyReward* reward : engine::FindObjectsOfType<PopupDailyReward>(true))
        EXPECT_FALSE(reward->IsOpen()) << "the daily reward covers the screens";
    Shot(std::string("modes_") + c.label, c.width, c.height);

    modes.OnShowCollectionClick();
    h.RunFor(1.f);
    Shot(std::string("collections_") + c.label, c.width, c.height);
    modes.OnShowLevelCollectionClick(0);
    h.RunFor(3.f);
    Shot(std::string("journey_") + c.label, c.width, c.height);
    // The finished collection, for the picture of a journey with no level left.
    modes.OnShowLevelCollectionClick(1);
    h.RunFor(0.6f);
    Shot(std::string("journey_done_") + c.label, c.width, c.height);
    sc.LoadLevelScreen();
    h.RunFor(1.5f);
    EXPECT_EQ(sc.CurScreen(), ScreenId::LevelMapScreen);
    Shot(std::string("levelmap_") + c.label, c.width, c.height);
    SystemLanguage::SetOverride(std::nullopt);
    GameConst::Reset();
    GameState::Reset();
}

// The label names both the test and its pictures, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ModeShots,
    ::testing::Values(ShotCase{"phone_en", LanguageIndex::English, 1080, 1920, "Main"},
                      ShotCase{"phone_ja", LanguageIndex::Japanese, 1080, 1920, "Main"},
                      ShotCase{"tablet_en", LanguageIndex::English, 1536, 2048, "Main_Tablet"},
                      ShotCase{"tablet_ja", LanguageIndex::Japanese, 1536, 2048, "Main_Tablet"},
                      ShotCase{"phone_de", LanguageIndex::German, 1080, 1920, "Main"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
