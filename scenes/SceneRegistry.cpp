/*
 * Hands the engine one builder function per scene name, without calling any of them here, and a
 * separate builder for the project context.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/ToolsScene.h"

namespace scenes {

void RegisterAllScenes(engine::Engine& engine) {
    // The string is the key a scene is registered under, so keep the spelling and case: "tools" is
    // lowercase, unlike the rest.
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Loading_Tablet", BuildLoadingTabletScene);
    engine.RegisterScene("Main", BuildMainScene);
    engine.RegisterScene("Main_Tablet", BuildMainTabletScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
    engine.RegisterScene("GamePlay_Tablet", BuildGamePlayTabletScene);
    engine.RegisterScene("Tutorial", BuildTutorialScene);
    engine.RegisterScene("Tutorial_Tablet", BuildTutorialTabletScene);
    engine.RegisterScene("tools", BuildToolsScene);
    engine.RegisterProjectContext(BuildProjectContext);
}

}  // namespace scenes
