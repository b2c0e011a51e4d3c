/*
 * Fills the classic mode's screen from the stored progress and decides from the saved board text
 * which play mode to start in. ShowScreen loads the values before it hands over to ScreenBase, so
 * the labels are already filled when the base class takes its turn. Without a database the numbers
 * fall back to 0, which also hides the continue button.
 */
#include "game/ui/ClassicScreen.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/DBController.h"
#include "game/services/GameAnalyticController.h"

PlayMode ClassicModeFromSave() {
    std::string error;
    const PlayMode mode = ClassicModeFromSaveText(engine::PlayerPrefs::GetString("SAVE_BOARD"), &error);
    if (!error.empty())
        engine::Log::Warning("The saved classic board cannot be read (" + error + "); a new game starts");
    // The mode is returned even after a read error; the error text only decides whether a warning
    // is logged.
    return mode;
}

void ClassicScreen::ShowScreen(std::function<void()> onComplete) {
    LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
}

void ClassicScreen::LoadUI() {
    const DBController* db = Db();
    const int score = db ? db->CUR_SCORE_CLASSIC.Get() : 0;
    const int best = db ? db->BEST_SCORE.Get() : 0;
    const int level = db ? db->LEVEL_CLASSIC.Get() : 0;
    const int exp = db ? db->EXP_CURRENT_CLASSIC.Get() : 0;
    if (gobjBtnContinue) gobjBtnContinue->SetActive(score != 0);
    if (txtCurScore) txtCurScore->SetText(FormatN0(score));
    if (txtBestScore) txtBestScore->SetText(FormatN0(best));
    if (txtLevel) txtLevel->SetText(std::to_string(level));
    if (imgFillExp) {
        const float ratio = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().ExpRatio();
        imgFillExp->SetFillAmount(ClassicExpFill(exp, level, ratio, GameConst::classicBaseExp));
    }
    ScreenBase::LoadUI();
}
