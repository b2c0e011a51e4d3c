// The popup of a lost game: a small still picture of the board and the tray as they were, the
// sad fairy's moment, perhaps a review prompt or the unlock popup, then play again or go home.
// The picture is drawn from what each cell and tray block shows (sprite and colour), into plain
// images of its own; nothing of the live board is copied, and every image goes when it hides.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/PopUpBase.h"

class PopupUnlockGameMode;

class PopUpFail : public PopUpBase {
public:
    static constexpr float kCoverSeconds = 0.5f;
    static constexpr float kSadSeconds = 3.f;
    static constexpr float kBoardScale = 0.6f;
    static constexpr float kPieceScale = 0.3f;
    // The fairy comes in sad from the right to beside the panel.
    static constexpr float kFairyFlySeconds = 1.f;
    static constexpr float kFairyInX = 350.f;

    void Start() override;

    // The show sequence; `y` and `duration` are for the slide-in after the sad moment.
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    // The base slide-out, then the clean-up.
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    // Draws the still picture of the board (its background and grid) and the tray pieces.
    void SetBoardFail(engine::Ref<engine::GameObject> grid, engine::Ref<engine::GameObject> boardBackground,
                      const std::vector<engine::Ref<engine::GameObject>>& trayPieces);

    void OnJourneyClick();
    void OnDailyClick();
    void OnClassicClick();

    engine::Button* BtnHome() const { return btnHome.Get(); }
    engine::Button* BtnRestart() const { return btnRestart.Get(); }
    engine::Transform* TfmShapeDaddy() const { return tfmShapeDaddy.Get(); }
    // The pictures drawn by SetBoardFail still shown.
    size_t CopyCount() const;

    // Set in the scene.
    engine::Ref<engine::GameObject> gobjCongrats;
    engine::Ref<engine::Transform> tfmBoardFail;
    engine::Ref<engine::Transform> tfmShapeDaddy;
    engine::Ref<PopupUnlockGameMode> unlockPopup;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnRestart;
    // The endless game's final score, shown in the classic modes only.
    engine::Ref<engine::GameObject> gobjScore;
    engine::Ref<engine::Text> txtScore;

private:
    void ShowButtons(bool shown);
    void OnCoverShown(int serial);
    void AfterSadMoment(int serial);
    void CleanUp();
    void LeaveForMode(PlayMode mode);

    std::vector<engine::Ref<engine::GameObject>> lstGOClear;
    float targetY_ = 0.f;
    float duration_ = kSlideSeconds;
    Callback onComplete_;
    int serial_ = 0;
};
