// The project-wide objects that face the network and the store: the
// connectivity watch with its no-internet panel, the review controller, the
// audio logo ad and the time services.
#pragma once

namespace scenes {

// Creates them in the scene being built (the project context in the running game).
void BuildNetworkPanel();

}  // namespace scenes
