// Ties the UI to the engine's frame: lays out every canvas, feeds queued input
// to the event system before Update, and draws the canvases in sort order
// through the renderer (when there is one) at the end of the frame.
#pragma once
#include <cstdint>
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

    // Sizes root canvases to the screen and lays out, top-down, the canvases whose rects were
    // marked for layout since their last pass (see RectTransform::MarkLayoutDirty).
    static void UpdateLayout();
    // Layout passes over a canvas so far (for tests of the marking).
    static long long LayoutPassCount();
    // Draws one frame (clears, draws every canvas, presents).
    static void RenderFrame(Renderer& renderer);
    // Draws the canvases without clearing or presenting.
    static void DrawCanvases(Renderer& renderer);

    // With this on (a window), the frame's drawing is skipped when nothing on screen changed:
    // no object made, moved, shown or hidden (ScreenDirty), no tween running, and every visible
    // graphic still looks as it did when last drawn (ScreenSignature). Off: every frame draws.
    static void SetDrawOnlyWhenChanged(bool on);
    // Whether the last frame with a renderer drew (and presented) anything.
    static bool LastFrameDrew();
    // A number that changes whenever something a drawn frame shows changes: the canvases in
    // drawing order and every visible graphic's placement, colour, alpha and content.
    static std::uint64_t ScreenSignature();

    // Raycast targets under a world point, in drawing order (top-most last).
    static std::vector<GameObject*> RaycastTargets(Vector2 world);
};

// Rebuilds the layout of a subtree at once, as a layout change would on the next frame.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(Transform& root);
};

}  // namespace engine
