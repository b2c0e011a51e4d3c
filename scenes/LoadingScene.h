// The first scene of a run: the title and the loading label while the store's
// update check runs, then the home scene.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {
void BuildLoadingScene(engine::Scene& scene);
void BuildLoadingTabletScene(engine::Scene& scene);
}  // namespace scenes
