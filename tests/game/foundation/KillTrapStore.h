// A store for the crash tests: it passes everything on to the real store, and when the chosen
// write comes (the n-th Put of one key) it tells the parent test through the pipe and waits there
// for the kill, so the process dies exactly between two writes of an outcome.
#pragma once
#include <unistd.h>

#include <string>

#include "engine/store/KeyValueStore.h"

namespace store_test {

class KillTrapStore final : public engine::KeyValueStore {
public:
    KillTrapStore(engine::KeyValueStore& inner, int toParent) : inner_(inner), toParent_(toParent) {}

    // Arms the trap: the `nth` write of `key` from now on (1 = the next one) stops the process.
    void Arm(std::string key, int nth) {
        key_ = std::move(key);
        left_ = nth;
    }

    bool Put(const std::string& key, const engine::StoredValue& value) override {
        if (left_ > 0 && key == key_ && --left_ == 0) {
            const char stopped = inner_.InBatch() ? 'b' : 'w';  // inside a batch, or a lone write
            if (write(toParent_, &stopped, 1) != 1) _exit(5);
            for (;;) pause();
        }
        return inner_.Put(key, value);
    }
    std::optional<engine::StoredValue> Find(const std::string& key) override { return inner_.Find(key); }
    bool HasKey(const std::string& key) override { return inner_.HasKey(key); }
    bool DeleteKey(const std::string& key) override { return inner_.DeleteKey(key); }
    bool DeleteAll() override { return inner_.DeleteAll(); }
    std::vector<std::string> Keys() override { return inner_.Keys(); }
    bool Flush() override { return inner_.Flush(); }
    bool BeginBatch() override { return inner_.BeginBatch(); }
    bool CommitBatch() override { return inner_.CommitBatch(); }
    void RollbackBatch() override { inner_.RollbackBatch(); }
    bool InBatch() const override { return inner_.InBatch(); }

private:
    engine::KeyValueStore& inner_;
    int toParent_;
    std::string key_;
    int left_ = 0;
};

}  // namespace store_test
