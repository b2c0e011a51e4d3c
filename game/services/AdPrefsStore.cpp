/*
 * Keeps three ad values both in public fields and in a key-value store. The constructor first
 * fills gaps in the store and then loads the fields from it. Afterwards each setter changes its
 * field and writes it through Save; assigning a field directly does not reach the store.
 */
#include "game/services/AdPrefsStore.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"

// Only a reference is kept, so a store passed in must outlive this object.
AdPrefsStore::AdPrefsStore(engine::KeyValueStore* store)
    : store_(store ? *store : engine::PlayerPrefs::Store()) {
    engine::Log::Info("AdPrefsStore initialised");
    if (!store_.HasKey(AdPrefsKeys::WatchAdCount)) {
        watchAdCount = 0;
        Save(AdPrefsKeys::WatchAdCount, watchAdCount);
    }
    if (!store_.HasKey(AdPrefsKeys::HasShownConsentDialog)) {
        hasShownConsentDialog = false;
        Save(AdPrefsKeys::HasShownConsentDialog, hasShownConsentDialog);
    }
    if (!store_.HasKey(AdPrefsKeys::Uuid)) {
        Save(AdPrefsKeys::Uuid, NewGuid());
    } else if (store_.GetString(AdPrefsKeys::Uuid).empty()) {
        // An empty id would be handed to the ad service as the player's id.
        engine::Log::Warning("Saved UUID is empty or not a text; a new one is made");
        Save(AdPrefsKeys::Uuid, NewGuid());
    }
    watchAdCount = store_.GetInt(AdPrefsKeys::WatchAdCount);
    // Only 1 reads as true, matching how Save writes a bool.
    hasShownConsentDialog = store_.GetInt(AdPrefsKeys::HasShownConsentDialog) == 1;
    uuid = store_.GetString(AdPrefsKeys::Uuid);
}

void AdPrefsStore::SetWatchAdCount(int count) {
    watchAdCount = count;
    Save(AdPrefsKeys::WatchAdCount, watchAdCount);
}

void AdPrefsStore::SetUuid(const std::string& id) {
    uuid = id;
    Save(AdPrefsKeys::Uuid, uuid);
}

void AdPrefsStore::SetHasShownConsentDialog(bool shown) {
    hasShownConsentDialog = shown;
    Save(AdPrefsKeys::HasShownConsentDialog, hasShownConsentDialog);
}

std::string AdPrefsStore::NewGuid() {
    // The id must differ between installations, so it comes from the system's
    // entropy and not from the game's seeded random source.
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Four draws fill the 16 bytes, lowest byte first: 0x11223344 is stored as 44 33 22 11.
        const uint32_t word = device();
        for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    // Replaces the high four bits only: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Replaces the top two bits, so this byte's first digit is 8, 9, a or b: 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go in after 4, 6, 8 and 10 bytes, which puts them at text positions 8, 13, 18
        // and 23, the ones IsWellFormedGuid tests.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

// Checks length, hyphens and lower-case digits only; the version and variant digits are not
// examined.
bool AdPrefsStore::IsWellFormedGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
