// The session soak's coin ledger. Each outcome (a move that clears gems, a chest, a win, a
// booster, a purchase, the daily reward) says what it should pay by the game's rules, worked out by
// the soak from what it did, never from the game's own coin events; at quiet points the ledger
// holds those amounts against the change of COIN in the saved store since the last check. A
// difference is reported with the outcomes it covers, what they should have paid and what the
// store holds, so a double grant or a reward paid by the wrong rule shows at once.
#pragma once
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"

namespace soak {

class CoinLedger {
public:
    // COIN as saved: what the next start would read.
    static long Stored() { return engine::PlayerPrefs::Store().GetInt("COIN", 0); }
    static long StoredInt(const char* key) { return engine::PlayerPrefs::Store().GetInt(key, 0); }

    // Starts counting from the balance saved now.
    void Open() {
        mark_ = Stored();
        pending_.clear();
        pendingCoins_ = 0;
    }
    // An outcome and the coins the rules give it (negative for a price paid).
    void Expect(const std::string& outcome, long coins) {
        if (coins == 0) return;
        pending_.push_back(outcome + " " + (coins > 0 ? "+" : "") + std::to_string(coins));
        pendingCoins_ += coins;
        (coins > 0 ? granted_ : spent_) += coins > 0 ? coins : -coins;
    }
    // Holds the outcomes since the last check against the store's change. False on a difference.
    bool Check(const std::string& at) {
        const long now = Stored();
        const long found = now - mark_;
        checks_ += 1;
        bool ok = found == pendingCoins_;
        if (!ok) Mismatch(at, pendingCoins_, found);
        mark_ = now;
        pending_.clear();
        pendingCoins_ = 0;
        return ok;
    }
    // A difference that is not about coins (a day paid twice, a won day not saved).
    void Report(const std::string& what) {
        mismatches_ += 1;
        if (reports_.size() < kReportsKept) reports_.push_back(what);
    }

    // The daily reward opens once a day: false when it opened on `day` before.
    bool FirstOpeningOn(int day) { return rewardDays_.insert(day).second; }

    long Granted() const { return granted_; }
    long Spent() const { return spent_; }
    int Checks() const { return checks_; }
    int Mismatches() const { return mismatches_; }
    const std::vector<std::string>& Reports() const { return reports_; }

private:
    static constexpr size_t kReportsKept = 12;

    void Mismatch(const std::string& at, long expected, long found) {
        std::string what;
        for (const std::string& o : pending_) what += (what.empty() ? "" : ", ") + o;
        char buf[160];
        std::snprintf(buf, sizeof buf, ": foreseen %+ld, the store holds %+ld", expected, found);
        Report(at + " [" + (what.empty() ? std::string("nothing that pays") : what) + "]" + buf);
    }

    long mark_ = 0;
    std::vector<std::string> pending_;
    long pendingCoins_ = 0;
    long granted_ = 0;
    long spent_ = 0;
    int checks_ = 0;
    int mismatches_ = 0;
    std::vector<std::string> reports_;
    std::set<int> rewardDays_;
};

}  // namespace soak
