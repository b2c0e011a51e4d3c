// The test screen drawn off-screen through SDL's renderer against a committed picture. Set
// TESSERA_UPDATE_REFERENCES=1 to write the picture again after an intended change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFactory.h"
#include "tests/engine/render/TestScene.h"

namespace engine {
namespace {

const std::string kReference =
    std::string(TESSERA_SOURCE_DIR) + "/tests/engine/render/reference/test_scene.png";

TEST(ReferenceImage, TestSceneMatchesCommittedPicture) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(96);
    auto renderer = SdlRenderer::ForSurface(testing::kSceneWidth, testing::kSceneHeight);
    ASSERT_TRUE(renderer);
    testing::DrawTestScene(*renderer, atlas);
    const Bitmap shot = renderer->Screenshot();
    ASSERT_TRUE(shot.SavePng((std::filesystem::temp_directory_path() /
                              ("tessera_test_scene_" + std::to_string(::getpid()) + ".png"))
                                 .string()));

    const char* update = std::getenv("TESSERA_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(shot.SavePng(kReference));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    const auto expected = Bitmap::LoadPng(kReference);
    ASSERT_TRUE(expected.has_value()) << "missing " << kReference << "; run with TESSERA_UPDATE_REFERENCES=1";
    // Font rasterizers differ slightly between versions; a few edge pixels may move.
    const ImageCompareResult result = CompareImages(shot, *expected, 8, 0.005);
    EXPECT_TRUE(result.match) << result.message;
}

}  // namespace
}  // namespace engine
