// The objects that carry the outside services for the whole run: game analytics
// with the remote values, the ads controller (which makes the notice and asks for
// consent), the collapsible banner, app analytics and the game's own tracking.
#pragma once

namespace scenes {

// Creates the service objects in the scene being built (the project context in
// the running game). Each is a singleton that survives scene loads; a second call
// leaves the first set in place. The SDK key, unit ids and placements come from
// the installed service settings (services.json in the data folder).
void BuildServiceObjects();

}  // namespace scenes
