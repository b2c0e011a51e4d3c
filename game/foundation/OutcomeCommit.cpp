/*
 * Opens a batch of its own unless the store is already in one, and Commit then reports how the
 * saving went.
 */
#include "game/foundation/OutcomeCommit.h"

#include "engine/base/Log.h"

OutcomeCommit::OutcomeCommit(engine::KeyValueStore& store, std::string what) : what_(std::move(what)) {
    // Checked before opening a batch, so that a nested outcome leaves the commit to the outer one.
    if (store.InBatch()) {
        joined_ = true;
        return;
    }
    batch_.emplace(store);
    if (!batch_->IsOpen())
        engine::Log::Warning(what_ + ": the store could not group its writes; they are saved one by one");
}

bool OutcomeCommit::Commit() {
    if (joined_) return true;
    if (!batch_ || !batch_->IsOpen()) return true;  // written one by one as they came
    if (batch_->Commit()) return true;
    engine::Log::Error(what_ + ": nothing of it could be saved");
    return false;
}
