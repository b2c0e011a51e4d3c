#pragma once

namespace engine {
class Scene;
}

namespace scenes {
// Builds the engine's sample scene ("Demo").
void BuildDemoScene(engine::Scene& scene);
}  // namespace scenes
