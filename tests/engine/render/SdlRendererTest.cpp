#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Draws the same few things on any backend.
void DrawSample(Renderer& r, const SpriteAtlas& atlas) {
    r.BeginFrame(ColorF::Hex(0x1F2B5E));
    r.DrawRect({10, 10, 100, 60}, ColorF{1, 0.5f, 0, 1});
    r.DrawRect({40, 30, 100, 60}, ColorF{0, 0.6f, 1, 0.5f});
    r.DrawRect({10, 100, 120, 60}, ColorF{1, 1, 1, 1}, 16);
    r.DrawSprite(atlas.Get("block_3"), {150, 10, 80, 80});
    r.DrawSlicedSprite(atlas.Get("panel"), {150, 100, 140, 80}, ColorF{1, 1, 1, 1}, 0.5f);
    r.DrawFilledSprite(atlas.Get("circle"), {20, 180, 80, 80}, FillMethod::Radial360, 2, 0.6f);
    r.PushClip({200, 190, 40, 40});
    r.DrawSprite(atlas.Get("block_0"), {180, 180, 80, 80}, ColorF{1, 1, 1, 1}, 20);
    r.PopClip();
    TextStyle s;
    s.size = 22;
    r.DrawText(s, "Score 120", {120, 240, 170, 40});
}

TEST(SdlRenderer, OffScreenOutputMatchesTheSoftwareRenderer) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    auto sdl = SdlRenderer::ForSurface(300, 300);
    ASSERT_TRUE(sdl);
    SoftwareRenderer soft(300, 300);
    DrawSample(*sdl, atlas);
    DrawSample(soft, atlas);
    const Bitmap a = sdl->Screenshot(), b = soft.Screenshot();
    // The two rasterizers sample and round differently along edges; the bodies must agree.
    const ImageCompareResult r = CompareImages(a, b, 24, 0.03);
    EXPECT_TRUE(r.match) << r.message;
    sdl->EndFrame();
}

TEST(SdlRenderer, UploadsEachTextureOnce) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(32);
    auto sdl = SdlRenderer::ForSurface(64, 64);
    ASSERT_TRUE(sdl);
    sdl->BeginFrame({0, 0, 0, 1});
    const size_t before = sdl->CachedTextures();
    for (int i = 0; i < 5; ++i) sdl->DrawSprite(atlas.Get("coin"), {0, 0, 32, 32});
    EXPECT_EQ(sdl->CachedTextures(), before + 1);
    sdl->DrawSprite(atlas.Get("wood"), {0, 0, 32, 32});
    EXPECT_EQ(sdl->CachedTextures(), before + 2);
    sdl->EndFrame();
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Display, WithoutADisplayTheWindowExplainsHowToPlayHeadless) {
    ScopedEnv a("DISPLAY", nullptr), b("WAYLAND_DISPLAY", nullptr), c("SDL_VIDEODRIVER", nullptr);
    EXPECT_EQ(Display::Probe(),
              "No display found (DISPLAY is not set); run with --headless to play without a window");
    std::string error;
    EXPECT_EQ(Window::Create({}, &error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos);
}

TEST(NullRenderer, CountsDrawsAndStillMeasuresText) {
    NullRenderer r(320, 480);
    r.BeginFrame({0, 0, 0, 1});
    r.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    TextStyle s;
    s.size = 20;
    r.DrawText(s, "one\ntwo", {0, 0, 300, 100});
    EXPECT_EQ(r.Frames(), 1);
    EXPECT_EQ(r.Rects(), 1);
    if (FontLibrary::Shared().Available()) {
        EXPECT_EQ(r.Sprites(), 2);  // a line texture each
    }
    const Vec2F size = r.MeasureText(s, "one\ntwo");
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 20);
    EXPECT_EQ(r.Screenshot().Width(), 320);
}

}  // namespace
}  // namespace engine
