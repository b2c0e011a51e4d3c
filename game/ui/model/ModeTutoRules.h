// The rules of the goal tutorials: which goal kind a game start teaches (each kind once per
// install, marked in the watch record), and the how-to-play book's pages as a reducer over
// Open / Next / Back / Close, so the popup's routines only animate what these decide.
#pragma once
#include <cstddef>
#include <string>

#include "game/board/model/MissionProgress.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/SavedRecords.h"

// What a game start shows: the kind (NONE for no popup) and whether the start-up waits for the
// popup to close. The classic tutorial never holds the game back.
struct ModeTutoChoice {
    MissionType kind = MissionType::NONE;
    bool waits = false;
    bool operator==(const ModeTutoChoice&) const = default;
};

// Chooses the kind a game start teaches and sets its mark in `watch` (the caller stores it before
// the popup opens). At most one kind per start, the first rule that applies.
ModeTutoChoice ChooseModeTuto(PlayMode mode, const BoardDataModel& level, TutoModeWatch& watch);

// The daily screen's once-only quest page: true (and the mark set) the first time.
bool ChooseDailyTuto(TutoModeWatch& watch);

const char* MissionTypeName(MissionType kind);

// The popup's pages. In the book, `page` runs over the clips, 0..clipCount-1 (a book without clips
// has only its coming-soon page 0); a popup of one kind shows `page` alone, with no counter.
struct TutoBookState {
    int clipCount = 0;
    int page = 0;
    bool open = false;
    bool book = false;
    bool coverOpen = false;  // the clip is uncovered
    bool nextShown = false;
    bool backShown = false;
    bool nextOn = false;  // interactable
    bool backOn = false;
    bool operator==(const TutoBookState&) const = default;
};

enum class TutoBookAction { Next, Back, Close };

// The book opened on its first page.
TutoBookState OpenTutoBook(int clipCount);
// A popup of one kind (its clip index).
TutoBookState OpenTutoKind(int clipCount, int kind);
// The state after a page routine or the close routine has run. An action the state does not allow
// (Next on the last page, Back on the first, anything on a closed popup) changes nothing.
TutoBookState ReduceTutoBook(const TutoBookState& state, TutoBookAction action);

// The page counter: "{page+1}/{clipCount}" in the book ("1/1" without clips), empty for one kind.
std::string TutoCounterText(const TutoBookState& state);
// The texts shown: -1 on the coming-soon page of a book without clips, otherwise the page.
int TutoContentIndex(const TutoBookState& state);
// An index into a list of `count` entries, or 0 when it is out of range (the first page's content).
int CheckedTutoIndex(int index, std::size_t count);
