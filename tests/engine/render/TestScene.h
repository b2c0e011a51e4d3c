// A small screen drawn straight through the Renderer: panels, buttons, a filled bar, the block
// and gem sprites and text in every language the game ships. Shared by the reference-image tests.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::testing {

inline constexpr int kSceneWidth = 540;
inline constexpr int kSceneHeight = 960;

void DrawTestScene(Renderer& r, const SpriteAtlas& atlas);

}  // namespace engine::testing
