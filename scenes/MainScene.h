// The home scene (phone and tablet layouts): for now a placeholder menu with the coin balance and
// the ways into a game.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildMainScene(engine::Scene& scene);
void BuildMainTabletScene(engine::Scene& scene);

}  // namespace scenes
