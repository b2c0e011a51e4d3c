/*
 * Turns game state into what the HUD displays, using free functions that keep nothing between
 * calls. CoinChangeApplied scales a gain, while BalanceAfter takes the change as given and does no
 * scaling of its own. PlanPreview does the most work: it hands out card slots to the goals in
 * order and records what it had to leave out instead of failing.
 */
#include "game/board/model/HudRules.h"

#include <climits>
#include <cmath>

#include "game/foundation/model/CoinRules.h"

namespace hud {

std::string FormatN0(long long value) {
    const bool negative = value < 0;
    // Through unsigned so that the smallest long long keeps its digits.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        // A comma follows a digit when the count of digits still to come is a multiple of three;
        // the second test keeps one off the end. In 1234567 that is after the 1 (six left) and the
        // 4 (three left).
        if ((n - i - 1) % 3 == 0 && i + 1 != n) out += ',';
    }
    return negative ? "-" + out : out;
}

int CoinChangeApplied(int change, bool noAdsOwned, float noAdsRatio) {
    if (!noAdsOwned || change <= 0) return change;
    // std::nearbyint follows the current rounding mode, which is round-half-to-even.
    const double scaled = std::nearbyint(static_cast<double>(change) * static_cast<double>(noAdsRatio));
    // Checked while the value is still a double, because casting one that does not fit an int is
    // undefined. With a ratio of 1.5, a gain of 3 gives 4.5 and rounds to 4, while 5 gives 7.5 and
    // rounds to 8.
    if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (scaled <= 0.0) return 0;  // a ratio below zero makes no gain a spend
    return static_cast<int>(scaled);
}

CoinBalance BalanceAfter(int balance, int change) {
    const CoinStep step = CoinsAfter(balance, change);
    return {step.value, step.clamped};
}

std::string LevelLabelText(const std::string& levelWord, int level) {
    return levelWord + " " + std::to_string(level);
}

int LabelLevel(PlayMode mode, int currentLevel, int journeyLevel) {
    return mode == PlayMode::Journey ? journeyLevel : currentLevel;
}

HudBoxes BoxesFor(PlayMode mode) {
    switch (mode) {
        case PlayMode::LevelMode:
        case PlayMode::Journey:
            return {true, false, false};
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            return {false, true, true};
        case PlayMode::DailyMode:
            break;
    }
    return {};
}

bool ShowsGoalPreview(PlayMode mode) {
    return mode == PlayMode::LevelMode || mode == PlayMode::DailyMode || mode == PlayMode::Journey;
}

PreviewPlan PlanPreview(const BoardDataModel& layout, bool isGem, bool isScore, int scoreCondition,
                        int itemSlots) {
    PreviewPlan plan;
    auto hasSlot = [&](int slot) { return slot >= 0 && slot < itemSlots; };
    if (layout.isCollectGem) {
        long long total = 0;
        for (const GemCondition& c : layout.lstGemCondition) total += c.value;
        if (hasSlot(0)) {
            plan.items.push_back({0, PreviewGoal::CollectTotal, -1, std::to_string(total)});
            plan.gemItemCount = 1;
        } else {
            plan.problems.push_back("no item for the collected total");
        }
    } else if (isGem) {
        bool seen[kLayoutGemColours] = {};
        for (const GemCondition& c : layout.lstGemCondition) {
            // This test must stay ahead of the seen lookup, which the colour indexes.
            if (!IsLayoutGemColour(c.gemType)) {
                plan.problems.push_back("a gem goal of colour " + std::to_string(c.gemType) +
                                        " has no picture");
                continue;
            }
            if (seen[c.gemType]) {
                plan.problems.push_back("colour " + std::to_string(c.gemType) + " is a goal twice");
                continue;
            }
            // The number of gem items filled so far is also the next free slot, so a skipped goal
            // leaves no gap on the card.
            const int slot = plan.gemItemCount;
            if (!hasSlot(slot)) {
                plan.problems.push_back("no item for the goal of colour " + std::to_string(c.gemType));
                continue;
            }
            seen[c.gemType] = true;
            plan.items.push_back({slot, PreviewGoal::Gem, c.gemType, std::to_string(c.value)});
            ++plan.gemItemCount;
        }
    }
    if (isScore) {
        // The score takes the slot after the gems: with two gem goals in slots 0 and 1 it needs
        // slot 2, so a card of two items reports a problem.
        if (hasSlot(plan.gemItemCount))
            plan.items.push_back({plan.gemItemCount, PreviewGoal::Score, -1, std::to_string(scoreCondition)});
        else
            plan.problems.push_back("no item for the score goal");
    }
    return plan;
}

}  // namespace hud
