// The pictures of the mode page and the journey map, drawn by code into the sprite atlas:
// "mode_avatar_<i>" for the eight level modes, "mode_select_open" / "mode_select_lock",
// "mode_block" (a mode's card), "journey_node", "journey_collection_<c>" and "journey_end_<c>"
// for the three collections.
#pragma once
#include <string>

namespace scenes {

constexpr int kModeAvatarCount = 8;
constexpr int kJourneyCollections = 3;

// Adds the sprites once; later calls find them there.
void RegisterModeSprites();
// The name of a mode's picture; an index out of range falls back to the first mode's.
std::string ModeAvatarSprite(int mode);
std::string CollectionSprite(int collection);
std::string CollectionEndSprite(int collection);

}  // namespace scenes
