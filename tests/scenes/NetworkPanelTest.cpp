// The no-internet panel speaks the player's language: opened in each of the game's languages it
// shows that language's words, and they fit their widgets with a glyph for every character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/NetworkCheckerHub.h"
#include "platform/DeviceServices.h"
#include "platform/fakes/FakeDeviceServices.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TextMisfit.h"

namespace {

// Every language gets its own engine and scene: the connection is cut through a fake, the hub gets
// time to open its panel, and the three texts are compared with the language's table and then
// measured. The layout is shared by all passes, while the game's process-wide state is reset
// before each one.
TEST(NetworkPanel, ShowsTheWordsOfThePlayersLanguageAndTheyFit) {
    if (!engine::FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    engine::TextLayout layout;
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string code(LanguageCode(language));
        SCOPED_TRACE(code);
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        SystemLanguage::SetOverride(language);
        {
            engine::Harness h(1080, 1920);
            engine::UISystem::Install(h.engine());
            engine::TweenManager::Instance().AttachToEngine();
            engine::EventSystem::current().Reset();
            // Declared before the scoped services that point to it, so it is destroyed after them
            // and the pointer stays valid for as long as they are installed.
            platform::FakeReachability reach;
            platform::DeviceServices d;
            d.reachability = &reach;
            platform::ScopedDeviceServices device(d);
            scenes::RegisterAllScenes(h.engine());
            ASSERT_TRUE(h.LoadScene("Main"));
            h.RunFor(0.3f);
            // Cut only after the scene has run for a moment, so the panel opens in a running game.
            reach.reachable = false;
            h.RunFor(1.1f, 0.05f);
            auto* hub = engine::FindObjectOfType<NetworkCheckerHub>(true);
            ASSERT_NE(hub, nullptr);
            ASSERT_TRUE(hub->isShowing);
            const NetworkPanelTexts& expected = NetworkPanelTextsFor(language);
            // Stops here if a widget is missing, since all three are dereferenced below.
            ASSERT_TRUE(hub->txtTitle && hub->txtHint && hub->txtClose);
            EXPECT_EQ(hub->txtTitle->text, expected.title);
            EXPECT_EQ(hub->txtHint->text, expected.hint);
            EXPECT_EQ(hub->txtClose->text, expected.close);
            // An empty result means the text fits; otherwise the returned string appears in the
            // failure.
            for (const engine::Text* text : {hub->txtTitle.Get(), hub->txtHint.Get(), hub->txtClose.Get()})
                EXPECT_EQ(testutil::Misfit(layout, *text, text->text, code), "") << text->text;
            // The time scale outlives this harness, so it is set back to normal for the next
            // language.
            engine::Time::SetTimeScale(1.f);
        }
        SystemLanguage::SetOverride(std::nullopt);
    }
    GameConst::Reset();
    GameState::Reset();
}

}  // namespace
