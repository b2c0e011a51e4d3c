// The rules behind the game screen's HUD: how a coin change reaches the balance, how numbers and
// the level label read, which boxes each mode shows, and what the start-of-level goal preview
// puts on its card. Plain rules; the HUD components only show what these answer.
#pragma once
#include <string>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

namespace hud {

// "n0": thousands separators, no decimals.
std::string FormatN0(long long value);

// A coin change as it reaches the balance: a gain is multiplied by `noAdsRatio` when the no-ads
// pack is owned (halves to even); a spend is never multiplied.
int CoinChangeApplied(int change, bool noAdsOwned, float noAdsRatio);

// The balance after a change: it saturates at the int range and never goes below zero.
struct CoinBalance {
    int value = 0;
    bool clamped = false;  // the change would have left the range
};
CoinBalance BalanceAfter(int balance, int change);

// "{0} {1}": the localised word for a level and the level's number.
std::string LevelLabelText(const std::string& levelWord, int level);
// The number the level label shows: the journey level in a journey game, else the current level.
int LabelLevel(PlayMode mode, int currentLevel, int journeyLevel);

// The HUD boxes each mode shows.
struct HudBoxes {
    bool levelBox = false;         // the numbered levels
    bool scoreBox = false;         // the endless game's score and best score
    bool classicProgress = false;  // the endless game's experience bar
    bool operator==(const HudBoxes&) const = default;
};
HudBoxes BoxesFor(PlayMode mode);

// The modes whose start shows the goal preview before the first tray.
bool ShowsGoalPreview(PlayMode mode);

// The goal preview's timeline, in seconds.
struct PreviewTiming {
    static constexpr float kFadeIn = 1.f;  // black panel to 0.7
    static constexpr float kPanelAlpha = 0.7f;
    static constexpr float kCardIn = 0.5f;   // the card moves to the middle
    static constexpr float kSettle = 0.7f;   // unscaled pause once it is there
    static constexpr float kCardOut = 0.5f;  // the card leaves downwards
    static constexpr float kCardOutY = -1500.f;
    static constexpr float kFadeOut = 1.f;  // black panel back to 0
    static constexpr float kFlight = 0.7f;  // one goal item to its panel
    static constexpr float kFlightScale = 0.3f;
    static constexpr float kFlightScaleTime = 0.8f;
    static constexpr float kAfterLanding = 1.f;  // the item stays, then hides
    // With no goal at all: fade in, card in, settle, card out, fade out.
    static constexpr float kEmptyTotal = kFadeIn + kCardIn + kSettle + kCardOut + kFadeOut;
};

// One item of the preview card.
enum class PreviewGoal { CollectTotal, Gem, Score };
struct PreviewItem {
    int slot = 0;  // index into the card's items
    PreviewGoal goal = PreviewGoal::Gem;
    int gemType = -1;  // Gem: the colour, which picks its picture and its target panel
    std::string text;  // the count or the score target
    bool operator==(const PreviewItem&) const = default;
};

// What the preview card shows and flies. `isGem`, `isScore` and `scoreCondition` are the level's
// goal flags; `itemSlots` how many items the card holds. Items that cannot be shown (no free slot,
// a colour outside the gem list, a colour given twice) are left out and named in `problems`, so
// the card shows what it can.
struct PreviewPlan {
    std::vector<PreviewItem> items;  // gems first, then the score
    int gemItemCount = 0;            // the items filled for gems (the collect-total counts one)
    std::vector<std::string> problems;
};
PreviewPlan PlanPreview(const BoardDataModel& layout, bool isGem, bool isScore, int scoreCondition,
                        int itemSlots);

}  // namespace hud
