// One outcome of the game (a move, a win, a purchase) saved in one all-or-nothing commit of the
// key-value store: what it pays and what it changes land together, or, when the game is killed
// before the commit, not at all. An outcome booked inside another one's commit (a win decided by a
// move) joins that commit.
#pragma once
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"

class OutcomeCommit {
public:
    // `what` names the outcome in the log line of a failed commit.
    OutcomeCommit(engine::KeyValueStore& store, std::string what);
    ~OutcomeCommit() = default;  // an own batch not committed is dropped with it
    OutcomeCommit(const OutcomeCommit&) = delete;
    OutcomeCommit& operator=(const OutcomeCommit&) = delete;

    // Saves every write made since the outcome began. True once they are saved, or, when the
    // outcome joined another one, once that one may save them; false (logged) when none was.
    bool Commit();
    // The outcome is part of a commit that an outer outcome owns.
    bool Joined() const { return joined_; }

private:
    std::string what_;
    bool joined_ = false;
    std::optional<engine::KeyValueBatch> batch_;
};
