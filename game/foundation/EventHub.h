// The process-wide publish/subscribe table: callbacks registered per event id
// run at once, in registration order, with one untyped argument. Listeners are
// removed with the token AddListener returned.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"

enum class EventId {
    ShowNetworkError = 0,
    TranslateText = 1,
    TranslateSprite = 2,
    TurnOffAllHighlight = 3,
    ChangeStateModeUI = 4,
    CoinChange = 5,
    ChangeUIRemoveAds = 6,
    ChangeUIUseAds = 7,
    LoadUIBuyOffer = 8,
    OnPopUpExpClassicClose = 9,
    UpdateUIItem = 10,
    UpdateUIBuyItemWithCoin = 11,
    DailyRewardClaimCoin = 12,
};

std::string_view EventIdName(EventId id);

class EventHub {
public:
    using Callback = std::function<void(const std::any&)>;

    // Appends a callback; adding the same one twice makes it run twice.
    static engine::EventToken AddListener(EventId id, Callback callback);
    // Removes that registration; when none is left the id goes too. An absent id is logged.
    static void RemoveListener(EventId id, engine::EventToken token);
    // Removes the id with all its callbacks; an absent id is logged.
    static void RemoveEvent(EventId id);
    // Runs the id's callbacks now; an absent id is logged and nothing else happens.
    // An exception from a callback stops the rest and reaches the caller.
    static void PushEvent(EventId id, std::any argument = {});
    static bool HasEvent(EventId id);

    // The argument as T; another kind (or none) is logged and gives `fallback`.
    template <class T>
    static T Arg(const std::any& argument, EventId id, T fallback = T{}) {
        if (const T* v = std::any_cast<T>(&argument)) return *v;
        engine::Log::Error("Event " + std::string(EventIdName(id)) +
                           (argument.has_value() ? " got an argument of another type" : " got no argument"));
        return fallback;
    }

    // Drops every listener; for tests.
    static void Clear();

private:
    // Tokens are unique across the whole hub and never reused, so a stale
    // token (its id removed and added again since) or one from another id
    // can never take away somebody else's callback.
    struct Entry {
        engine::Event<const std::any&> callbacks;
        std::vector<std::pair<engine::EventToken, engine::EventToken>> tokens;  // hub token, its own token
    };
    static std::map<EventId, std::shared_ptr<Entry>>& Table();
};
