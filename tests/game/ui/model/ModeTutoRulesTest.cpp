// The goal tutorials' rules as tables: which kind each game start teaches, in what order, in which
// modes, and the how-to-play book's pages under Next / Back / Close.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/model/ModeTutoRules.h"

namespace {

// Only these two flags are set; everything else keeps the model's defaults. A case that needs
// another rule turns on its flag in the returned copy, so the difference between two cases comes
// down to the flags written beside them.
BoardDataModel GemLevel(bool autoSpawn) {
    BoardDataModel l;
    l.isGem = true;
    l.isAutoBoardSpawn = autoSpawn;
    return l;
}

// The kinds successive starts of the same level teach on one install.
std::vector<MissionType> Starts(PlayMode mode, const BoardDataModel& level, int count) {
    // One watch lives through the whole loop. Each start marks in it the kind it taught, and the
    // next start reads those marks; a new watch inside the loop would teach the same first kind
    // every time.
    TutoModeWatch watch;
    std::vector<MissionType> kinds;
    for (int i = 0; i < count; ++i) kinds.push_back(ChooseModeTuto(mode, level, watch).kind);
    return kinds;
}

TEST(ChooseModeTuto, EachLevelKindIsTaughtOnceInItsOrderOverSuccessiveStarts) {
    using M = MissionType;
    // Board spawning is off here, so the SPAWN_GEM expected from this level can come only from
    // isAutoSpawnField. The plain gems case, with neither spawn flag, goes straight to
    // COLLECT_GEM.
    BoardDataModel fieldSpawn = GemLevel(false);
    fieldSpawn.isAutoSpawnField = true;
    // isGem stays on beside isCollectGem, so two kinds compete: GEM_COLLECTING takes the first
    // start and COLLECT_GEM waits for the second.
    BoardDataModel gemHunt = GemLevel(false);
    gemHunt.isCollectGem = true;
    // No gem flag, so no gem kind may appear. The hidden gem kind comes from is3Layer here and
    // from is2Layer in the level below, which covers both layer flags.
    BoardDataModel scoreHidden;
    scoreHidden.isScore = true;
    scoreHidden.is3Layer = true;
    // Every rule applies at once, so this level fixes the full priority order: six starts teach
    // six different kinds and the seventh has nothing left.
    BoardDataModel everything = GemLevel(true);
    everything.isCollectGem = everything.isScore = everything.is2Layer = true;
    everything.numOfBlockSpawn = 2;
    // One spawned block is enough for WOOD_SPAWNS; the level above reaches the same kind with two.
    BoardDataModel wood;
    wood.numOfBlockSpawn = 1;
    struct Case {
        const char* name;
        PlayMode mode;
        BoardDataModel level;
        std::vector<MissionType> want;
    } cases[] = {
        {"gems with board spawning",
         PlayMode::LevelMode,
         GemLevel(true),
         {M::SPAWN_GEM, M::COLLECT_GEM, M::NONE}},
        {"gems with field spawning",
         PlayMode::DailyMode,
         fieldSpawn,
         {M::SPAWN_GEM, M::COLLECT_GEM, M::NONE}},
        {"plain gems", PlayMode::LevelMode, GemLevel(false), {M::COLLECT_GEM, M::NONE, M::NONE}},
        {"collect beats gems", PlayMode::LevelMode, gemHunt, {M::GEM_COLLECTING, M::COLLECT_GEM, M::NONE}},
        {"score with hidden gems", PlayMode::LevelMode, scoreHidden, {M::POINT, M::HIDDEN_GEM, M::NONE}},
        {"wood", PlayMode::DailyMode, wood, {M::WOOD_SPAWNS, M::NONE, M::NONE}},
        {"every kind",
         PlayMode::LevelMode,
         everything,
         {M::GEM_COLLECTING, M::SPAWN_GEM, M::COLLECT_GEM, M::POINT, M::HIDDEN_GEM, M::WOOD_SPAWNS, M::NONE}},
        {"classic continue never", PlayMode::ClassicContinue, everything, {M::NONE, M::NONE}},
        {"journey never", PlayMode::Journey, everything, {M::NONE, M::NONE}},
        {"new classic once", PlayMode::ClassicNew, everything, {M::CLASSIC, M::NONE}},
    };
    // The length of the wanted list is also the number of starts played. The NONE closing each
    // list is therefore a real extra start, and it proves that the kinds run out instead of
    // beginning again.
    for (const Case& c : cases)
        EXPECT_EQ(Starts(c.mode, c.level, static_cast<int>(c.want.size())), c.want) << c.name;
}

TEST(ChooseModeTuto, MarksBeforeShowingAndOnlyTheClassicPageLetsTheGameGoOn) {
    TutoModeWatch watch;
    // The level is all defaults, yet CLASSIC comes back, so the mode alone decides here. The
    // second member is false for this page and true for SPAWN_GEM below.
    EXPECT_EQ(ChooseModeTuto(PlayMode::ClassicNew, {}, watch), (ModeTutoChoice{MissionType::CLASSIC, false}));
    EXPECT_TRUE(watch.isTutoClassic);
    EXPECT_EQ(ChooseModeTuto(PlayMode::LevelMode, GemLevel(true), watch),
              (ModeTutoChoice{MissionType::SPAWN_GEM, true}));
    // Built from a fresh watch and compared whole, so a mark set by mistake for some other kind
    // fails the test as surely as a missing one.
    TutoModeWatch want;
    want.isTutoClassic = want.isSpawnGem = true;
    EXPECT_EQ(watch, want);
    // Nothing to teach: no popup, nothing marked.
    EXPECT_EQ(ChooseModeTuto(PlayMode::LevelMode, {}, watch), ModeTutoChoice{});
    // This comparison has to stay ahead of the daily quests calls: they set isComQuest, which the
    // wanted watch does not have.
    EXPECT_EQ(watch, want);
    // The daily quests page, once.
    EXPECT_TRUE(ChooseDailyTuto(watch));
    EXPECT_FALSE(ChooseDailyTuto(watch));
    EXPECT_TRUE(watch.isComQuest);
}

// What the book shows after a run of actions, from its opening with 8 clips.
struct Shown {
    std::string counter;
    int content;
    // Shown and on are separate for each button. Back on the first page is hidden in both cases,
    // but its on flag is false at the opening and true after Next then Back.
    bool next, back, nextOn, backOn, cover, open;
    bool operator==(const Shown&) const = default;
};
// The values are matched to Shown by position. Most of them are bools, so two swapped entries
// would still compile and only make the tables below wrong.
Shown Show(const TutoBookState& s) {
    return {TutoCounterText(s), TutoContentIndex(s), s.nextShown, s.backShown, s.nextOn,
            s.backOn,           s.coverOpen,         s.open};
}
// Used by gtest to print a failed comparison. Each button prints as two digits, shown then on: a
// book just opened with 8 clips reads "1/8 content 0 next 11 back 00 cover 1 open 1".
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << s.counter << " content " << s.content << " next " << s.next << s.nextOn << " back " << s.back
             << s.backOn << " cover " << s.cover << " open " << s.open;
}

TEST(TutoBook, PagesUnderNextBackAndClose) {
    using A = TutoBookAction;
    const A N = A::Next, B = A::Back, C = A::Close;
    struct Case {
        const char* name;
        std::vector<A> actions;
        Shown want;
    } cases[] = {
        {"opened", {}, {"1/8", 0, true, false, true, false, true, true}},
        {"second page shows back", {N}, {"2/8", 1, true, true, true, true, true, true}},
        {"back to the first hides back", {N, B}, {"1/8", 0, true, false, true, true, true, true}},
        {"back on the first does nothing", {B}, {"1/8", 0, true, false, true, false, true, true}},
        // The book ends on its last clip: no coming-soon page after it.
        {"last clip", {N, N, N, N, N, N, N}, {"8/8", 7, false, true, false, true, true, true}},
        {"next past the end does nothing",
         {N, N, N, N, N, N, N, N},
         {"8/8", 7, false, true, false, true, true, true}},
        {"back from the last clip", {N, N, N, N, N, N, N, B}, {"7/8", 6, true, true, true, true, true, true}},
        {"closed on a clip", {N, N, C}, {"3/8", 2, false, false, false, false, false, false}},
        {"closed on the last clip",
         {N, N, N, N, N, N, N, C},
         {"8/8", 7, false, false, false, false, false, false}},
        {"nothing turns once closed", {C, N, B}, {"1/8", 0, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Every case opens its own book, so no actions carry over. With 8 clips, seven Next reach
        // "8/8" with content 7, and an eighth leaves the state there.
        TutoBookState s = OpenTutoBook(8);
        for (A a : c.actions) s = ReduceTutoBook(s, a);
        EXPECT_EQ(Show(s), c.want) << c.name;
    }
}

TEST(TutoBook, OneKindPopupsAndCheckedIndexes) {
    // A popup of one kind: no counter, no buttons, its clip uncovered; Next and Back do nothing.
    TutoBookState kind = OpenTutoKind(8, static_cast<int>(MissionType::WOOD_SPAWNS));
    EXPECT_EQ(Show(kind), (Shown{"", 7, false, false, false, false, true, true}));
    // The whole state is compared, not only the page, so an ignored action may not alter any
    // button or cover flag either.
    EXPECT_EQ(ReduceTutoBook(kind, TutoBookAction::Next), kind);
    EXPECT_EQ(ReduceTutoBook(kind, TutoBookAction::Back), kind);
    EXPECT_FALSE(ReduceTutoBook(kind, TutoBookAction::Close).coverOpen);
    // A kind without a clip shows the first page's content.
    EXPECT_EQ(OpenTutoKind(3, 7).page, 0);
    // A book without clips is only the coming-soon page; a book of one clip has nothing to turn.
    EXPECT_EQ(Show(OpenTutoBook(0)), (Shown{"1/1", -1, false, false, false, false, false, true}));
    // The counter reads "1/1" with no clips and with one, so it cannot tell them apart; the
    // content can, being -1 without clips and 0 with one.
    EXPECT_EQ(Show(OpenTutoBook(1)), (Shown{"1/1", 0, false, false, false, false, true, true}));
    // An index is kept from 0 to count - 1 and otherwise becomes 0: with 8 clips, 7 stays and 8
    // falls back. A count of 0 also gives 0, so the result alone does not prove that a clip
    // exists.
    const struct {
        int index;
        std::size_t count;
        int want;
    } indexes[] = {{0, 8, 0}, {7, 8, 7}, {8, 8, 0}, {-1, 8, 0}, {3, 0, 0}, {100, 2, 0}};
    for (const auto& c : indexes)
        EXPECT_EQ(CheckedTutoIndex(c.index, c.count), c.want) << c.index << "/" << c.count;
}

}  // namespace
