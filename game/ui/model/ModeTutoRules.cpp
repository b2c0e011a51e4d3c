/*
 * Picks the goal tutorial a game start shows and steps the how-to-play popup through its pages. At
 * a start, the mode, the level and the watch record go in, a kind comes out and its mark is set in
 * the record, so a later start with the same record moves on to the level's next untaught goal.
 * The popup is a plain value: an opener builds it, the reducer answers each action with a new
 * copy, and the counter text and content index are read from that copy. An opener has to come
 * first, because the reducer hands a closed state back as it was.
 */
#include "game/ui/model/ModeTutoRules.h"

ModeTutoChoice ChooseModeTuto(PlayMode mode, const BoardDataModel& level, TutoModeWatch& watch) {
    switch (mode) {
        case PlayMode::ClassicContinue:
        case PlayMode::Journey:
            return {};
        case PlayMode::ClassicNew:
            if (watch.isTutoClassic) return {};
            watch.isTutoClassic = true;
            return {MissionType::CLASSIC, false};
        case PlayMode::LevelMode:
        case PlayMode::DailyMode:
            break;
    }
    // The mark is taken by reference so that the write lands in `watch`. Marking and choosing
    // happen together, so a kind that makes the start wait is not returned unmarked.
    auto teach = [](bool& mark, MissionType kind) {
        mark = true;
        return ModeTutoChoice{kind, true};
    };
    if (level.isCollectGem && !watch.isCollectingGem)
        return teach(watch.isCollectingGem, MissionType::GEM_COLLECTING);
    if (level.isGem) {
        const bool spawning = level.isAutoBoardSpawn || level.isAutoSpawnField;
        // A spawning gem level can teach two kinds over two starts: SPAWN_GEM first, then, with
        // that mark set, the next start falls to COLLECT_GEM.
        if (spawning && !watch.isSpawnGem) return teach(watch.isSpawnGem, MissionType::SPAWN_GEM);
        if (!watch.isCollectGem) return teach(watch.isCollectGem, MissionType::COLLECT_GEM);
    }
    if (level.isScore && !watch.isTutoPoint) return teach(watch.isTutoPoint, MissionType::POINT);
    if ((level.is2Layer || level.is3Layer) && !watch.isHiddenGem)
        return teach(watch.isHiddenGem, MissionType::HIDDEN_GEM);
    if (level.numOfBlockSpawn > 0 && !watch.isWoodSpawn)
        return teach(watch.isWoodSpawn, MissionType::WOOD_SPAWNS);
    return {};
}

bool ChooseDailyTuto(TutoModeWatch& watch) {
    if (watch.isComQuest) return false;
    watch.isComQuest = true;
    return true;
}

const char* MissionTypeName(MissionType kind) {
    switch (kind) {
        case MissionType::NONE:
            return "NONE";
        case MissionType::COLLECT_GEM:
            return "COLLECT_GEM";
        case MissionType::POINT:
            return "POINT";
        case MissionType::SPAWN_GEM:
            return "SPAWN_GEM";
        case MissionType::CLASSIC:
            return "CLASSIC";
        case MissionType::COMPLETE_QUEST:
            return "COMPLETE_QUEST";
        case MissionType::HIDDEN_GEM:
            return "HIDDEN_GEM";
        case MissionType::GEM_COLLECTING:
            return "GEM_COLLECTING";
        case MissionType::WOOD_SPAWNS:
            return "WOOD_SPAWNS";
    }
    return "NONE";
}

TutoBookState OpenTutoBook(int clipCount) {
    TutoBookState s;
    s.clipCount = clipCount < 0 ? 0 : clipCount;
    s.open = true;
    s.book = true;
    if (s.clipCount == 0) return s;  // only the coming-soon page: nothing to turn, no clip
    s.coverOpen = true;
    // With a single clip there is no page to turn to, so Next stays hidden. Back keeps its default
    // of hidden, since the book opens on page 0.
    s.nextShown = s.clipCount > 1;
    s.nextOn = s.nextShown;
    return s;
}

TutoBookState OpenTutoKind(int clipCount, int kind) {
    TutoBookState s;
    s.clipCount = clipCount < 0 ? 0 : clipCount;
    // A kind without a clip falls back to page 0. `book` stays false, which is what makes the
    // reducer refuse Next and Back here and accept only Close.
    s.page = CheckedTutoIndex(kind, static_cast<std::size_t>(s.clipCount));
    s.open = true;
    s.coverOpen = s.clipCount > 0;
    return s;
}

TutoBookState ReduceTutoBook(const TutoBookState& state, TutoBookAction action) {
    if (!state.open) return state;
    TutoBookState s = state;
    switch (action) {
        case TutoBookAction::Next:
            // The book ends on its last clip: there is no page past it.
            if (!s.book || !s.nextShown || s.page + 1 >= s.clipCount) return state;
            ++s.page;
            s.backShown = true;
            s.backOn = true;
            // Tested after the page moved: with 3 clips, Next from page 1 lands on page 2, 3 < 3
            // fails and the button disappears.
            s.nextShown = s.nextOn = s.page + 1 < s.clipCount;
            s.coverOpen = true;
            return s;
        case TutoBookAction::Back:
            if (!s.book || !s.backShown || s.page <= 0) return state;
            --s.page;
            s.backShown = s.page > 0;
            // A page reached by going back has another one after it, so Next needs no test here.
            s.nextShown = true;
            s.nextOn = s.backOn = true;
            s.coverOpen = true;
            return s;
        case TutoBookAction::Close:
            // Page, clip count and `book` are kept, so the counter and the content index still
            // answer for the last page after closing.
            s.open = false;
            s.coverOpen = false;
            s.nextShown = s.backShown = false;
            s.nextOn = s.backOn = false;
            return s;
    }
    return state;
}

std::string TutoCounterText(const TutoBookState& state) {
    // A popup of one goal kind has no pages to count.
    if (!state.book) return "";
    return std::to_string(state.page + 1) + "/" + std::to_string(state.clipCount > 0 ? state.clipCount : 1);
}

int TutoContentIndex(const TutoBookState& state) {
    // A book without clips shows only its coming-soon words.
    if (state.book && state.page >= state.clipCount) return -1;
    return state.page;
}

int CheckedTutoIndex(int index, std::size_t count) {
    // A count of 0 also answers 0, so a caller must know its list is not empty before indexing
    // with the result.
    if (index < 0 || static_cast<std::size_t>(index) >= count) return 0;
    return index;
}
