// The off-screen renderer keeps a frame's draws until the frame ends: draws an opaque rect hides
// are dropped, and see-through rects are blended by our own code. Both must leave exactly the
// picture that sending every draw to SDL one by one leaves.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFactory.h"

namespace engine {
namespace {

// A busy frame: sprites of every kind, text, clips and see-through rects.
void DrawBusyFrame(Renderer& r, const SpriteAtlas& atlas) {
    r.BeginFrame(ColorF::Hex(0x1F2B5E));
    r.DrawSlicedSprite(atlas.Get("panel_dark"), {10, 10, 280, 200}, ColorF{1, 1, 1, 1}, 0.5f);
    for (int i = 0; i < 6; ++i)
        r.DrawSprite(atlas.Get("block_" + std::to_string(i)), {20.0f + i * 40, 30, 36, 36},
                     ColorF{1, 1, 1, 0.6f + 0.05f * i});
    r.DrawSprite(atlas.Get("coin"), {60, 90, 50, 50}, ColorF{1, 1, 1, 1}, 30);
    r.DrawFilledSprite(atlas.Get("circle"), {150, 90, 60, 60}, FillMethod::Radial360, 2, 0.7f);
    r.DrawRect({0, 0, 300, 300}, ColorF{0, 0, 0, 0.27f});  // a popup's dim
    r.PushClip({40, 60, 120, 90});
    r.DrawRect({20, 40, 200, 200}, ColorF{0.9f, 0.2f, 0.3f, 0.5f});
    r.DrawSprite(atlas.Get("gem_2"), {70, 70, 60, 60});
    r.PopClip();
    TextStyle s;
    s.size = 24;
    r.DrawText(s, "Score 1,234", {20, 220, 260, 40});
    r.DrawRect({3, 5, 151, 77}, ColorF{1, 1, 1, 0.13f});
    r.DrawRect({0, 0, 300, 300}, ColorF{0, 0, 0, 0.0f});  // a finished fade: changes nothing
}

TEST(FrameDraws, DrawsUnderAnOpaqueRectAreDroppedAndThePictureStaysTheSame) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    auto culled = SdlRenderer::ForSurface(300, 300);
    auto plain = SdlRenderer::ForSurface(300, 300);
    ASSERT_TRUE(culled && plain);
    for (const RectF& cover :
         {RectF{50, 20, 150, 140}, RectF{15.4f, 25.6f, 120.2f, 60.5f}, RectF{0, 0, 300, 300}}) {
        SCOPED_TRACE(cover.w);
        DrawBusyFrame(*culled, atlas);
        culled->DrawRect(cover, ColorF{0.3f, 0.8f, 0.4f, 1});
        culled->DrawSprite(atlas.Get("star_gold"), {100, 50, 60, 60});
        const size_t hidden = culled->HiddenDraws();
        const Bitmap a = culled->Screenshot();
        culled->EndFrame();

        DrawBusyFrame(*plain, atlas);
        plain->Screenshot();  // sends what was drawn so far: nothing of it can be dropped now
        plain->DrawRect(cover, ColorF{0.3f, 0.8f, 0.4f, 1});
        plain->DrawSprite(atlas.Get("star_gold"), {100, 50, 60, 60});
        EXPECT_EQ(plain->HiddenDraws(), 0u);
        const Bitmap b = plain->Screenshot();
        plain->EndFrame();

        EXPECT_GT(hidden, 0u);
        const ImageCompareResult r = CompareImages(a, b, 0, 0.0);
        EXPECT_TRUE(r.match) << r.message;
    }
}

TEST(FrameDraws, AScreenCoveringOpaqueRectLeavesOnlyItselfAndWhatComesAfter) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    auto sdl = SdlRenderer::ForSurface(200, 100);
    ASSERT_TRUE(sdl);
    sdl->BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < 5; ++i) sdl->DrawSprite(atlas.Get("coin"), {10.0f * i, 10, 40, 40});
    sdl->DrawRect({0, 0, 200, 100}, ColorF{0, 0, 0, 1});  // a scene's black fade
    sdl->DrawSprite(atlas.Get("coin"), {10, 10, 40, 40});
    EXPECT_EQ(sdl->HiddenDraws(), 6u);  // the clear and five coins
    EXPECT_EQ(sdl->PendingDraws(), 2u);
    sdl->EndFrame();
}

// The same see-through rects sent straight to SDL's software renderer.
TEST(FrameDraws, SeeThroughRectsBlendExactlyAsSdlBlendsThem) {
    const int w = 97, h = 61;
    auto ours = SdlRenderer::ForSurface(w, h);
    ASSERT_TRUE(ours);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(surface && sdl);
    struct Fill {
        SDL_Rect rect;
        SDL_Color color;
    };
    std::vector<Fill> fills;
    // Stripes of many colours under the see-through rects, then rects of every alpha.
    for (int x = 0; x < w; x += 7)
        fills.push_back({{x, 0, 7, h}, {Uint8(x * 37), Uint8(255 - x * 11), Uint8(x * 5 + 40), 255}});
    for (int a = 1; a < 255; a += 23)
        fills.push_back(
            {{a % 31, a % 17, 13 + a % 50, 9 + a % 40}, {Uint8(a), Uint8(200 - a / 2), 90, Uint8(a)}});
    fills.push_back({{0, 0, w, h}, {0, 0, 0, 254}});
    fills.push_back({{5, 5, w - 10, h - 10}, {255, 255, 255, 1}});

    ours->BeginFrame({0, 0, 0, 1});
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Fill& f : fills) {
        ours->DrawRect(
            {float(f.rect.x), float(f.rect.y), float(f.rect.w), float(f.rect.h)},
            ColorF{f.color.r / 255.0f, f.color.g / 255.0f, f.color.b / 255.0f, f.color.a / 255.0f});
        SDL_SetRenderDrawColor(sdl, f.color.r, f.color.g, f.color.b, f.color.a);
        SDL_RenderFillRect(sdl, &f.rect);
    }
    const Bitmap a = ours->Screenshot();
    ours->EndFrame();
    Bitmap b(w, h);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, b.Data(), w * 4);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    const ImageCompareResult r = CompareImages(a, b, 0, 0.0);
    EXPECT_TRUE(r.match) << r.message;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Our renderer and SDL's own software renderer side by side on pictures of one size, both cleared
// to the same colour: what each draws is compared pixel for pixel.
class SideBySide {
public:
    SideBySide(int w, int h)
        : w_(w),
          h_(h),
          ours_(SdlRenderer::ForSurface(w, h)),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888)),
          sdl_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (!Ready()) return;
        ours_->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        SDL_SetRenderDrawColor(sdl_, 26, 51, 77, 255);
        SDL_RenderClear(sdl_);
    }
    ~SideBySide() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Ready() const { return ours_ && sdl_; }
    SdlRenderer& Ours() { return *ours_; }
    SDL_Renderer* Sdl() { return sdl_; }
    // The picture as an SDL texture, blended and scaled as the renderer sets its own.
    SDL_Texture* Upload(const Bitmap& img) {
        SDL_Texture* t =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.Width(), img.Height());
        SDL_UpdateTexture(t, nullptr, img.Data(), img.Width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures_.push_back(t);
        return t;
    }
    ImageCompareResult Compare() {
        const Bitmap a = ours_->Screenshot();
        ours_->EndFrame();
        Bitmap b(w_, h_);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, b.Data(), w_ * 4);
        return CompareImages(a, b, 0, 0.0);
    }

private:
    int w_, h_;
    std::unique_ptr<SdlRenderer> ours_;
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::vector<SDL_Texture*> textures_;
};

ColorF Tint(SDL_Color c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Sprites drawn at other sizes than their texels come from copies kept at the drawn size; the
// picture must be the one SDL's software renderer makes drawing (and scaling) the texture itself
// every time.
TEST(FrameDraws, SpritesLookExactlyAsSdlDrawsThem) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    SideBySide both(160, 120);
    ASSERT_TRUE(both.Ready());
    struct Draw {
        const char* sprite;
        SDL_Rect dst;
        SDL_Color tint;
    };
    const Draw draws[] = {
        {"block_2", {4, 4, 48, 48}, {255, 255, 255, 255}},
        {"coin", {40, 20, 37, 51}, {255, 255, 255, 200}},
        {"gem_1", {90, 10, 66, 66}, {200, 120, 255, 255}},
        {"block_5", {10, 70, 20, 20}, {255, 255, 255, 90}},
        {"block_2", {4, 4, 48, 48}, {255, 255, 255, 255}},
        {"wood", {120, 60, 64, 64}, {255, 255, 255, 255}},
        {"star_gold", {60, 80, 100, 30}, {255, 255, 255, 255}},
        {"coin", {90, 56, 64, 64}, {255, 255, 255, 255}},  // at its own size
        {"block_1", {0, 56, 64, 64}, {255, 255, 255, 140}},
        {"gem_3", {40, 50, 64, 64}, {90, 255, 180, 255}},
    };
    for (const Draw& d : draws) {
        const Sprite& s = atlas.Get(d.sprite);
        both.Ours().DrawSprite(s, {float(d.dst.x), float(d.dst.y), float(d.dst.w), float(d.dst.h)}, Tint(d.tint));
        SDL_Texture* t = both.Upload(s.texture->Straight());
        SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
        SDL_SetTextureAlphaMod(t, d.tint.a);
        SDL_RenderCopy(both.Sdl(), t, nullptr, &d.dst);
    }
    // The same sprite at the same size shares one copy; one partly off the picture is drawn plainly.
    EXPECT_EQ(both.Ours().ScaledCopies(), 5u);
    const ImageCompareResult r = both.Compare();
    EXPECT_TRUE(r.match) << r.message;
}

// A picture with no two texels alike in a row: its scaled copies are real copies, not a fill.
Bitmap Gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Set(x, y, ColorF{x / float(w), y / float(h), 0.5f, 1});
    return b;
}

// Sliced sprites at many sizes and tints (fractional borders, and a middle of one colour drawn as a
// filled rect among them) against their pieces sent to SDL one by one.
TEST(FrameDraws, SlicedSpritesLookExactlyAsSdlDrawsTheirPieces) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    SideBySide both(300, 200);
    ASSERT_TRUE(both.Ready());
    struct Draw {
        const char* sprite;
        SDL_Rect dst;
        SDL_Color tint;
        float sliceScale;
    };
    // A frame of gradient around a see-through middle of one colour.
    Bitmap framed = Gradient(30, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) framed.Set(x, y, ColorF{0.9f, 0.7f, 0.2f, 0.6f});
    const Sprite frame = Sprite::FromTexture("framed", Texture::Create(framed), {10, 10, 10, 10});
    const Draw draws[] = {
        {"panel", {4, 4, 200, 120}, {255, 255, 255, 255}, 0.5f},
        {"panel_dark", {30, 50, 250, 140}, {255, 255, 255, 170}, 0.5f},
        {"framed", {60, 30, 130, 100}, {255, 255, 255, 255}, 1.0f},
        {"panel", {150, 20, 140, 90}, {120, 200, 255, 255}, 1.0f},
        {"framed", {120, 100, 170, 90}, {200, 255, 160, 200}, 1.0f},
        {"panel_dark", {10, 120, 90, 70}, {255, 180, 90, 120}, 0.25f},
    };
    size_t middles = 0;
    for (const Draw& d : draws) {
        const Sprite& s = d.sprite == std::string("framed") ? frame : atlas.Get(d.sprite);
        const RectF dst{float(d.dst.x), float(d.dst.y), float(d.dst.w), float(d.dst.h)};
        both.Ours().DrawSlicedSprite(s, dst, Tint(d.tint), d.sliceScale);
        const Bitmap& img = s.texture->Straight();
        SDL_Texture* t = both.Upload(img);
        for (const SlicePiece& p : SliceSprite(s, dst, d.sliceScale)) {
            // Two triangles, as the renderer once sent every piece.
            const float tw = float(img.Width()), th = float(img.Height());
            SDL_Vertex v[4];
            const float xs[4] = {p.dst.x, p.dst.Right(), p.dst.Right(), p.dst.x};
            const float ys[4] = {p.dst.y, p.dst.y, p.dst.Bottom(), p.dst.Bottom()};
            const float us[4] = {p.src.x, p.src.Right(), p.src.Right(), p.src.x};
            const float vs[4] = {p.src.y, p.src.y, p.src.Bottom(), p.src.Bottom()};
            for (int i = 0; i < 4; ++i) v[i] = {{xs[i], ys[i]}, d.tint, {us[i] / tw, vs[i] / th}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(both.Sdl(), t, v, 4, idx, 6);
            const SDL_Rect src{int(p.src.x), int(p.src.y), int(p.src.w), int(p.src.h)};
            bool uniform = true;
            for (int y = src.y; y < src.y + src.h; ++y)
                for (int x = src.x; x < src.x + src.w; ++x)
                    uniform = uniform && std::memcmp(img.Pixel(x, y), img.Pixel(src.x, src.y), 4) == 0;
            middles += uniform && (p.src.w != p.dst.w || p.src.h != p.dst.h);
        }
    }
    EXPECT_GT(middles, 0u);  // the case of a piece drawn as a filled rect is there
    const ImageCompareResult r = both.Compare();
    EXPECT_TRUE(r.match) << r.message;
}

// A clip cuts the scaled copy itself: inside the clip the picture is the unclipped one, outside it
// the background, whatever the copy's size.
TEST(FrameDraws, AClippedSpriteIsTheUnclippedOneCutToTheClip) {
    const SpriteAtlas atlas = SpriteFactory::CreateAtlas(64);
    const Sprite gradient = Sprite::FromTexture("gradient", Texture::Create(Gradient(50, 40)));
    const int w = 200, h = 160;
    auto sdl = SdlRenderer::ForSurface(w, h);
    ASSERT_TRUE(sdl);
    const RectF clip{37, 23, 91, 70};
    for (const auto& [sprite, dst, tint] :
         {std::tuple{gradient, RectF{10, 5, 160, 130}, ColorF{1, 1, 1, 1}},
          std::tuple{atlas.Get("coin"), RectF{20, 10, 150, 100}, ColorF{1, 0.8f, 0.6f, 0.7f}},
          std::tuple{atlas.Get("gem_1"), RectF{100, 60, 64, 64}, ColorF{1, 1, 1, 0.5f}}}) {
        SCOPED_TRACE(sprite.name);
        sdl->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        sdl->DrawSprite(sprite, dst, tint);
        const Bitmap whole = sdl->Screenshot();
        sdl->EndFrame();
        sdl->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        sdl->PushClip(clip);
        sdl->DrawSprite(sprite, dst, tint);
        sdl->PopClip();
        const Bitmap cut = sdl->Screenshot();
        sdl->EndFrame();
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= clip.x && x < clip.Right() && y >= clip.y && y < clip.Bottom();
                const uint8_t* expected = inside ? whole.Pixel(x, y) : whole.Pixel(0, h - 1);  // a corner the sprites miss
                wrong += std::memcmp(cut.Pixel(x, y), expected, 3) != 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FrameDraws, ScaledCopiesStayWithinTheirBudget) {
    auto sdl = SdlRenderer::ForSurface(1024, 1024);
    ASSERT_TRUE(sdl);
    auto texture = Texture::Create(Gradient(64, 64));
    const Sprite sprite = Sprite::FromTexture("red", texture);
    // A sprite growing frame by frame makes a new copy each time; the old ones are dropped.
    for (int size = 200; size < 1000; size += 20) {
        sdl->BeginFrame({0, 0, 0, 1});
        sdl->DrawSprite(sprite, {0, 0, float(size), float(size)});
        sdl->EndFrame();
        EXPECT_LE(sdl->ScaledCopyBytes(), SdlRenderer::kScaledCopyBudget);
    }
    EXPECT_GT(sdl->ScaledCopies(), 0u);
}

TEST(FrameDraws, AScaledCopyGoesWhenItsTextureDies) {
    auto sdl = SdlRenderer::ForSurface(256, 256);
    ASSERT_TRUE(sdl);
    {
        const Sprite sprite = Sprite::FromTexture("gradient", Texture::Create(Gradient(64, 64)));
        sdl->BeginFrame({0, 0, 0, 1});
        sdl->DrawSprite(sprite, {0, 0, 100, 100});
        sdl->EndFrame();
        EXPECT_EQ(sdl->ScaledCopies(), 1u);
    }
    sdl->BeginFrame({0, 0, 0, 1});
    sdl->EndFrame();
    EXPECT_EQ(sdl->ScaledCopies(), 0u);
    EXPECT_EQ(sdl->ScaledCopyBytes(), 0u);
}

}  // namespace
}  // namespace engine
