// Ties the UI to the engine's frame: lays out every canvas, feeds queued input
// to the event system before Update, and draws the canvases in sort order
// through the renderer (when there is one) at the end of the frame.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class Engine;
class Renderer;
class Transform;
class GameObject;

class UISystem {
public:
    // Hooks the UI into this engine's frame (once per engine).
    static void Install(Engine& engine);
    static void SetRenderer(Renderer* renderer);
    static Renderer* renderer();

    // The game's sprites, drawn by code on first use.
    static SpriteAtlas& Sprites();

    // Sizes root canvases to the screen and lays out every rect top-down.
    static void UpdateLayout();
    // Draws one frame (clears, draws every canvas, presents).
    static void RenderFrame(Renderer& renderer);
    // Draws the canvases without clearing or presenting.
    static void DrawCanvases(Renderer& renderer);

    // Raycast targets under a world point, in drawing order (top-most last).
    static std::vector<GameObject*> RaycastTargets(Vector2 world);
};

// Rebuilds the layout of a subtree at once, as a layout change would on the next frame.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(Transform& root);
};

}  // namespace engine
