/*
 * Compares the screen's width to height ratio with kWideRatio in Start and, on a wide enough
 * screen, runs a routine that shifts and resizes the scene's elements. The routine does the raises
 * of the tutorial or game scene first, then the changes common to every scene, and switches the
 * button layout group off after half a second. Raises add to the current position, so a second run
 * would lift the same elements again.
 */
#include "game/ui/ChangeUITable.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/foundation/SceneController.h"

namespace {

void Raise(const engine::Ref<engine::Transform>& t, float by) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.y += by;
    t->SetLocalPosition(p);
}

void Raise(const engine::Ref<engine::RectTransform>& t, float by) {
    if (t) Raise(engine::Ref<engine::Transform>(t.Get()), by);
}

}  // namespace

void ChangeUITable::Start() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float ratio = static_cast<float>(w) / static_cast<float>(h);
    engine::Log::Info("Screen: " + std::to_string(w) + " : " + std::to_string(h) +
                      "=== " + std::to_string(ratio));
    // A 768 x 1024 screen gives 0.75 and is changed; 1080 x 1920 gives 0.5625 and keeps its
    // layout.
    if (ratio >= kWideRatio) StartRoutine(ChangeLayout(), "ChangeUITable.ChangeLayout");
}

engine::Routine ChangeUITable::ChangeLayout() {
    // The tablet variants have names of their own ("_Tablet") and their own layout: neither
    // name matches them.
    const std::string scene = engine::SceneManager::GetActiveSceneName();
    if (scene == SceneNameText(SceneName::Tutorial)) {
        Raise(tfmTileTutorial, 100.f);
        Raise(tfmSpawn, 50.f);
        Raise(rctBtnSpawn, 50.f);
    } else if (scene == SceneNameText(SceneName::GamePlay)) {
        Raise(tfmLevel, 110.f);
        Raise(tfmBarMission, 130.f);
    }
    if (rctMidBG) {
        rctMidBG->SetSizeDelta({rctMidBG->sizeDelta().x, 960.f});
        rctMidBG->SetLocalPosition({-23.5f, 115.f, rctMidBG->localPosition().z});
    }
    if (groupBtnFunc) groupBtnFunc->SetEnabled(true);
    if (rctBtnRotate) rctBtnRotate->SetSizeDelta({110.f, 110.f});
    if (rctBtnSpawn) rctBtnSpawn->SetSizeDelta({110.f, 110.f});
    for (const auto& t : {tfmgBoard, tfmgGrid})
        if (t) t->SetLocalPosition({0.f, 114.f, t->localPosition().z});
    // The group stays on for this long so that it can still lay the buttons out after the size
    // changes above.
    engine::WaitForSeconds settle(0.5f);
    co_await settle;
    // The buttons keep the places the layout group gave them.
    if (groupBtnFunc) groupBtnFunc->SetEnabled(false);
}
