// Plain rules of the mode page and the journey map: how a mode item looks, where a progress
// bar's marker travels and how its segments fill for a level, the scroll positions, and which
// nodes of a journey map are drawn, grow or carry the next-level mark.
#pragma once
#include <vector>

namespace mode_rules {

// The bar's segments: 0 runs up over levels 1 to 20, 1 runs sideways (towards -X) over 21 to
// 80, 2 runs up over 81 to 100.
constexpr int kSegments = 3;
// Divides every duration of a progress run.
constexpr float kSpeed = 6.f;
constexpr int kLevelsPerMode = 100;
constexpr int kJourneyLevels = 46;
// Seconds before the last won journey level grows, and before a finished collection's picture.
constexpr float kJourneyFillDelay = 1.5f;
constexpr float kJourneyNodeSeconds = 0.5f;
constexpr float kJourneyLineSeconds = 0.4f;
constexpr float kCompletePopupDelay = 2.f;

enum class ModeItemState { Closed, Open, Highlighted };
// A mode is open up to the highest unlocked one; the chosen open mode is highlighted.
ModeItemState StateOf(int idMode, int highestUnlock, int curMode);

// What a mode item's bar shows at once when the page loads.
enum class BarShow { Empty, Full, Animated };
BarShow BarFor(int idMode, int highestUnlock);

struct BarGeometry {
    float seg0Height = 0.f;
    float seg1Width = 0.f;
    float seg2Height = 0.f;
};

// A point on the bar, local to one segment.
struct BarPoint {
    int segment = 0;
    float x = 0.f;
    float y = 0.f;
    bool operator==(const BarPoint&) const = default;
};

// The marker's start: the bottom of segment 0.
BarPoint MarkerStart(const BarGeometry& g);

// One leg of the marker: it is put at `from` (its segment becomes its parent) and moves to `to`.
struct MarkerLeg {
    BarPoint from;
    BarPoint to;
    float seconds = 0.f;
};

// One segment's fill run; `defaultEase` is the tween library's own ease, otherwise linear.
struct FillLeg {
    int segment = 0;
    float to = 0.f;
    float seconds = 0.f;
    bool defaultEase = false;
};

// A progress run to level L, from an empty bar. The marker's legs run one after the other, and
// so do the fills, the two chains side by side. Every waypoint is absolute, so a run that
// restarts from an empty bar always lands on the same place.
struct ProgressPlan {
    std::vector<MarkerLeg> marker;
    std::vector<FillLeg> fills;
    // Where the marker and the fills stand when both chains are over.
    BarPoint end;
    float endFill[kSegments] = {0.f, 0.f, 0.f};
};
ProgressPlan PlanProgress(int level, const BarGeometry& g);

// The mode list's vertical scroll for the chosen mode (0 bottom, 1 top).
float ModeScroll(int curMode, int modeCount);

// The journey map's vertical scroll for the collection's next level: the map starts at its
// bottom and climbs with the player.
float JourneyScroll(int journeyLevel);

// The stored level of a collection, as the map reads it: 1 to 46 for the next level to play,
// 47 once every level is won; anything else is brought into that range.
int ClampJourneyLevel(int stored);
inline bool JourneyFinished(int stored) {
    return ClampJourneyLevel(stored) > kJourneyLevels;
}

// One level node of a journey item.
struct JourneyNode {
    bool filled = false;  // drawn as won (at once, or after the delay when `grows`)
    bool grows = false;   // the last won level: its node and line grow after the delay
    bool marked = false;  // the next level to play
    bool operator==(const JourneyNode&) const = default;
};
struct JourneyItemLook {
    JourneyNode first;
    JourneyNode second;
    bool operator==(const JourneyItemLook&) const = default;
};
// The item holding levels `first` and `first + 1` of a collection whose stored level is
// `stored`. A finished collection is drawn whole at once with no mark.
JourneyItemLook JourneyItemFor(int first, int stored);

// The state of one item of a level mode's map of 100 levels.
enum class LevelState { Completed, Current, Locked };
LevelState LevelStateOf(int level, int curMode, int highestUnlock, int storedLevel);

// The level map's vertical scroll for the stored level: the top for the first ten levels, the
// bottom from level 90, in between 1 - L / 100.
float LevelMapScroll(int storedLevel);
// The vertical scroll (1 top, 0 bottom) that centres an item whose centre lies `itemFromTop` below
// the top of content `contentHeight` tall in a view `viewHeight` tall; the ends stay in reach.
float ScrollToCentre(float itemFromTop, float contentHeight, float viewHeight);

// Where level n (1 to 100) stands on the level map: rows of four from the top, every other row
// running right to left so that the path snakes down.
struct LevelCell {
    int row = 0;
    int column = 0;
    bool reversed = false;   // the row runs right to left
    bool lastInRow = false;  // the path turns down after this level
    bool operator==(const LevelCell&) const = default;
};
constexpr int kLevelColumns = 4;
LevelCell LevelCellOf(int level);

}  // namespace mode_rules
