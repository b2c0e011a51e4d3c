#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/SceneController.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"

TEST(DemoScene, DrawsLikeTheReference) {
    engine::Harness h(1080, 1920);
    engine::UISystem::Install(h.engine());
    scenes::RegisterAllScenes(h.engine());
    ASSERT_TRUE(h.LoadScene("Demo"));
    h.Step();
    // The picture is of the scene itself, without the black screen it opens out of.
    auto* flow = engine::FindObjectOfType<SceneController>();
    ASSERT_NE(flow, nullptr);
    flow->imgFadeUI->gameObject().SetActive(false);
    h.Step();
    EXPECT_EQ(testutil::CompareWithReference("demo", 1080, 1920), "");
}
