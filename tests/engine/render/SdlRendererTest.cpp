#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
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

// Turned sprites go through SDL, each texture uploaded once; upright ones drawn off-screen are
// blended from the picture's own pixels and upload nothing.
TEST(SdlRenderer, UploadsEachTextureOnce) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(32);
    auto sdl = SdlRenderer::ForSurface(64, 64);
    ASSERT_TRUE(sdl);
    sdl->BeginFrame({0, 0, 0, 1});
    const size_t before = sdl->CachedTextures();
    for (int i = 0; i < 5; ++i) sdl->DrawSprite(atlas.Get("coin"), {0, 0, 32, 32}, ColorF{1, 1, 1, 1}, 30);
    EXPECT_EQ(sdl->CachedTextures(), before + 1);
    sdl->DrawSprite(atlas.Get("wood"), {0, 0, 32, 32}, ColorF{1, 1, 1, 1}, 30);
    EXPECT_EQ(sdl->CachedTextures(), before + 2);
    sdl->DrawSprite(atlas.Get("block_1"), {0, 0, 32, 32});
    sdl->DrawSprite(atlas.Get("block_2"), {0, 0, 20, 20});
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

// Screenshots are taken on machines with no display at all (CI, a terminal over ssh): the
// off-screen renderer must neither need one nor start SDL's video subsystem looking for one.
TEST(SdlRenderer, OffScreenDrawsWithoutAnyDisplay) {
    ScopedEnv a("DISPLAY", nullptr), b("WAYLAND_DISPLAY", nullptr), c("SDL_VIDEODRIVER", nullptr);
    const bool videoBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    auto sdl = SdlRenderer::ForSurface(300, 300);
    ASSERT_TRUE(sdl);
    EXPECT_FALSE(sdl->Accelerated());
    DrawSample(*sdl, atlas);
    const Bitmap shot = sdl->Screenshot();
    ASSERT_EQ(shot.Width(), 300);
    ASSERT_EQ(shot.Height(), 300);
    auto rgb = [&](int x, int y) {
        const uint8_t* p = shot.Pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(295, 295), (std::array<int, 3>{0x1F, 0x2B, 0x5E}));  // the clear colour
    EXPECT_EQ(rgb(20, 20), (std::array<int, 3>{255, 128, 0}));         // the opaque orange rect
    EXPECT_EQ(rgb(70, 130), (std::array<int, 3>{255, 255, 255}));      // the rounded white one
    EXPECT_EQ(shot.Pixel(150, 150)[3], 255);                           // frames are opaque
    if (!videoBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    sdl->EndFrame();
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
