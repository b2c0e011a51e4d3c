#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The developers' level layout editor ("tools"), with the hidden debug unlock.
void BuildToolsScene(engine::Scene& scene);

}  // namespace scenes
