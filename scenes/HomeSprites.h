// The pictures of the home scene's bottom menu, drawn by code into the sprite atlas: one tile per
// menu button, "home_tab_<name>" normal and "home_tab_<name>_high" highlighted, for the names
// of HomeTabNames().
#pragma once
#include <string>
#include <vector>

namespace scenes {

// "journey", "classic", "daily", in menu button order.
const std::vector<std::string>& HomeTabNames();
// Adds the home scene's sprites to the atlas once; later calls find them there.
void RegisterHomeSprites();

}  // namespace scenes
