// The gameplay scene (phone and tablet layouts) and the project-wide objects it relies on.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildGamePlayScene(engine::Scene& scene);
void BuildGamePlayTabletScene(engine::Scene& scene);
// The objects that live for the whole run: the popup canvas and its controller, the combo banner
// and the mode tutorial, with the project installer.
void BuildProjectContext(engine::Scene& scene);

}  // namespace scenes
