// The daily challenge's screen: the month calendar, the shown month's progress towards its gem
// (a bar, the win count over the target) and the month's gem, and the way into the chosen day's
// game (or the mark that it is already won).
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ui/ScreenBase.h"

class ModeTutoController;
class RealTimeCalendar;

class DailyScreen : public ScreenBase {
public:
    // The gem earned by the last game shows this long after the screen opens (real time).
    static constexpr float kGemRevealSeconds = 2.f;
    static constexpr float kGemPopSeconds = 0.4f;

    // The full-screen picture of a gem just earned: the backdrop darkens to this alpha, the gem
    // stays this long (real time), then the backdrop fades out.
    static constexpr float kGetGemAlpha = 0.9f;
    static constexpr float kGetGemFadeInSeconds = 1.f;
    static constexpr float kGetGemHoldSeconds = 4.f;
    static constexpr float kGetGemFadeOutSeconds = 0.5f;

    DailyScreen() { screen = ScreenId::DailyScreen; }
    void Inject(engine::DiContainer& container) override;
    // Refreshes the calendar and the month's progress, shows as every screen does, offers the
    // daily quests page once, then the picture of a gem the last game earned.
    void ShowScreen(std::function<void()> onComplete = {}) override;
    void LoadUI() override;
    // The bar, the handle and the count of month `monthIndex`'s wins.
    void UpdateProgressBar(int monthIndex);
    // The month's gem: shown once the month's wins reach the target, its cover otherwise; the gem
    // just earned appears after a moment.
    void ShowGem(int monthIndex);
    // The play button for a day that can be played, the solved mark otherwise.
    void EnableBtnPlay(bool playable);
    // When the win that just ended reached the month's target: the month's gem over the whole
    // screen for a few seconds. Shown once per such win.
    void ShowAnimGetGem();
    // The developer button (shown only while the debug log is on): books the chosen day as won,
    // as a won daily game does, and shows the screen again.
    void OnCheatWinDaiLyClick();

    // Set in the scene.
    engine::Ref<RealTimeCalendar> calendar;
    engine::Ref<engine::Image> imgFill;
    engine::Ref<engine::Transform> tfmHandle;
    engine::Ref<engine::Text> txtTotalWin;
    engine::Ref<engine::Text> txtMaxWin;
    engine::Ref<engine::GameObject> gobjPlay;
    engine::Ref<engine::GameObject> gobjSolved;
    engine::Ref<engine::Image> imgGem;
    engine::Ref<engine::Image> imgBlockGem;
    float handleHalfRange = 350.f;  // the handle runs from -this (no win) to +this (target reached)
    std::vector<std::string> lstSprGemCoverUnlock;  // by month index: the box once the gem is earned
    std::vector<std::string> lstSprGemCoverLock;    // by month index: the box before
    std::vector<std::string> lstSprGem;             // by month index
    // The gem-earned picture: the darkened backdrop, and above it the box and the gem.
    engine::Ref<engine::Image> imgGetGem;
    engine::Ref<engine::GameObject> gobjAnimGetGem;
    engine::Ref<engine::Image> imgBlockGetGemAnim;
    engine::Ref<engine::Image> imgGetGemAnim;

private:
    void ShowAnimGetGem(int monthIndex);
    void HideGetGem(int serial);

    engine::Ref<ModeTutoController> modeTuto_;
    int gemSerial_ = 0;     // a later ShowGem cancels a pending reveal
    int getGemSerial_ = 0;  // a later picture cancels the end of an earlier one
};
