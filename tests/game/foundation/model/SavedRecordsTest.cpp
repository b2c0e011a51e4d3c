/*
 * Checks the saved progress records: the exact JSON text they are written as, how that text is
 * read back, their default content, and what the progress data says about the player's mode and
 * level. The writing tests compare whole strings, so a renamed, added or reordered member fails at
 * once; players' existing saves depend on those names. Reading is lenient about missing or unknown
 * members but throws RecordFormatError for a value of the wrong kind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/SavedRecords.h"

namespace {

// Builds a mode with one level per flag, numbered from 1, so {true, false, true} leaves a locked
// level between two open ones.
GAME_MODE_DATA Mode(std::initializer_list<bool> unlocked) {
    GAME_MODE_DATA m;
    int n = 1;
    for (bool u : unlocked) m.lstLevelInfos.push_back(LevelInfo{n++, u ? kTickUnlocked : kTickLocked});
    return m;
}

// A mode of 100 levels whose first `open` levels are unlocked.
GAME_MODE_DATA Opened(int open) {
    GAME_MODE_DATA m;
    for (int n = 1; n <= 100; ++n)
        m.lstLevelInfos.push_back(LevelInfo{n, n <= open ? kTickUnlocked : kTickLocked});
    return m;
}

}  // namespace

TEST(SavedRecords, LevelProgressIsWrittenByteForByte) {
    DATA d;
    // One open and one locked level are enough to bring both tick strings into the text. isShoot
    // is written although it is false.
    d.lstGameModeDatas.push_back(Mode({true, false}));
    EXPECT_EQ(
        RecordToJsonText(d),
        "{\"lstGameModeDatas\":[{\"lstLevelInfos\":[{\"level\":1,\"tickBox\":\"isPushOnTick\"},{\"level\":2,"
        "\"tickBox\":\"isNoPushOnTick\"}],\"isShoot\":false}]}");
}

TEST(SavedRecords, EveryRecordWritesItsMembersInDeclarationOrder) {
    struct Case {
        const char* name;
        // A function rather than a value, since each record is a different type but they all end
        // up as text.
        std::function<std::string()> write;
        const char* expected;
    };
    const Case cases[] = {
        {"DailyDataList", [] { return RecordToJsonText(DailyDataList::Default()); },
         R"({"lstDailyDatas":[{"Month":1,"Year":1,"IsFinished":false,"DailyMap":0,"totalWin":0}],"LastGenerateMap":0})"},
        {"GemMonth", [] { return RecordToJsonText(GemMonth::Default()); },
         R"({"lstGemMonth":[0,0,0,0,0,0,0,0,0,0,0,0]})"},
        {"DBCollection", [] { return RecordToJsonText(DBCollection::Default()); },
         R"({"data":[{"id":0,"isUnlock":false,"level":1},{"id":1,"isUnlock":false,"level":1},{"id":2,"isUnlock":false,"level":1}]})"},
        {"RandomOfferBundle", [] { return RecordToJsonText(RandomOfferBundle::Default()); },
         R"({"lstOfferBundleAvailable":[0,1,2,3]})"},
        {"TutoModeWatch", [] { return RecordToJsonText(TutoModeWatch{}); },
         R"({"isTutoClassic":false,"isTutoPoint":false,"isSpawnGem":false,"isCollectGem":false,"isHiddenGem":false,"isComQuest":false,"isWoodSpawn":false,"isCollectingGem":false})"},
        {"IapItemTrack", [] { return RecordToJsonText(IapItemCount::Default().lstIapItemTracks.back()); },
         R"({"itemNam":"is_no_ads","currentCount":0,"limitTrack":5})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.write(), c.expected) << c.name;
}

TEST(SavedRecords, StoreDefaults) {
    const DATA d = DATA::Default();
    ASSERT_EQ(d.lstGameModeDatas.size(), 8u);
    // Counts open levels over all 8 modes of 100. A total of 1, together with the check on mode 0,
    // means that only its first level starts open.
    int unlocked = 0;
    for (size_t m = 0; m < d.lstGameModeDatas.size(); ++m) {
        const auto& levels = d.lstGameModeDatas[m].lstLevelInfos;
        ASSERT_EQ(levels.size(), 100u);
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].level, static_cast<int>(i) + 1);
            unlocked += levels[i].tickBox == kTickUnlocked;
        }
        EXPECT_FALSE(d.lstGameModeDatas[m].isShoot);
    }
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(d.lstGameModeDatas[0].lstLevelInfos[0].tickBox, kTickUnlocked);

    const auto iap = IapItemCount::Default().lstIapItemTracks;
    ASSERT_EQ(iap.size(), 10u);
    EXPECT_EQ(iap[0].itemNam, "daily_bundle_1");
    EXPECT_EQ(iap[8].itemNam, "coin_pack_35000");
    // The first nine items share a limit of 3. The tenth, is_no_ads, has a limit of 5, as the
    // expected text in the test above shows.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(iap[i].limitTrack, 3) << iap[i].itemNam;
}

TEST(SavedRecords, ReadingKeepsDefaultsForMissingMembersAndRoundTrips) {
    // Each level lacks one member and takes the default for it: locked for the tick, 0 for the
    // number. The unknown member "extra" is ignored.
    auto d = RecordFromJsonText<DATA>(
        R"({"lstGameModeDatas":[{"lstLevelInfos":[{"level":3},{"tickBox":"isPushOnTick"}]}],"extra":1})");
    ASSERT_EQ(d.lstGameModeDatas.size(), 1u);
    EXPECT_FALSE(d.lstGameModeDatas[0].isShoot);
    EXPECT_EQ(d.lstGameModeDatas[0].lstLevelInfos[0], (LevelInfo{3, kTickLocked}));
    EXPECT_EQ(d.lstGameModeDatas[0].lstLevelInfos[1], (LevelInfo{0, kTickUnlocked}));
    EXPECT_EQ(RecordFromJsonText<TutoModeWatch>("{}"), TutoModeWatch{});
    // 4.0 is accepted as a whole number, and null counts as a missing member.
    EXPECT_EQ(RecordFromJsonText<DailyData>(R"({"Month":4.0,"totalWin":null})"),
              (DailyData{4, 0, false, 0, 0}));

    DATA full = DATA::Default();
    // Moves one value away from its default, so a reader that dropped it and returned defaults
    // would not pass the comparison.
    full.lstGameModeDatas[3].isShoot = true;
    EXPECT_EQ(RecordFromJsonText<DATA>(RecordToJsonText(full)), full);
    IapItemCount iap = IapItemCount::Default();
    iap.lstIapItemTracks[2].currentCount = 2;
    EXPECT_EQ(RecordFromJsonText<IapItemCount>(RecordToJsonText(iap)), iap);
}

TEST(SavedRecords, MalformedTextNamesTheFaultyMember) {
    struct Case {
        const char* text;
        const char* names;
    };
    // The expected words give the path to the faulty member, with list positions counted from
    // zero. 1e12 is refused as not whole because of how it is written, while 99999999999 is a
    // whole number that does not fit.
    const Case cases[] = {
        {R"({"lstGameModeDatas":{}})", "DATA.lstGameModeDatas is not a list"},
        {R"({"lstGameModeDatas":[{"lstLevelInfos":[{"level":"1"}]}]})",
         "DATA.lstGameModeDatas[0].lstLevelInfos[0].level is not a whole number"},
        {R"({"lstGameModeDatas":[{"isShoot":1}]})", "DATA.lstGameModeDatas[0].isShoot is not true or false"},
        {R"({"lstGameModeDatas":[{"lstLevelInfos":[{"level":1e12}]}]})", "is not a whole number"},
        {R"({"lstGameModeDatas":[{"lstLevelInfos":[{"level":99999999999}]}]})", "is out of range"},
        {R"([1,2])", "DATA is not an object"},
        {R"({"lstGameModeDatas":[)", "DATA is not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is the name that the paths in the messages start with.
            RecordFromJsonText<DATA>(c.text, "DATA");
            // Reached only if nothing was thrown, which means the faulty text was accepted.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const RecordFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(SavedRecords, WhereThePlayerStands) {
    struct Case {
        const char* name;
        std::vector<GAME_MODE_DATA> modes;
        int currentMode;
        int firstOpenOfMode0;
    };
    // The modes start from three basic states: all 100 levels open, none open, or the first few
    // open. EASY is index 0 and NORMAL index 1.
    std::vector<GAME_MODE_DATA> allOpen(8, Opened(100));
    std::vector<GAME_MODE_DATA> easyDone(8, Opened(0));
    easyDone[0] = Opened(100);
    std::vector<GAME_MODE_DATA> normalOpen = easyDone;
    normalOpen[1] = Opened(1);
    std::vector<GAME_MODE_DATA> gap(8, Opened(0));
    gap[0] = Mode({true, false, true});
    std::vector<GAME_MODE_DATA> secondDoneFirstNot(8, Opened(0));
    secondDoneFirstNot[0] = Opened(50);
    secondDoneFirstNot[1] = Opened(100);
    // The player moves to a mode only once its first level is open: with EASY done and NORMAL
    // locked the answer is still 0. The level number is the length of the unbroken open run from
    // the start, so levels 1 and 3 open give 1, and 50 open levels give 50. A mode without levels
    // answers 100.
    const Case cases[] = {
        {"default progress", DATA::Default().lstGameModeDatas, 0, 1},
        {"EASY done, NORMAL locked", easyDone, 0, 100},
        {"NORMAL opened", normalOpen, 1, 100},
        {"everything open", allOpen, 7, 100},
        {"level 3 open, level 2 locked", gap, 0, 1},
        {"later mode done but EASY not", secondDoneFirstNot, 0, 50},
        {"no modes", {}, 0, -1},
        {"one empty mode", {GAME_MODE_DATA{}}, 0, 100},
        {"empty mode after a done one", {Opened(100), GAME_MODE_DATA{}}, 0, 100},
    };
    for (const Case& c : cases) {
        DATA d{c.modes};
        EXPECT_EQ(d.GetCurrentModeIndex(), c.currentMode) << c.name;
        // Without modes there is no mode 0 to ask, so the -1 in that case is never compared.
        if (!c.modes.empty()) {
            EXPECT_EQ(d.lstGameModeDatas[0].GetFirstOpenLevelIndex(), c.firstOpenOfMode0) << c.name;
        }
    }
    // With no levels, "all done" holds while "first done" does not, which is why an empty mode
    // after a finished one does not become the current mode.
    EXPECT_TRUE(GAME_MODE_DATA{}.IsAllLevelsDone());
    EXPECT_FALSE(GAME_MODE_DATA{}.IsFirstLevelDone());
}

TEST(SavedRecords, FillMissingKeepsProgressAndAddsLockedLevels) {
    DATA d;
    d.lstGameModeDatas.push_back(Mode({true, true, false}));
    // Returns whether anything was added. The second call at the end finds nothing to add and
    // answers false.
    EXPECT_TRUE(d.FillMissing());
    ASSERT_EQ(d.lstGameModeDatas.size(), 8u);
    EXPECT_EQ(d.lstGameModeDatas[0].lstLevelInfos.size(), 100u);
    // Still 2, because the 97 added levels are locked and the three that were there keep their
    // state.
    EXPECT_EQ(d.lstGameModeDatas[0].GetFirstOpenLevelIndex(), 2);
    EXPECT_EQ(d.lstGameModeDatas[0].lstLevelInfos[99], (LevelInfo{100, kTickLocked}));
    EXPECT_FALSE(d.lstGameModeDatas[7].IsFirstLevelDone());
    EXPECT_FALSE(d.FillMissing());
}

TEST(SavedRecords, FastTextWriterMatchesTheJsonLibrary) {
    IapItemCount odd = IapItemCount::Default();
    // Covers characters that need escaping (quote, backslash, newline, tab, a control character)
    // and ones to compare beside them (DEL and multi-byte UTF-8). The space after each hex escape
    // matters: an escape takes in all hex digits that follow it.
    odd.lstIapItemTracks[0].itemNam = "quote\" back\\ nl\n tab\t bell\x07 del\x7f caf\xc3\xa9 \xe6\x97\xa5";
    // The smallest int, written as a subtraction because 2147483648 on its own does not fit an
    // int.
    odd.lstIapItemTracks[1].currentCount = -2147483647 - 1;
    odd.lstIapItemTracks[2].limitTrack = 2147483647;
    // The text writer is separate from the path through the JSON library, so the two have to agree
    // byte for byte.
    EXPECT_EQ(RecordToJsonText(odd), RecordToJson(odd).dump());
    EXPECT_EQ(RecordToJsonText(DATA::Default()), RecordToJson(DATA::Default()).dump());
    EXPECT_EQ(RecordToJsonText(DATA{}), "{\"lstGameModeDatas\":[]}");
    EXPECT_EQ(RecordFromJsonText<IapItemCount>(RecordToJsonText(odd)), odd);
}
