#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"

namespace scenes {

void RegisterAllScenes(engine::Engine& engine) { engine.RegisterScene("Demo", BuildDemoScene); }

}  // namespace scenes
