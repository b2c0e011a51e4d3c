#include "game/ui/model/UnlockAnnounce.h"

UnlockAnnounce AnnounceUnlock(const UnlockAnnounceInput& in) {
    UnlockAnnounce shown = UnlockAnnounce::None;
    if (in.newDaily) shown = UnlockAnnounce::Daily;
    if (in.newClassic) shown = UnlockAnnounce::Classic;
    // A new mode is the news of this game: the journey never replaces it.
    if (shown != UnlockAnnounce::None) return shown;
    int remainder = 0;
    if (in.numShowJourney == 0)
        remainder = in.gamePlayCount;
    else if (in.numShowJourney != -1)
        remainder = in.gamePlayCount % in.numShowJourney;
    if (remainder == 0 && in.level != in.levelUnlockDaily && in.level != in.levelUnlockClassic)
        return UnlockAnnounce::Journey;
    return UnlockAnnounce::None;
}
