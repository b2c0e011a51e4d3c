// Filled images on screen: only the filled part of the rect is drawn.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// The screen is a quarter of the reference: 270 x 480 pixels, 4 canvas units a pixel.
constexpr int kW = 270, kH = 480;

// One row of the table: how the image is filled, and sample points that must come out lit or dark.
// Either list may be empty, in which case its loop checks nothing.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // Canvas points (origin at the centre, y up) inside the 200 x 200 image.
    std::vector<std::pair<float, float>> shown, hidden;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};
}  // namespace

// Renders a single frame off screen and reads pixels back, so the fill is judged by what is drawn
// and not by the image's own fields.
TEST_P(ImageFill, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Harness h{kW, kH};
    UISystem::Install(h.engine());
    auto& canvas = CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& go = CreateUIObject("bar", &canvas.transform());
    RectOf(go)->SetSizeDelta({200, 200});
    auto& img = go.AddComponent<Image>();
    // A white sprite on a black background makes the red channel alone tell filled from unfilled.
    img.SetSprite("white");
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.SetFillAmount(c.amount);
    auto renderer = SdlRenderer::ForSurface(kW, kH);
    ASSERT_TRUE(renderer);
    // The main camera is shared between tests, so its colour is saved and put back right after the
    // frame, before any check runs.
    Color savedBackground = Camera::main().backgroundColor;
    Camera::main().backgroundColor = Color(0, 0, 0, 1);
    UISystem::RenderFrame(*renderer);
    Camera::main().backgroundColor = savedBackground;
    Bitmap shot = renderer->Screenshot();
    // Maps a canvas point to its pixel: 4 units a pixel, with y turned round because rows count
    // downwards. The point (-60, 50) gives 135 - 15 = 120 and 240 - 12.5, cut to 227.
    auto red = [&](float x, float y) {
        int px = static_cast<int>(kW / 2 + x / 4), py = static_cast<int>(kH / 2 - y / 4);
        return static_cast<int>(shot.Pixel(px, py)[0]);
    };
    // The limits 200 and 50 leave room for blending, so a pixel need not be pure white or black.
    for (auto [x, y] : c.shown) EXPECT_GT(red(x, y), 200) << "expected shown at " << x << "," << y;
    for (auto [x, y] : c.hidden) EXPECT_LT(red(x, y), 50) << "expected hidden at " << x << "," << y;
}

// Sample points keep clear of the fill's edge. A quarter from the left covers x from -100 to -50,
// so -60 must show and -20 must not. The case name becomes part of the test name, so it must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(
        FillCase{"left", Image::FillMethod::Horizontal, 0, 0.25f, {{-90, 0}, {-60, 50}}, {{-20, 0}, {80, 0}}},
        FillCase{"right", Image::FillMethod::Horizontal, 1, 0.25f, {{90, 0}, {60, -50}}, {{20, 0}, {-80, 0}}},
        FillCase{"bottom", Image::FillMethod::Vertical, 0, 0.5f, {{0, -40}, {50, -90}}, {{0, 40}, {-50, 90}}},
        FillCase{"top", Image::FillMethod::Vertical, 1, 0.5f, {{0, 40}, {-50, 90}}, {{0, -40}, {50, -90}}},
        FillCase{"empty", Image::FillMethod::Horizontal, 0, 0.f, {}, {{-90, 0}, {0, 0}, {90, 0}}},
        FillCase{"full", Image::FillMethod::Radial360, 0, 1.f, {{-80, -80}, {80, 80}, {0, 0}}, {}},
        // Half a turn from the bottom, clockwise: the left half.
        FillCase{"radial_half",
                 Image::FillMethod::Radial360,
                 0,
                 0.5f,
                 {{-60, 20}, {-60, -20}},
                 {{60, 20}, {60, -20}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });
