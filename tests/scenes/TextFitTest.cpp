// Every localised text of every scene, in every language, phone and tablet: it fits its widget at
// the size best fit picks (no word or number broken, nothing past the box) and every character has
// a glyph. Every worded picture's words fit their picture. The check walks whatever the scenes
// build, so a widget added to a scene is checked with no change here; a failure names each
// offender by language, scene, object and text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateButton.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/TranslateSprite.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeData.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/foundation/DBController.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/UIBuilder.h"
#include "tests/scenes/TextMisfit.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

using engine::TextLayout;

// Sweeps the localised texts and worded pictures through the real text layout and gathers each
// failure as an Offender, so that one run reports them together instead of stopping at the first.
// Game sets up a fresh engine for one language and screen size, and CheckScene loads a scene in it
// and measures what the translate listeners point at. Two further tests go through the shipped
// tables directly and through the unlock popup, which composes its own title. The last test builds
// a scene with known faults to prove that the check finds them. The language override and game
// state are process-wide, so a Game must end before the next one starts.
struct Offender {
    std::string language, scene, object, text, why;
};

// Each entry begins with its own line break, so the list can follow a heading directly; an empty
// list gives an empty string.
std::string Describe(const std::vector<Offender>& list) {
    std::ostringstream out;
    for (const Offender& o : list)
        out << "\n  " << o.language << " | " << o.scene << " | " << o.object << " | \"" << o.text
            << "\": " << o.why;
    return out.str();
}

// Names are put in front while climbing to the root, which gives paths such as "Canvas/Covered".
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Builds the scene in a fresh headless engine in the language and checks every text and picture
// that a translate listener fills, active or not.
std::vector<Offender> CheckScene(engine::Harness& h, int language, const std::string& scene, int* checked) {
    const std::string code(LanguageCode(language));
    std::vector<Offender> found;
    // A scene that cannot be checked is returned as an offender, with "-" for what is not known,
    // so the sweep goes on with the other scenes and still fails at the end.
    if (!h.LoadScene(scene)) return {{code, scene, "-", "-", "the scene does not load"}};
    h.RunFor(0.2f);  // the listeners' Start
    auto* translate = engine::FindObjectOfType<TranslateController>(true);
    if (!translate) return {{code, scene, "-", "-", "no TranslateController"}};
    TextLayout layout;
    for (TranslateText* t : engine::FindObjectsOfType<TranslateText>(true)) {
        // A listener with no text widget has nothing to measure and is left out of the count.
        if (!t->txtSelect) continue;
        // The string comes from the language tables by its id, not from the widget, so a popup
        // that has not been opened yet is measured with its real words.
        const std::string text = translate->StrText(t->type);
        ++*checked;
        const std::string where = PathOf(t->gameObject()) + " (" + std::string(IdName(t->type)) + ")";
        // Fit and cover are judged apart, so one widget can be listed twice.
        if (std::string why = testutil::Misfit(layout, *t->txtSelect, text, code); !why.empty())
            found.push_back({code, scene, where, text, why});
        if (std::string by = testutil::CoveredBy(layout, *t->txtSelect, text, code); !by.empty())
            found.push_back({code, scene, where, text, "covered by " + by});
    }
    auto checkPicture = [&](const engine::Component& owner, const engine::Image* image,
                            const LocalizedPicture* p, std::string_view id) {
        // An id without a picture, or a picture without words, is passed over and not counted.
        if (!p || p->words.empty()) return;
        ++*checked;
        const auto fit = engine::SpriteFactory::FitWords(p->sprite, p->words,
                                                         TranslateController::PictureLanguage(*p), layout);
        const std::string where = PathOf(owner.gameObject()) + " (" + std::string(id) + ")";
        if (!fit.fits) found.push_back({code, scene, where, p->words, "the words do not fit their picture"});
        // Which picture is shown is judged only on active objects, as a hidden one may not have
        // been filled yet. The fit above is checked for both.
        if (image && owner.gameObject().activeInHierarchy() && image->spriteName() != p->atlasName)
            found.push_back(
                {code, scene, where, p->words, "shows " + image->spriteName() + ", not its worded picture"});
    };
    // The image may be null; then the words are still fitted and only the comparison with the
    // shown picture falls away.
    for (TranslateSprite* s : engine::FindObjectsOfType<TranslateSprite>(true))
        checkPicture(*s, s->imgSelect.Get(), translate->SprSprite(s->_spriteId), IdName(s->_spriteId));
    for (TranslateButton* b : engine::FindObjectsOfType<TranslateButton>(true))
        checkPicture(*b, b->imgSelect.Get(), translate->SprButtonNormal(b->_btnId), IdName(b->_btnId));
    return found;
}

// One language on one screen size. The scenes loaded into it one after another share its engine.
struct Game {
    engine::Harness h;
    Game(int language, int width, int height) : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        GameState::playMode = PlayMode::ClassicNew;
        EventHub::Clear();
        // Set before any scene loads, because the listeners fill their widgets as they start.
        SystemLanguage::SetOverride(language);
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Game() {
        // Dropped again, or tests that run later in this process would stay in the last language.
        SystemLanguage::SetOverride(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
    }
};

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        // Without fonts no width or glyph can be measured, so each test of this fixture is skipped
        // rather than failed.
        if (!engine::FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    }
};

TEST_F(TextFit, EveryLocalisedTextFitsItsWidgetInEveryLanguageSceneAndScreen) {
    struct Screen {
        int width, height;
        const char* suffix;
    };
    // The suffix picks the scene made for the screen: "Main" with "_Tablet" loads "Main_Tablet".
    const Screen screens[] = {{1080, 1920, ""}, {1536, 2048, "_Tablet"}};
    std::vector<Offender> all;
    int checked = 0;
    for (int language = 0; language < kLanguageCount; ++language)
        for (const Screen& screen : screens) {
            // A new engine for each pair of language and screen, destroyed before the next pair
            // begins.
            Game g(language, screen.width, screen.height);
            for (const char* scene : {"Main", "GamePlay", "Tutorial"}) {
                auto found = CheckScene(g.h, language, std::string(scene) + screen.suffix, &checked);
                all.insert(all.end(), found.begin(), found.end());
            }
        }
    // Puts the number of checks in the test report, where a sweep that found hardly any widgets
    // would show.
    RecordProperty("checked", checked);
    EXPECT_TRUE(all.empty()) << all.size() << " localised texts do not fit:" << Describe(all);
}

TEST_F(TextFit, EveryWordedPictureFitsItsPictureAndEveryLocalisedStringHasItsGlyphs) {
    TextLayout layout;
    std::vector<Offender> all;
    const std::vector<LocalizedPicture> pictures = LocalizeTables::Shipped().WordedPictures();
    // Each language must bring at least one picture for each sprite id and two for each button id.
    // Without this bound an empty table would pass, as the loop below would have nothing to
    // reject.
    ASSERT_GE(pictures.size(), static_cast<size_t>(kLanguageCount * (kSpriteIdCount + 2 * kBtnIdCount)));
    for (const LocalizedPicture& p : pictures) {
        const std::string code = TranslateController::PictureLanguage(p);
        const auto fit = engine::SpriteFactory::FitWords(p.sprite, p.words, code, layout);
        // The glyphs are looked up in bold at the size the fit arrived at, and in the picture's
        // own language, which may choose the font.
        engine::TextStyle style;
        style.face = engine::FontFace::Bold;
        style.size = fit.layout.fontSize;
        style.language = code;
        std::string why;
        if (!fit.fits) why += "does not fit " + p.sprite + " at its smallest size; ";
        if (const std::u32string missing = layout.MissingGlyphs(style, p.words); !missing.empty())
            why += "no glyph for " + testutil::CodePoints(missing);
        if (!why.empty()) all.push_back({code, "-", p.atlasName, p.words, why});
    }
    // Every text and text list too, in the face the language reads in: glyphs, not boxes.
    for (const LocalizeSet& set : LocalizeTables::Shipped().Languages()) {
        const std::string code(LanguageCode(set.language));
        engine::TextStyle style;
        style.language = code;
        auto check = [&](std::string_view id, const std::string& text) {
            // The tables do not say which face a widget will use, so both must have the
            // characters. A text lacking one in both faces is listed twice.
            for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
                style.face = face;
                if (const std::u32string missing = layout.MissingGlyphs(style, text); !missing.empty())
                    all.push_back({code, "-", std::string(id), text, "no glyph for " + testutil::CodePoints(missing)});
            }
        };
        for (const DataText& t : set.texts.data) check(IdName(t.type), t.text);
        for (const DataListText& l : set.textLists.data)
            for (const std::string& t : l.lstText) check(IdName(l.id), t);
    }
    EXPECT_TRUE(all.empty()) << all.size() << " localised words do not fit or lack glyphs:" << Describe(all);
}

// The unlock announcement writes its own title (the mode and the level it opens at): in every
// language and screen it fits its box and stays clear of the close button.
TEST_F(TextFit, TheUnlockAnnouncementFitsAndNothingCoversItInEveryLanguage) {
    struct Screen {
        int width, height;
        const char* scene;
    };
    const Screen screens[] = {{1080, 1920, "GamePlay"}, {1536, 2048, "GamePlay_Tablet"}};
    std::vector<Offender> all;
    for (int language = 0; language < kLanguageCount; ++language)
        for (const Screen& screen : screens) {
            Game g(language, screen.width, screen.height);
            // Must precede the load, so that no goal tutorial stands in the popup's way.
            testsupport::MarkGoalTutorialsSeen(g.h.store());
            ASSERT_TRUE(g.h.LoadScene(screen.scene));
            g.h.RunFor(0.5f);
            auto* unlock = engine::FindObjectOfType<PopupUnlockGameMode>(true);
            DBController* db = DBController::Instance().Get();
            ASSERT_NE(unlock, nullptr);
            ASSERT_NE(db, nullptr);
            GameState::gamePlayCount = 3;  // off the journey's turn
            TextLayout layout;
            const std::string code(LanguageCode(language));
            // Daily comes first, then classic. The loop does not lower the daily flag itself
            // before it raises the classic one.
            for (const bool classic : {false, true}) {
                if (classic)
                    db->UNLOCK_CLASSIC = true;
                else
                    db->UNLOCK_DAILY = true;
                unlock->LoadUI();
                // Makes sure that the title measured below belongs to the announcement meant, and
                // not to the one from the pass before.
                ASSERT_EQ(unlock->Shown(), classic ? UnlockAnnounce::Classic : UnlockAnnounce::Daily);
                // LoadUI has just written this title, so the widget's own text is measured; no
                // single table entry holds it.
                const engine::Text& title = *unlock->txtTitle;
                const std::string where = std::string(screen.scene) + " unlock title";
                if (std::string why = testutil::Misfit(layout, title, title.text, code); !why.empty())
                    all.push_back({code, screen.scene, where, title.text, why});
                if (std::string by = testutil::CoveredBy(layout, title, title.text, code); !by.empty())
                    all.push_back({code, screen.scene, where, title.text, "covered by " + by});
            }
        }
    EXPECT_TRUE(all.empty()) << all.size() << " unlock titles do not fit:" << Describe(all);
}

// A scene with one translated label far too small for its German words and one that fits.
void BuildCrampedScene(engine::Scene&) {
    engine::GameObject& canvas = scenes::MakeCanvas("Canvas");
    auto label = [&](const char* name, float w, float h, TextId id, float y = 0) {
        // The label starts empty; its words come from the listener's text id. "Cramped" and
        // "Roomy" both sit at y 0, which is no offence, since only images count as covers.
        engine::Text& text = scenes::MakeText(name, canvas.transform(), 0, y, w, h, "", 48);
        auto& listener = text.gameObject().AddComponent<TranslateText>();
        listener.txtSelect = text;
        listener.type = id;
    };
    label("Cramped", 120, 50, TextId::T_NoticeNoads);
    label("Roomy", 900, 120, TextId::T_Level);
    // Fits its box, but a button drawn after it sits on its words.
    label("Covered", 900, 240, TextId::T_NoticeNoads, -500);
    // Made last under the same canvas, so it is a later sibling of "Covered" and is drawn over it.
    scenes::MakeImage("Close", canvas.transform(), 400, -500, 110, 110, "button_red");
}

TEST_F(TextFit, TheCheckNamesTheLanguageSceneObjectAndTextOfAWidgetTooSmall) {
    const int german = static_cast<int>(LanguageIndex::German);
    Game g(german, 1080, 1920);
    // Registered on this engine only, after the fixture has added the regular scenes.
    g.h.engine().RegisterScene("Cramped", BuildCrampedScene);
    int checked = 0;
    const std::vector<Offender> found = CheckScene(g.h, german, "Cramped", &checked);
    // The project-wide popups are checked with the scene.
    EXPECT_GE(checked, 2);
    // Must stop the test on a mismatch, because the lines below index both entries. "Roomy" has to
    // stay out of the list.
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    EXPECT_EQ(found[1].object, "Canvas/Covered (T_NoticeNoads)");
    EXPECT_EQ(found[1].why, "covered by Close");
    EXPECT_EQ(found[0].language, "de");
    EXPECT_EQ(found[0].scene, "Cramped");
    EXPECT_EQ(found[0].object, "Canvas/Cramped (T_NoticeNoads)");
    // Relies on T_NoticeNoads being entry 13 of the German table; a text inserted before it means
    // changing this index.
    EXPECT_EQ(found[0].text, LocalizeTables::Shipped().Language(german).texts.data[13].text);
    // Matches the wording that Misfit writes, so a change to that message has to be made here too.
    EXPECT_NE(found[0].why.find("box of 120 x 50"), std::string::npos) << found[0].why;
}

}  // namespace
