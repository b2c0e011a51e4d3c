/*
 * Answers the popups' questions at the end of a game from plain values, without reading or storing
 * anything itself. The count gate is the shared piece: the step after a win and the unlock popup
 * both test the number of games played with it. Results carry flags to set or clear, and the
 * caller has to save them, or the same unlock is decided again after the next win.
 */
#include "game/ui/model/PopUpRules.h"

#include <limits>

#include "game/modes/model/ModeRules.h"

bool CountGate(int n, int count) {
    // Zero is handled before the remainder below, since dividing by zero is undefined.
    if (n == 0) return count == 0;
    if (n < 0) return true;
    // A counter of 0 passes too. With n = 20 the gate opens at 0, 20, 40 and so on.
    return count % n == 0;
}

InterEligibility IsShowInter(const InterContext& c) {
    InterEligibility r;
    switch (c.mode) {
        case PlayMode::LevelMode:
            // The level counts only in the first level mode: with a start level of 3, level 2
            // fails there but passes once highestModeUnlock is 1.
            r.show = c.highestModeUnlock != 0 || c.level >= c.levelStartInter;
            r.clearLevelFlag = !r.show;
            break;
        case PlayMode::DailyMode:
            r.show = c.dailyGamePlayCount >= c.levelStartInter;
            r.clearDailyFlag = !r.show;
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            r.show = true;
            break;
        case PlayMode::Journey:
            r.show = false;
            break;
    }
    return r;
}

bool IsInterAfterWin(const InterContext& c) {
    switch (c.mode) {
        case PlayMode::LevelMode:
            return c.highestModeUnlock == 0 && c.level >= c.levelStartInter;
        case PlayMode::Journey:
            return false;
        default:
            return c.dailyGamePlayCount >= c.levelStartInter;
    }
}

PostWinStep DecidePostWin(int gamePlayCount, int numToShowReview, int interEnd, bool interAllowed,
                          bool interAvailable) {
    // With a review every 10 games and an interstitial every 5, game 5 may give an interstitial,
    // while game 10 gives the review.
    if (CountGate(numToShowReview, gamePlayCount)) return PostWinStep::Review;
    if (interAllowed && CountGate(interEnd, gamePlayCount) && interAvailable)
        return PostWinStep::Interstitial;
    return PostWinStep::None;
}

UnlockDecision DecideUnlock(const UnlockInput& in) {
    UnlockDecision d;
    if (in.highestModeUnlock == 0) {
        // `level - 1` is the level just passed, so a threshold of 5 is met at saved level 6. The
        // early return opens one mode per win: if both are due, daily goes first and classic waits
        // for the next call.
        if (in.level - 1 >= in.levelUnlockDaily && !in.unlockDaily) {
            d.setUnlockDaily = true;
            d.showPopup = true;
            return d;
        }
        if (in.level - 1 >= in.levelUnlockClassic && !in.unlockClassic) {
            d.setUnlockClassic = true;
            d.showPopup = true;
            return d;
        }
    }
    if (CountGate(in.numShowJourney, in.gamePlayCount)) {
        d.showPopup = true;
        d.byGate = true;
    }
    return d;
}

int64_t NextMidnightTicks(int64_t ticks) {
    constexpr int64_t kDay = int64_t{864'000'000'000};  // 100 ns ticks in a day
    if (ticks < 0) ticks = 0;
    // A tick exactly on midnight belongs to the day it starts, so the result is later than the
    // input by up to a whole day.
    return (ticks / kDay + 1) * kDay;
}

OfferRotation NextOfferRotation(OfferRotation before) {
    if (before.dailyOffer && before.noAds) return before;
    if (before.dailyOffer) return {false, true};
    return {true, false};
}

bool NextLeadsHome(PlayMode mode, int journeyLevel) {
    if (mode == PlayMode::DailyMode) return true;
    return mode == PlayMode::Journey && mode_rules::JourneyFinished(journeyLevel);
}

WinGemBanner WinGemBannerFor(const BoardDataModel& layout) {
    WinGemBanner banner;
    // The test for an empty list also guards the front() call after the loop, which would be
    // undefined without a condition.
    bool oneColour = !layout.isCollectGem && !layout.lstGemCondition.empty();
    for (const GemCondition& c : layout.lstGemCondition) {
        // Conditions of zero or less add nothing to the count, yet their colour still takes part
        // in the comparison below. 5 and 7 of one colour give that colour with 12; of two colours,
        // -1 with 12.
        if (c.value > 0) banner.count += c.value;
        if (c.gemType != layout.lstGemCondition.front().gemType) oneColour = false;
    }
    if (oneColour) banner.gemType = static_cast<int>(layout.lstGemCondition.front().gemType);
    return banner;
}
