#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SkeletonGraphic.h"

namespace {

// Each of the fairy's six animations poses her differently, at any moment of it.
TEST(SkeletonGraphic, TheFairysSixAnimationsLookDifferent) {
    const std::vector<std::string> names = {"idle",    "talk_idle", "lose",
                                            "win_gem", "win_score", "fly_foward"};
    for (float t : {0.f, 0.13f, 0.4f, 0.77f}) {
        for (size_t a = 0; a < names.size(); ++a) {
            for (size_t b = a + 1; b < names.size(); ++b) {
                EXPECT_NE(engine::SkeletonGraphic::PoseAt(names[a], t),
                          engine::SkeletonGraphic::PoseAt(names[b], t))
                    << names[a] << " and " << names[b] << " at " << t;
            }
        }
    }
    // And each one moves (or holds a pose no other one has).
    EXPECT_NE(engine::SkeletonGraphic::PoseAt("idle", 0.1f), engine::SkeletonGraphic::PoseAt("idle", 0.5f));
    EXPECT_NE(engine::SkeletonGraphic::PoseAt("fly_foward", 0.1f),
              engine::SkeletonGraphic::PoseAt("fly_foward", 0.2f));
}

}  // namespace
