// The classic mode's screen: the saved score and best score, the experience level and its bar,
// and the continue and new-game buttons.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/ScreenBase.h"

// A classic board left unfinished is continued; a missing, empty or unreadable save starts
// afresh (an unreadable one is logged).
PlayMode ClassicModeFromSave();

class ClassicScreen : public ScreenBase {
public:
    ClassicScreen() { screen = ScreenId::ClassicScreen; }
    void ShowScreen(std::function<void()> onComplete = {}) override;
    // Continue shown only with a score to continue; scores, level and experience bar; coins.
    void LoadUI() override;

    // Set in the scene.
    engine::Ref<engine::Text> txtCurScore;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Image> imgFillExp;
    engine::Ref<engine::GameObject> gobjBtnContinue;
};
