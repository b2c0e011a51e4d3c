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

namespace {

// Why the text does not fit its widget in the language's font; "" when it does.
std::string Misfit(engine::TextLayout& layout, const engine::Text& widget, const std::string& code) {
    engine::TextStyle style;
    style.face = widget.fontStyle;
    style.size = widget.fontSize;
    style.language = code;
    engine::TextOptions options;
    options.wrap = widget.wrap;
    options.bestFit = widget.resizeTextForBestFit;
    options.minSize = widget.resizeTextMinSize;
    options.lineSpacing = widget.lineSpacing;
    const engine::Rect r = widget.rectTransform().rect();
    const engine::TextBlock b = layout.Fit(style, widget.text, {r.width, r.height}, options);
    if (!layout.MissingGlyphs(style, widget.text).empty()) return "a character has no glyph";
    if (b.brokeWord) return "a word is broken";
    if (b.width > r.width + 0.5f || b.height > r.height + 0.5f) return "it spills out of its box";
    return "";
}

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
            platform::FakeReachability reach;
            platform::DeviceServices d;
            d.reachability = &reach;
            platform::ScopedDeviceServices device(d);
            scenes::RegisterAllScenes(h.engine());
            ASSERT_TRUE(h.LoadScene("Main"));
            h.RunFor(0.3f);
            reach.reachable = false;
            h.RunFor(1.1f, 0.05f);
            auto* hub = engine::FindObjectOfType<NetworkCheckerHub>(true);
            ASSERT_NE(hub, nullptr);
            ASSERT_TRUE(hub->isShowing);
            const NetworkPanelTexts& expected = NetworkPanelTextsFor(language);
            ASSERT_TRUE(hub->txtTitle && hub->txtHint && hub->txtClose);
            EXPECT_EQ(hub->txtTitle->text, expected.title);
            EXPECT_EQ(hub->txtHint->text, expected.hint);
            EXPECT_EQ(hub->txtClose->text, expected.close);
            for (const engine::Text* text : {hub->txtTitle.Get(), hub->txtHint.Get(), hub->txtClose.Get()})
                EXPECT_EQ(Misfit(layout, *text, code), "") << text->text;
            engine::Time::SetTimeScale(1.f);
        }
        SystemLanguage::SetOverride(std::nullopt);
    }
    GameConst::Reset();
    GameState::Reset();
}

}  // namespace
