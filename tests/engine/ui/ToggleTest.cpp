// Toggle groups: one toggle lit at a time, and safe when either side goes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// Three toggles share one group, and toggle 0 starts lit. Each check mark is an Image on a child
// object of its own, so it can be hidden by deactivating that child while the toggle stays active.
struct ToggleFixture : ::testing::Test {
    Harness h{1080, 1920};
    RectTransform* root = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;  // "<index>:<on|off>" for every change notified
    void SetUp() override {
        UISystem::Install(h.engine());
        auto& c = CreateUIObject("Canvas");
        c.AddComponent<Canvas>();
        root = RectOf(c);
        group = &CreateUIObject("group", root).AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto& go = CreateUIObject("toggle" + std::to_string(i), root);
            go.AddComponent<Image>();
            auto& check = CreateUIObject("check", &go.transform()).AddComponent<Image>();
            auto& t = go.AddComponent<Toggle>();
            t.graphic = &check;
            // The starting state is set before the group is joined and before anyone subscribes,
            // so the log begins empty and the group starts with exactly one toggle lit.
            t.SetIsOnWithoutNotify(i == 0);
            t.SetGroup(group);
            t.onValueChanged.Subscribe(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(&t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
};
}  // namespace

TEST_F(ToggleFixture, GroupRules) {
    struct Step {
        int index;
        bool on;
        bool notify;
        std::vector<bool> expect;
        std::vector<std::string> expectLog;
    };
    // The steps share one fixture, so each starts from the state the one before it left. Lighting
    // 1 first puts out 0, hence "0:off" before "1:on"; the quiet third step leaves 2 lit, which is
    // why the last one logs "2:off".
    const Step steps[] = {
        {1, true, true, {false, true, false}, {"0:off", "1:on"}},
        {1, false, true, {false, true, false}, {}},  // the lit one cannot be switched off
        {2, true, false, {false, false, true}, {}},  // quietly: the one switched off is quiet too
        {0, true, true, {true, false, false}, {"2:off", "0:on"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        log.clear();
        if (s.notify)
            toggles[s.index]->SetIsOn(s.on);
        else
            toggles[s.index]->SetIsOnWithoutNotify(s.on);
        EXPECT_EQ(States(), s.expect);
        EXPECT_EQ(log, s.expectLog);
        for (size_t i = 0; i < toggles.size(); ++i)
            EXPECT_EQ(toggles[i]->graphic->gameObject().activeSelf(), s.expect[i]) << "check mark " << i;
    }
    // Toggle 0 is lit after the last step. The same call that the second step saw refused now goes
    // through and leaves the group with none lit.
    group->allowSwitchOff = true;
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleFixture, AGroupDestroyedBeforeItsTogglesLeavesThemFree) {
    Destroy(group->gameObject());
    h.Step();
    EXPECT_EQ(toggles[0]->group(), nullptr);
    toggles[1]->SetIsOn(true);  // no group rule any more: both may be on
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleFixture, TogglesDestroyedBeforeTheirGroupAreForgotten) {
    Destroy(toggles[0]->gameObject());
    h.Step();
    // The first pointer now refers to a freed toggle, so it must leave the vector before States()
    // reads through it. From here toggles[0] is the one created as index 1, and States() has two
    // entries.
    toggles.erase(toggles.begin());
    // The destroyed toggle was the lit one, so a group that still counted it would answer true
    // here.
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(group->AnyTogglesOn());
    EXPECT_EQ(States(), (std::vector<bool>{true, false}));
}

TEST_F(ToggleFixture, ACheckMarkOnTheToggleItselfIsHiddenWithoutSwitchingTheToggleOff) {
    auto& go = CreateUIObject("solo", root);
    auto& face = go.AddComponent<Image>();
    auto& t = go.AddComponent<Toggle>();
    // The graphic sits on the toggle's own object. Deactivating that object would take the toggle
    // down with it, so only the Image component is expected to be disabled.
    t.graphic = &face;
    t.SetIsOn(false);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_FALSE(face.enabled());
    t.SetIsOn(true);
    EXPECT_TRUE(face.enabled());
}
