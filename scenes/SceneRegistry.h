// Registers every scene of the game with the engine.
#pragma once

namespace engine {
class Engine;
}

namespace scenes {
void RegisterAllScenes(engine::Engine& engine);
}  // namespace scenes
