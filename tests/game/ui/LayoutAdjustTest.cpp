// The two layout adjusters: banner places by the ads switch, and the wide-screen game layout.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/ChangeUINonBanner.h"
#include "game/ui/ChangeUITable.h"

namespace {

using engine::Vector2;

// Shared set-up for both tests. The ads flag and the event listeners are static and outlive a
// test, so they are reset on entry and on exit. The destructor's body runs before the member h is
// destroyed, so the listeners are gone before the engine is.
struct Rig {
    engine::Harness h;
    Rig(int w = 1080, int h_ = 1920) : h(w, h_) {
        GameConst::Reset();
        EventHub::Clear();
    }
    ~Rig() {
        GameConst::Reset();
        EventHub::Clear();
    }
};

TEST(ChangeUINonBanner, ElementsFollowTheAdsSwitchWhileTheComponentIsActive) {
    Rig rig;
    engine::RectTransform* element = nullptr;
    engine::RectTransform* scroll = nullptr;
    ChangeUINonBanner* mover = nullptr;
    // The builder fills in the local pointers by reference, so they may be used only after
    // LoadScene below has succeeded.
    rig.h.engine().RegisterScene("Layout", [&](engine::Scene&) {
        engine::GameObject& a = engine::CreateUIObject("Element");
        engine::GameObject& s = engine::CreateUIObject("Scroll");
        element = engine::RectOf(a);
        scroll = engine::RectOf(s);
        scroll->StretchToParent();
        ChangeUINonBanner& m = engine::GameObject::Create("Mover").AddComponent<ChangeUINonBanner>();
        // The three lists are parallel: entry 0 of each position list belongs to element 0, at y
        // 10 without the banner and y 160 with it.
        m.lstRctUI = {element};
        m.lstPosUI = {Vector2{0.f, 10.f}};
        m.lstPosUIUseAds = {Vector2{0.f, 160.f}};
        m.rctScrollView = scroll;
        // These two values show up as the scroll view's offsetMin().y, 0 without the banner and
        // 150 with it.
        m.bottomPosNoAds = 0.f;
        m.bottomPosUseAds = 150.f;
        mover = &m;
    });
    // Set before the scene loads, because Start picks the first positions by this flag.
    GameConst::isShowAds = false;
    ASSERT_TRUE(rig.h.LoadScene("Layout"));
    rig.h.Step();  // Start places the elements without the banner
    EXPECT_EQ(element->anchoredPosition(), (Vector2{0.f, 10.f}));

    // One event pushed under one setting of the flag, with the element's y and the scroll view's
    // bottom expected afterwards.
    struct Case {
        bool showAds;
        EventId event;
        float y, bottom;
    };
    // The rows share one scene and depend on their order, since a refused event must leave the
    // values of the row before. From Start's 10 and 0, row 1 changes nothing, row 2 moves to 160
    // and 150, row 3 keeps those, and row 4 goes back to 10 and 0.
    const Case cases[] = {{true, EventId::ChangeUIRemoveAds, 10.f, 0.f},  // ads on: removing is refused
                          {true, EventId::ChangeUIUseAds, 160.f, 150.f},
                          {false, EventId::ChangeUIUseAds, 160.f, 150.f},  // ads off: using is refused
                          {false, EventId::ChangeUIRemoveAds, 10.f, 0.f}};
    for (const Case& c : cases) {
        GameConst::isShowAds = c.showAds;
        EventHub::PushEvent(c.event);
        EXPECT_EQ(element->anchoredPosition().y, c.y) << static_cast<int>(c.event) << " ads " << c.showAds;
        EXPECT_EQ(scroll->offsetMin().y, c.bottom);
    }
    // Deactivated, it no longer listens.
    mover->gameObject().SetActive(false);
    // No event is pushed from here on. The flag alone must move nothing, so y is still the 10 left
    // by the last row.
    GameConst::isShowAds = true;
    EXPECT_FALSE(EventHub::HasEvent(EventId::ChangeUIUseAds));
    EXPECT_EQ(element->anchoredPosition().y, 10.f);
}

// One screen size and scene name with the expected result. The label becomes the end of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct TableCase {
    const char* label;
    int width, height;
    const char* scene;
    float levelY, spawnY;  // after the adjustment, from 0
    // Whether the adjustment happens at all; it selects the expected sizes and the group's state.
    bool runs;
};

class ChangeUITableScreens : public ::testing::TestWithParam<TableCase> {};

TEST_P(ChangeUITableScreens, AdjustsOnlyWideScreensAndRaisesByTheScenesName) {
    const TableCase c = GetParam();
    // Width over height separates the cases: 1080 by 1920 is 0.5625 and is left alone, 1536 by
    // 2048 is 0.75 and is adjusted.
    Rig rig(c.width, c.height);
    engine::Transform* level = nullptr;
    engine::Transform* spawn = nullptr;
    engine::RectTransform* mid = nullptr;
    engine::RectTransform* rotate = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
    rig.h.engine().RegisterScene(c.scene, [&](engine::Scene&) {
        level = &engine::GameObject::Create("Level").transform();
        spawn = &engine::GameObject::Create("Spawn").transform();
        mid = engine::RectOf(engine::CreateUIObject("Mid"));
        mid->SetSizeDelta({1000.f, 800.f});
        rotate = engine::RectOf(engine::CreateUIObject("Rotate"));
        rotate->SetSizeDelta({150.f, 150.f});
        engine::GameObject& buttons = engine::CreateUIObject("Buttons");
        group = &buttons.AddComponent<engine::VerticalLayoutGroup>();
        // Starts disabled, so finding it enabled after the first frame proves that the component
        // switched it on.
        group->SetEnabled(false);
        ChangeUITable& t = engine::GameObject::Create("Table").AddComponent<ChangeUITable>();
        t.tfmLevel = level;
        t.tfmSpawn = spawn;
        t.rctMidBG = mid;
        t.rctBtnRotate = rotate;
        t.groupBtnFunc = group;
    });
    ASSERT_TRUE(rig.h.LoadScene(c.scene));
    rig.h.Step();
    // On the wide screen "GamePlay" raises the level by 110 and "Tutorial" the spawn by 50.
    // "GamePlay_Tablet" raises neither, yet its sizes below still change.
    EXPECT_FLOAT_EQ(level->localPosition().y, c.levelY);
    EXPECT_FLOAT_EQ(spawn->localPosition().y, c.spawnY);
    EXPECT_FLOAT_EQ(mid->sizeDelta().y, c.runs ? 960.f : 800.f);
    EXPECT_EQ(rotate->sizeDelta(), c.runs ? Vector2(110.f, 110.f) : Vector2(150.f, 150.f));
    EXPECT_EQ(group->enabled(), c.runs);
    // Long enough for the group to be switched off again. In the phone case it was never on, so
    // the check holds there too.
    rig.h.RunFor(0.6f);
    EXPECT_FALSE(group->enabled()) << "the layout group lines the buttons up once";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ChangeUITableScreens,
    ::testing::Values(TableCase{"PhoneGamePlay", 1080, 1920, "GamePlay", 0.f, 0.f, false},
                      TableCase{"TabletGamePlay", 1536, 2048, "GamePlay", 110.f, 0.f, true},
                      TableCase{"TabletTutorial", 1536, 2048, "Tutorial", 0.f, 50.f, true},
                      TableCase{"TabletVariant", 1536, 2048, "GamePlay_Tablet", 0.f, 0.f, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
