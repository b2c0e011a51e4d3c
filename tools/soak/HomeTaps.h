// Taps on the home scene's own buttons for the soak's bots. The home screens' headers stay in
// HomeTaps.cpp, apart from the popups' (both sets hold rule types of the same names).
#pragma once

namespace engine {
class Button;
}

namespace soak {

// The home screen's cart button; null while no home screen is up.
engine::Button* HomeCartButton();
// Does what the level map's play button does (the saved level, or the guided first game while a
// new player has not seen it); false without a level map.
bool PlayOnLevelMap();

}  // namespace soak
