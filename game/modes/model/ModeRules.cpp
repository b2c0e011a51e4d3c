/*
 * Turns stored progress numbers into what the mode page, level map and journey map show. The
 * functions keep no state and read only their arguments and the header's constants, so they can be
 * called in any order. Scroll results stay within 0 to 1.
 */
#include "game/modes/model/ModeRules.h"

#include <algorithm>

namespace mode_rules {

// The closed test comes first, so a chosen mode above the highest unlocked one is Closed, not
// Highlighted.
ModeItemState StateOf(int idMode, int highestUnlock, int curMode) {
    if (idMode > highestUnlock) return ModeItemState::Closed;
    return idMode == curMode ? ModeItemState::Highlighted : ModeItemState::Open;
}

BarShow BarFor(int idMode, int highestUnlock) {
    if (idMode > highestUnlock) return BarShow::Empty;
    return idMode == highestUnlock ? BarShow::Animated : BarShow::Full;
}

BarPoint MarkerStart(const BarGeometry& g) {
    return {0, 0.f, -0.5f * g.seg0Height};
}

ProgressPlan PlanProgress(int level, const BarGeometry& g) {
    ProgressPlan plan;
    const BarPoint start = MarkerStart(g);
    plan.end = start;
    // Level 100 still gets the full run; from 101 on, both chains stay empty and the end stays at
    // the start.
    if (level > kLevelsPerMode) return plan;  // only the marker shows
    const int L = std::max(level, 0);
    const BarPoint top0{0, 0.f, start.y + g.seg0Height};
    const BarPoint right1{1, 0.5f * g.seg1Width, 0.f};
    if (L <= 20) {
        // Level 10 gives v = 0.5: the marker climbs half of segment 0 in 0.5 / 6, about 0.08
        // seconds.
        const float v = static_cast<float>(L) * 0.05f;
        const BarPoint to{0, 0.f, start.y + g.seg0Height / 20.f * static_cast<float>(L)};
        plan.marker.push_back({start, to, v / kSpeed});
        plan.fills.push_back({0, v, v / kSpeed, false});
        plan.end = to;
        plan.endFill[0] = v;
        return plan;
    }
    plan.marker.push_back({start, top0, 1.f / kSpeed});
    if (L <= 80) {
        // Level 50 gives v = 0.5, which puts the marker at x = 0, the middle of segment 1. Its leg
        // there takes 0.5 / 3 = 0.17 seconds, the fill 1.5 / 6 = 0.25.
        const float v = static_cast<float>(L - 20) / 60.f;
        const BarPoint to{1, right1.x - g.seg1Width / 60.f * static_cast<float>(L - 20), 0.f};
        plan.marker.push_back({right1, to, v / (kSpeed * 0.5f)});
        plan.fills.push_back({0, 1.f, 1.f / kSpeed, true});
        plan.fills.push_back({1, v, v * 3.f / kSpeed, true});
        plan.end = to;
        plan.endFill[0] = 1.f;
        plan.endFill[1] = v;
        return plan;
    }
    // Level 90 gives v = 0.5 and ends at y = 0 on segment 2, after segments 0 and 1 have been run
    // in full.
    const float v = static_cast<float>(L - 80) * 0.05f;
    const BarPoint left1{1, right1.x - g.seg1Width, 0.f};
    const BarPoint bottom2{2, 0.f, -0.5f * g.seg2Height};
    const BarPoint to{2, 0.f, bottom2.y + g.seg2Height / 20.f * static_cast<float>(L - 80)};
    plan.marker.push_back({right1, left1, 1.f / (kSpeed / 3.f)});
    plan.marker.push_back({bottom2, to, v / (kSpeed * 0.5f)});
    plan.fills.push_back({0, 1.f, 1.f / kSpeed, false});
    plan.fills.push_back({1, 1.f, 3.f / kSpeed, false});
    plan.fills.push_back({2, v, v / kSpeed, false});
    plan.end = to;
    plan.endFill[0] = plan.endFill[1] = 1.f;
    plan.endFill[2] = v;
    return plan;
}

float ModeScroll(int curMode, int modeCount) {
    // Guards the division below.
    if (modeCount <= 0) return 0.f;
    return std::clamp(static_cast<float>(curMode) / static_cast<float>(modeCount), 0.f, 1.f);
}

float JourneyScroll(int journeyLevel) {
    const int j = ClampJourneyLevel(journeyLevel);
    if (j <= 2) return 0.f;
    // Level 3 gives 3 / 46 - 0.01, about 0.055; a finished collection gives 47 / 46 - 0.01, which
    // the clamp brings down to 1.
    return std::clamp(static_cast<float>(j) / static_cast<float>(kJourneyLevels) - 0.01f, 0.f, 1.f);
}

int ClampJourneyLevel(int stored) {
    return std::clamp(stored, 1, kJourneyLevels + 1);
}

JourneyItemLook JourneyItemFor(int first, int stored) {
    const int j = ClampJourneyLevel(stored);
    const bool finished = j > kJourneyLevels;
    // With a stored level of 5, node 4 is filled and grows, node 5 is marked and node 6 is plain.
    // With 47 each node is filled, and none grows or is marked.
    auto node = [&](int level) {
        JourneyNode n;
        n.filled = level < j;
        n.grows = !finished && level == j - 1;
        n.marked = !finished && level == j;
        return n;
    };
    return {node(first), node(first + 1)};
}

LevelState LevelStateOf(int level, int curMode, int highestUnlock, int storedLevel) {
    // Modes below the highest unlocked one are complete whatever level is stored.
    if (curMode < highestUnlock) return LevelState::Completed;
    if (curMode == highestUnlock && storedLevel >= kLevelsPerMode) return LevelState::Completed;
    if (level < storedLevel) return LevelState::Completed;
    return level == storedLevel ? LevelState::Current : LevelState::Locked;
}

float LevelMapScroll(int storedLevel) {
    if (storedLevel <= 10) return 1.f;
    if (storedLevel >= 90) return 0.f;
    return 1.f - static_cast<float>(storedLevel) / static_cast<float>(kLevelsPerMode);
}

float ScrollToCentre(float itemFromTop, float contentHeight, float viewHeight) {
    const float travel = contentHeight - viewHeight;
    if (travel <= 0.f) return 1.f;
    // For content 1000 and view 400, an item at 500 gives offset 300 of travel 600, so 0.5; an
    // item at 100 clamps to offset 0 and returns 1.
    const float offset = std::clamp(itemFromTop - viewHeight * 0.5f, 0.f, travel);
    return 1.f - offset / travel;
}

LevelCell LevelCellOf(int level) {
    // Level 6 gives i = 5: row 1, step 1, reversed, so column 2.
    const int i = std::clamp(level, 1, kLevelsPerMode) - 1;
    LevelCell cell;
    cell.row = i / kLevelColumns;
    const int step = i % kLevelColumns;
    cell.reversed = cell.row % 2 == 1;
    cell.column = cell.reversed ? kLevelColumns - 1 - step : step;
    // Uses the step, not the column: level 8 turns down at column 0. Level 100 ends the path, so
    // it has no turn.
    cell.lastInRow = step == kLevelColumns - 1 && level < kLevelsPerMode;
    return cell;
}

}  // namespace mode_rules
