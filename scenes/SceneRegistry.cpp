#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/GamePlayScene.h"

namespace scenes {

void RegisterAllScenes(engine::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
    engine.RegisterScene("GamePlay_Tablet", BuildGamePlayTabletScene);
    engine.RegisterProjectContext(BuildProjectContext);
}

}  // namespace scenes
