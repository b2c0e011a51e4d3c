/*
 * Renders the current UI into an off-screen surface, then checks the picture against a stored PNG,
 * overwrites that PNG, or drops the picture into a folder named by the environment. Each function
 * makes its own renderer and steps no frame, so the picture shows whatever state the caller has
 * already reached. Problems come back as text instead of test assertions; a caller expecting an
 * empty string gets the reason printed.
 */
#include "tests/scenes/SceneScreenshot.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/UISystem.h"

namespace testutil {

std::string CompareWithReference(const std::string& name, int width, int height, int channelTolerance,
                                 double maxDifferingFraction) {
    auto renderer = engine::SdlRenderer::ForSurface(width, height);
    if (!renderer) return "no off-screen renderer";
    engine::UISystem::RenderFrame(*renderer);
    engine::Bitmap frame = renderer->Screenshot();
    std::filesystem::path ref =
        std::filesystem::path(TESSERA_SOURCE_DIR) / "tests/scenes/reference" / (name + ".png");
    const char* update = std::getenv("TESSERA_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites the reference; "true" or "0" still compares. In this mode
    // the result is empty whatever was drawn, so the calling test passes.
    if (update && std::string(update) == "1") {
        frame.SavePng(ref.string());
        return {};
    }
    auto expected = engine::Bitmap::LoadPng(ref.string());
    if (!expected) return "missing reference " + ref.string() + " (run with TESSERA_UPDATE_REFERENCES=1)";
    auto result = engine::CompareImages(frame, *expected, channelTolerance, maxDifferingFraction);
    if (result.match) return {};
    std::filesystem::path actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
    frame.SavePng(actual.string());
    return "frame differs from " + ref.string() + " (" + std::to_string(result.differingFraction) +
           " of pixels); actual frame in " + actual.string();
}

void SaveShot(const std::string& name, int width, int height) {
    const char* dir = std::getenv("TESSERA_SHOTS_DIR");
    if (!dir) return;
    auto renderer = engine::SdlRenderer::ForSurface(width, height);
    if (!renderer) return;
    engine::UISystem::RenderFrame(*renderer);
    renderer->Screenshot().SavePng((std::filesystem::path(dir) / (name + ".png")).string());
}

}  // namespace testutil
