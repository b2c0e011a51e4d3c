// Multicast callbacks. Each subscription returns a token that removes it;
// handlers may subscribe or unsubscribe while the event is being invoked.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->token = nextToken_++;
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        return entry->token;
    }

    bool Unsubscribe(EventToken token) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [token](const auto& e) { return e->token == token; });
        if (it == entries_.end()) return false;
        (*it)->alive = false;
        entries_.erase(it);
        return true;
    }

    // Calls every handler subscribed before the call began and still subscribed.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->alive && e->handler) e->handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 1;
};

}  // namespace engine
