// The gameplay scene (phone and tablet layouts) and the project-wide objects it relies on.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildGamePlayScene(engine::Scene& scene);
void BuildGamePlayTabletScene(engine::Scene& scene);
// The guided first game: the gameplay scene with the tutorial's installer.
void BuildTutorialScene(engine::Scene& scene);
void BuildTutorialTabletScene(engine::Scene& scene);
// The objects that live for the whole run: the popup canvas and its controller, the combo banner,
// the mode tutorial, the scene controller with its black screen, with the project installer.
void BuildProjectContext(engine::Scene& scene);

}  // namespace scenes
