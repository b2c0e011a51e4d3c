/*
 * Loads a small scene with a translation controller and checks which words and pictures its
 * listeners on texts, images and buttons end up showing. Each test goes through the fixture's
 * Load, which fixes the system language, lets the test change the controller's tables and then
 * adds the widgets. Lookups on the controller can be checked as soon as Load returns, but the
 * listeners apply their content in their object's first frame, so widget checks come after
 * harness.Step(). The language override, GameState and the sprite atlas are reached through
 * statics and so are shared by the tests; the teardown puts the first two back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Injection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/TranslateButton.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/TranslateSprite.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Binds the controller found on its object, as the project installer does.
class TranslateInstaller : public engine::Installer {
public:
    // Still null while the installer is being added, because Load assigns it after AddComponent
    // returns. It has to point at the object holding the controller by the time the bindings are
    // installed.
    GameObject* gobjTranslateController = nullptr;
    void InstallBindings(engine::DiContainer& container) override {
        container.BindComponentOn<TranslateController>(gobjTranslateController);
    }
};

using Build = std::function<void(TranslateController&)>;

class TranslateControllerTest : public ::testing::Test {
protected:
    // Both values are static and would otherwise carry over to the next test in the same process:
    // the override would hide the environment's language, and languageIndex would keep the last
    // one chosen.
    void TearDown() override {
        SystemLanguage::SetOverride(std::nullopt);
        GameState::Reset();
    }

    // A scene holding the controller (set up by `configure` before it wakes) and whatever `build`
    // adds; the listeners' first frame has not run yet when this returns.
    TranslateController& Load(std::optional<int> language, const Build& configure,
                              const std::function<void()>& build) {
        // Comes before the scene load because the controller picks its language while loading:
        // tests read Language() right after Load, without stepping a frame.
        SystemLanguage::SetOverride(language);
        // The callbacks are captured by value, so the registered builder holds no reference to
        // Load's parameters. What a test's own lambdas capture by reference must still be alive
        // when the scene is built.
        engine::SceneManager::RegisterScene("TranslateControllerTest", [configure, build](engine::Scene&) {
            GameObject& holder = GameObject::Create("Translate");
            configure(holder.AddComponent<TranslateController>());
            GameObject::Create("Installer").AddComponent<TranslateInstaller>().gobjTranslateController =
                &holder;
            // Runs last, so the controller and its installer are already in the scene when the
            // listeners are added.
            build();
        });
        // The ASSERT macros return without a value, so in a function that returns a reference only
        // the EXPECT forms compile.
        EXPECT_TRUE(harness.LoadScene("TranslateControllerTest"));
        auto* controller = engine::FindObjectOfType<TranslateController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // Passed as `configure` by tests that want the controller to work with the shipped tables,
    // which it does when nothing is set on it.
    static void Shipped(TranslateController&) {}

    // gtest builds a new fixture object for each test, so no harness is shared between tests. As a
    // member it outlives TearDown.
    engine::Harness harness;
};

// Puts a text and its listener on one object. The fields can be wired after the listener was
// added, because it first uses them in the object's first frame. The text is empty until then, so
// words found in it later came from the listener.
engine::Text& AddTranslatedText(const std::string& name, TextId id) {
    GameObject& go = GameObject::Create(name);
    auto& text = go.AddComponent<engine::Text>();
    auto& listener = go.AddComponent<TranslateText>();
    listener.txtSelect = text;
    listener.type = id;
    return text;
}

}  // namespace

TEST_F(TranslateControllerTest, ChoosesTheSystemLanguageAndServesItsContent) {
    // Set to something other than the language under test, so the 2 read back below must have been
    // written by the controller.
    GameState::languageIndex = 0;
    TranslateController& c = Load(2, Shipped, [] {});
    EXPECT_EQ(c.Language(), 2);
    EXPECT_EQ(GameState::languageIndex, 2);
    EXPECT_EQ(c.StrText(TextId::T_Loading), "読み込み中...");
    // The list counts from zero, so index 11 is December.
    EXPECT_EQ(c.LstStrText(ListTextId::LT_Month).at(11), "12月");
    EXPECT_EQ(c.LstStrItem(ListTextId::LT_NameCollection).size(), 3u);
    // Picture lookups answer null for a missing entry, so the pointer is checked with ASSERT
    // before it is read.
    ASSERT_NE(c.SprButtonNormal(BtnId::B_Play), nullptr);
    EXPECT_EQ(c.SprButtonNormal(BtnId::B_Play)->words, "プレイ");
    ASSERT_NE(c.LstSprite(ListSpriteId::LS_Combo), nullptr);
    EXPECT_EQ(c.LstSprite(ListSpriteId::LS_Combo)->size(), 6u);

    // A later call reads the system language again; widgets keep what they show.
    SystemLanguage::SetOverride(6);
    c.ChangeLanguage();
    EXPECT_EQ(c.Language(), 6);
    EXPECT_EQ(GameState::languageIndex, 6);
    EXPECT_EQ(c.StrText(TextId::T_Loading), "載入中...");
}

TEST_F(TranslateControllerTest, MissingEntriesGiveEmptyAnswersWithoutALogLine) {
    // Declared before Load so that lines logged while the scene loads are counted too.
    LogCapture log;
    TranslateController& c = Load(
        0,
        [](TranslateController& t) {
            // Eight entries, one for each language index from 0 to 7. A shorter list would start
            // the fallback to English and log an error, which is a different case from an entry
            // missing inside a full list.
            t.lstDatalocalNormalText.assign(8, DataLocalizeText{{{TextId::T_Level, "Level"}}});
            t.lstDataLocalizeListText.assign(8, DataLocalizeListText{});
            t.lstDataLocalizeSprite.assign(8, DataLocalizeSprite{});
            t.lstDataLocalizeButton.assign(8, DataLocalizeButton{});
            t.lstDataLocalizeListSprite.assign(8, DataLocalizeListSprite{});
        },
        [] {});
    // The only entry in the tables. Finding it shows that the empty answers below come from these
    // tables and not from a controller that has none.
    EXPECT_EQ(c.StrText(TextId::T_Level), "Level");
    EXPECT_EQ(c.StrText(TextId::T_Wins), "");
    EXPECT_TRUE(c.LstStrText(ListTextId::LT_Month).empty());
    EXPECT_EQ(c.SprSprite(SpriteId::S_On), nullptr);
    EXPECT_EQ(c.LstSprite(ListSpriteId::LS_Combo), nullptr);
    EXPECT_EQ(c.SprButtonPressed(BtnId::B_Next), nullptr);
    EXPECT_EQ(log.Count("TranslateController"), 0);
}

TEST_F(TranslateControllerTest, ListsShorterThanTheLanguagesFallBackToEnglishWithOneLogLine) {
    LogCapture log;
    TranslateController& c = Load(
        5,
        [](TranslateController& t) {
            // The full tables go in first and are then cut, so just the two shortened lists lack
            // Italian and the button list keeps it.
            t.SetTables(LocalizeTables::Shipped());
            t.lstDatalocalNormalText.resize(1);  // English only
            t.lstDataLocalizeListText.clear();
        },
        [] {});
    // The fallback works list by list and leaves the chosen language alone: texts turn English
    // while the button below still reads Italian.
    EXPECT_EQ(c.Language(), 5);
    EXPECT_EQ(c.StrText(TextId::T_Loading), "Loading...");
    // This list was cleared, so there is no English entry to fall back to either and the lookup
    // answers an empty list.
    EXPECT_TRUE(c.LstStrText(ListTextId::LT_Month).empty());
    EXPECT_EQ(c.SprButtonNormal(BtnId::B_Play)->words, "GIOCA");
    // Both short lists share one line. The count is taken after the lookups above, so a lookup
    // that logged the line again would make it fail.
    EXPECT_EQ(log.Count("TranslateController: no assets for language 5 (it) in lstDatalocalNormalText, "
                        "lstDataLocalizeListText; English is used",
                        LogLevel::Error),
              1);
}

TEST_F(TranslateControllerTest, TextListenerSetsItsTextBeforeTheFirstFrameOfItsObject) {
    // Filled in by the build callback, which runs inside Load, so both pointers are set by the
    // time it returns.
    engine::Text* shown = nullptr;
    engine::Text* later = nullptr;
    Load(3, Shipped, [&] {
        shown = &AddTranslatedText("Title", TextId::T_DailyReward);
        later = &AddTranslatedText("Hidden", TextId::T_Waiting);
        // Switched off while the scene is still being built, before its first frame, so its
        // listener has not run when the first Step is over.
        later->gameObject().SetActive(false);
    });
    harness.Step();
    EXPECT_EQ(shown->text, "Tägliche Belohnung");
    EXPECT_EQ(later->text, "");

    // Applied once, when the object first becomes active.
    later->gameObject().SetActive(true);
    harness.Step();
    EXPECT_EQ(later->text, "Bitte warten...");
    // Other words are written before the object is switched off and on. A listener that applied
    // its text at each activation would overwrite them with the German ones.
    shown->text = "changed";
    shown->gameObject().SetActive(false);
    shown->gameObject().SetActive(true);
    harness.Step();
    EXPECT_EQ(shown->text, "changed");
}

TEST_F(TranslateControllerTest, ListenersWithoutTheirWidgetLogTheObjectName) {
    LogCapture log;
    // None of the three listeners gets its widget fields set, so in its first frame each has to
    // log the name of its object instead of using the widget.
    Load(0, Shipped, [] {
        GameObject::Create("NoText").AddComponent<TranslateText>();
        GameObject::Create("NoImage").AddComponent<TranslateSprite>();
        GameObject::Create("NoButtonImage").AddComponent<TranslateButton>();
    });
    harness.Step();
    EXPECT_EQ(log.Count("The game object NoText : text = null!!!", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("The game object NoImage : image = null!!!", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("The game object NoButtonImage : image = null!!!", LogLevel::Error), 1);
}

TEST_F(TranslateControllerTest, SpriteListenerShowsItsWordedPictureDrawnWhenFirstAskedFor) {
    // The atlas may still hold Korean pictures drawn by an earlier test. Without removing them,
    // the check that nothing is drawn before the first frame could fail for no reason of this
    // test.
    engine::UISystem::Sprites().RemoveWithPrefix("loc/ko/");
    engine::Image* on = nullptr;
    engine::Image* off = nullptr;
    Load(7, Shipped, [&] {
        // The third element is the address of the outer pointer, so the loop fills in `on` and
        // `off` themselves, and `**out` below is the image just added.
        for (auto [name, id, out] :
             {std::tuple{"On", SpriteId::S_On, &on}, std::tuple{"Off", SpriteId::S_Off, &off}}) {
            GameObject& go = GameObject::Create(name);
            *out = &go.AddComponent<engine::Image>();
            auto& listener = go.AddComponent<TranslateSprite>();
            listener.imgSelect = **out;
            listener._spriteId = id;
        }
    });
    // Loading alone draws nothing; the picture is made when the listener asks for it in the frame
    // that follows.
    EXPECT_FALSE(engine::UISystem::Sprites().Has("loc/ko/S_On"));
    harness.Step();
    EXPECT_EQ(on->spriteName(), "loc/ko/S_On");
    EXPECT_EQ(off->spriteName(), "loc/ko/S_Off");
    // Drawn at the size of a worded button picture, not the base sprite's.
    const engine::WordedLayout layout = engine::SpriteFactory::WordedLayoutFor("button_gray");
    ASSERT_NE(off->sprite(), nullptr);
    EXPECT_EQ(off->sprite()->Width(), static_cast<float>(layout.width));
    EXPECT_EQ(off->sprite()->Height(), static_cast<float>(layout.height));
}

TEST_F(TranslateControllerTest, ALanguageChangeShowsTheNewLanguageOnEveryListener) {
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Button* button = nullptr;
    TranslateController& controller = Load(0, Shipped, [&] {
        text = &AddTranslatedText("Reward", TextId::T_DailyReward);
        GameObject& go = GameObject::Create("Daily");
        image = &go.AddComponent<engine::Image>();
        auto& listener = go.AddComponent<TranslateSprite>();
        listener.imgSelect = *image;
        listener._spriteId = SpriteId::S_Daily;
        GameObject& next = GameObject::Create("Next");
        buttonImage = &next.AddComponent<engine::Image>();
        button = &next.AddComponent<engine::Button>();
        auto& bl = next.AddComponent<TranslateButton>();
        bl.imgSelect = *buttonImage;
        bl.btn = *button;
        bl._btnId = BtnId::B_Next;
    });
    harness.Step();
    EXPECT_EQ(text->text, "Daily Reward");
    EXPECT_EQ(image->spriteName(), "loc/en/S_Daily");

    SystemLanguage::SetOverride(static_cast<int>(LanguageIndex::German));
    // No frame is stepped between this call and the checks, so the listeners have to be brought up
    // to date within the call itself.
    controller.ChangeLanguage();
    EXPECT_EQ(controller.Language(), static_cast<int>(LanguageIndex::German));
    EXPECT_EQ(text->text, "Tägliche Belohnung");
    EXPECT_EQ(image->spriteName(), "loc/de/S_Daily");
    EXPECT_EQ(buttonImage->spriteName(), "loc/de/B_Next/normal");
    EXPECT_EQ(button->pressedSprite, "loc/de/B_Next/pressed");
    // The English pictures left the atlas with their language.
    EXPECT_FALSE(engine::UISystem::Sprites().Has("loc/en/S_Daily"));
    // The pressed picture has to be in the atlas before anybody presses the button.
    EXPECT_TRUE(engine::UISystem::Sprites().Has("loc/de/B_Next/pressed"));
}

TEST_F(TranslateControllerTest, ButtonListenerSetsNormalAndPressedPicturesThatSurviveAPress) {
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    Load(4, Shipped, [&] {
        GameObject& go = GameObject::Create("Next");
        image = &go.AddComponent<engine::Image>();
        // Gives the button a picture before it is translated, so a release that restored the wrong
        // one would show up as button_gray.
        image->SetSprite("button_gray");
        button = &go.AddComponent<engine::Button>();
        auto& listener = go.AddComponent<TranslateButton>();
        listener.imgSelect = *image;
        listener.btn = *button;
        listener._btnId = BtnId::B_Next;
    });
    harness.Step();
    EXPECT_EQ(image->spriteName(), "loc/fr/B_Next/normal");
    // The pressed picture is only shown under the SpriteSwap transition, so the listener has to
    // set this along with the sprite name.
    EXPECT_EQ(button->transition, engine::Selectable::Transition::SpriteSwap);
    EXPECT_EQ(button->pressedSprite, "loc/fr/B_Next/pressed");
    EXPECT_EQ(button->disabledSprite, "");

    // Pressing shows the pressed picture; releasing brings back the translated one, not the
    // picture the button held before it was translated.
    engine::PointerEventData event;
    // The handlers are called directly and swap the picture at once, so no frame is needed between
    // press and release.
    button->OnPointerDown(event);
    EXPECT_EQ(image->spriteName(), "loc/fr/B_Next/pressed");
    button->OnPointerUp(event);
    EXPECT_EQ(image->spriteName(), "loc/fr/B_Next/normal");
}

TEST_F(TranslateControllerTest, ButtonListenerWithoutItsButtonStillShowsTheNormalPicture) {
    LogCapture log;
    engine::Image* image = nullptr;
    Load(1, Shipped, [&] {
        GameObject& go = GameObject::Create("Restart");
        image = &go.AddComponent<engine::Image>();
        auto& listener = go.AddComponent<TranslateButton>();
        listener.imgSelect = *image;
        listener._btnId = BtnId::B_Restart;
    });
    harness.Step();
    EXPECT_EQ(image->spriteName(), "loc/ru/B_Restart/normal");
    // `btn` was left unset. The listener logs the same line for a missing button as for a missing
    // image, yet the image it does have is translated.
    EXPECT_EQ(log.Count("The game object Restart : image = null!!!", LogLevel::Error), 1);
}
