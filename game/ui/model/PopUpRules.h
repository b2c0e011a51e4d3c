// The plain rules the popups apply when a game ends: the count gate shared by the review,
// interstitial and unlock prompts, the interstitial eligibility by play mode, the choice between
// a review and an interstitial after a win, the coins of a win, the unlocks a win opens, and the
// once-a-day check with its offer rotation.
#pragma once
#include <cstdint>
#include <string>

#include "game/board/model/WinRewards.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

// A gate every `n` on the counter `count`: passes when `count` divides by `n`. A zero or negative
// `n` never divides: 0 passes only while the counter is 0, a negative value always passes.
bool CountGate(int n, int count);

// What the interstitial rules read: the play mode and the saved progress they look at.
struct InterContext {
    PlayMode mode = PlayMode::LevelMode;
    int highestModeUnlock = 0;   // HIGHEST_MODE_UNLOCK
    int level = 1;               // the saved LEVEL
    int dailyGamePlayCount = 0;  // DAILY_GAME_PLAY_COUNT
    int levelStartInter = 3;     // remote "lv_on_inter"
};

// The eligibility used on a replay or a restart. A failed test clears one session flag: the level
// flag in the level mode, the daily flag in the daily mode.
struct InterEligibility {
    bool show = false;
    bool clearLevelFlag = false;
    bool clearDailyFlag = false;
};
InterEligibility IsShowInter(const InterContext& c);

// Whether an interstitial may follow a won (or, for its log line, a lost) game: beyond the first
// level mode no interstitial follows a level win, the classic modes use the daily count, and the
// journey never shows one.
bool IsInterAfterWin(const InterContext& c);

// Whether Next after a win leads to the home scene rather than the next game: after a daily game,
// and after the last level of a journey collection (`journeyLevel` is the collection's raised
// level), which has no next game and opens on the finished collection's map.
bool NextLeadsHome(PlayMode mode, int journeyLevel);

// The win banner of a gem goal: the colour to picture (-1: the collect-total picture, for a
// collected total or a goal of several colours) and the count of gems the goal asked for.
struct WinGemBanner {
    int gemType = -1;
    int count = 0;
    bool operator==(const WinGemBanner&) const = default;
};
WinGemBanner WinGemBannerFor(const BoardDataModel& layout);

enum class PostWinStep { None, Review, Interstitial };

// After the win's count-up: a review when its gate passes (it beats the interstitial on the same
// count), else an interstitial when allowed, its gate passes and one is loaded.
PostWinStep DecidePostWin(int gamePlayCount, int numToShowReview, int interEnd, bool interAllowed,
                          bool interAvailable);

// The coins of a win and the play modes' names live with the board, which books the win.

// The unlock popup a win may open. Daily and classic unlock once the saved level has reached
// their threshold (a skipped level or a lowered remote threshold still unlocks, once).
struct UnlockInput {
    int highestModeUnlock = 0;
    int level = 1;  // the saved LEVEL after the win
    bool unlockDaily = false;
    bool unlockClassic = false;
    int levelUnlockDaily = 5;     // remote "lv_daily"
    int levelUnlockClassic = 10;  // remote "lv_classic"
    int gamePlayCount = 0;
    int numShowJourney = 20;  // remote "show_journey"
};
struct UnlockDecision {
    bool setUnlockDaily = false;
    bool setUnlockClassic = false;
    bool showPopup = false;
    bool byGate = false;  // opened by the every-N-games gate, not by a new mode
};
UnlockDecision DecideUnlock(const UnlockInput& in);

// 00:00 UTC of the day after the one `ticks` falls on.
int64_t NextMidnightTicks(int64_t ticks);

// The offer rotation the daily check advances: daily offer, then no-ads offer, and so on.
struct OfferRotation {
    bool dailyOffer = false;  // IS_DAILY_OFFER
    bool noAds = false;       // IS_NO_ADS
    bool operator==(const OfferRotation&) const = default;
};
OfferRotation NextOfferRotation(OfferRotation before);
