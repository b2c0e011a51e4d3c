// The home scene (phone and tablet layouts): the home screens over the bottom menu.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildMainScene(engine::Scene& scene);
void BuildMainTabletScene(engine::Scene& scene);

}  // namespace scenes
