/*
 * Keeps one table row per event id, holding the id's callbacks and the tokens that identify them.
 * AddListener creates the row on first use, PushEvent runs its callbacks on the caller's stack,
 * and RemoveListener erases the row with its last callback. A row's presence therefore stands for
 * "has listeners", which is what HasEvent reports. Pushing or removing on an id without a row only
 * logs an error.
 */
#include "game/foundation/EventHub.h"

#include <algorithm>
#include <string>

std::string_view EventIdName(EventId id) {
    switch (id) {
        case EventId::ShowNetworkError:
            return "ShowNetworkError";
        case EventId::TranslateText:
            return "TranslateText";
        case EventId::TranslateSprite:
            return "TranslateSprite";
        case EventId::TurnOffAllHighlight:
            return "TurnOffAllHighlight";
        case EventId::ChangeStateModeUI:
            return "ChangeStateModeUI";
        case EventId::CoinChange:
            return "CoinChange";
        case EventId::ChangeUIRemoveAds:
            return "ChangeUIRemoveAds";
        case EventId::ChangeUIUseAds:
            return "ChangeUIUseAds";
        case EventId::LoadUIBuyOffer:
            return "LoadUIBuyOffer";
        case EventId::OnPopUpExpClassicClose:
            return "OnPopUpExpClassicClose";
        case EventId::UpdateUIItem:
            return "UpdateUIItem";
        case EventId::UpdateUIBuyItemWithCoin:
            return "UpdateUIBuyItemWithCoin";
        case EventId::DailyRewardClaimCoin:
            return "DailyRewardClaimCoin";
    }
    // Reached only by a value outside the enumerators; without a default label a compiler can warn
    // when a new id lacks its case.
    return "Unknown";
}

// Built on the first call, so registering during static initialisation of another source file
// works.
std::map<EventId, std::shared_ptr<EventHub::Entry>>& EventHub::Table() {
    static std::map<EventId, std::shared_ptr<Entry>> table;
    return table;
}

engine::EventToken EventHub::AddListener(EventId id, Callback callback) {
    // Kept outside the table, so neither RemoveEvent nor Clear restarts the numbering; the first
    // token is 1.
    static engine::EventToken next = 0;
    auto& entry = Table()[id];
    if (!entry) entry = std::make_shared<Entry>();
    const engine::EventToken token = ++next;
    // Callers hold the hub token, while Unsubscribe needs the event's own one, so the pair is
    // stored.
    entry->tokens.emplace_back(token, entry->callbacks.Subscribe(std::move(callback)));
    return token;
}

void EventHub::RemoveListener(EventId id, engine::EventToken token) {
    auto& table = Table();
    auto it = table.find(id);
    if (it == table.end()) {
        engine::Log::Error("Can not remove callback. The event " + std::string(EventIdName(id)) +
                           " not exist.");
        return;
    }
    Entry& entry = *it->second;
    auto found = std::find_if(entry.tokens.begin(), entry.tokens.end(),
                              [token](const auto& t) { return t.first == token; });
    // An unknown token on a present id is ignored without a log line.
    if (found == entry.tokens.end()) return;
    entry.callbacks.Unsubscribe(found->second);
    entry.tokens.erase(found);
    // Must stay last: erasing the row may free what `entry` refers to.
    if (entry.callbacks.Empty()) table.erase(it);
}

void EventHub::RemoveEvent(EventId id) {
    auto& table = Table();
    auto it = table.find(id);
    if (it == table.end()) {
        engine::Log::Error("Can not remove event. The event " + std::string(EventIdName(id)) + " not exist.");
        return;
    }
    it->second->callbacks.Clear();
    table.erase(it);
}

void EventHub::PushEvent(EventId id, std::any argument) {
    auto& table = Table();
    auto it = table.find(id);
    if (it == table.end()) {
        engine::Log::Error("Can not push. The event " + std::string(EventIdName(id)) + " not exist.");
        return;
    }
    // Held here so a callback that removes the last listener cannot free the list mid-call.
    std::shared_ptr<Entry> entry = it->second;
    // Goes through the held entry, since a callback may have erased the row behind `it`.
    entry->callbacks.Invoke(argument);
}

bool EventHub::HasEvent(EventId id) {
    return Table().count(id) != 0;
}

void EventHub::Clear() {
    // An entry held by a running PushEvent outlives its row, so its callbacks are emptied as well.
    for (auto& [id, e] : Table()) e->callbacks.Clear();
    Table().clear();
}
