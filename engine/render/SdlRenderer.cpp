#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The pixels whose centres lie inside the rect, as a rect on whole pixels. Each edge is rounded on
// its own, so two rects that share an edge still share it.
RectF OnWholePixels(const RectF& r) {
    const float x0 = std::ceil(r.x - 0.5f), y0 = std::ceil(r.y - 0.5f);
    const float x1 = std::ceil(r.Right() - 0.5f), y1 = std::ceil(r.Bottom() - 0.5f);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(Window& window, bool vsync, std::string* error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window.Handle(), -1, flags);
    if (!r) {
        Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        r = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        const std::string msg = std::string("Renderer: cannot create a renderer: ") + SDL_GetError();
        Log::Error(msg);
        if (error) *error = msg;
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForSurface(int width, int height) {
    // No alpha channel, like a window's surface: the picture is what a screen shows, and SDL's
    // blending cannot leave edge pixels of an opaque frame part transparent.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_XRGB8888);
    if (!s) {
        Log::Error(std::string("Renderer: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Renderer: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Premultiplied textures filter without dark fringes; the software renderer lacks custom
    // blend modes, so it gets straight alpha.
    premultiplied_ = accelerated_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ShapePainter p(64, 64);
    p.Fill(ShapePainter::Circle(32, 32, 32), ColorF{1, 1, 1, 1});
    roundTexture_ = Texture::Create(p.ToImage());
    // The first upload settles whether this renderer takes premultiplied textures.
    Upload(roundTexture_);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SizeI SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderer::BeginFrame(ColorF clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);
    OnClipChanged();
}

void SdlRenderer::EndFrame() {
    SDL_RenderPresent(renderer_);
    // Line textures of text come and go; let their GPU copies go with them.
    if (++frame_ % 60 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

Bitmap SdlRenderer::Screenshot() {
    const SizeI size = OutputSize();
    Bitmap img(size.width, size.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.Data(), size.width * 4) != 0)
        Log::Warning(std::string("Renderer: screenshot failed: ") + SDL_GetError());
    return img;
}

void SdlRenderer::OnClipChanged() {
    if (!HasClip()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF c = EffectiveClip();
    const int x0 = static_cast<int>(std::ceil(c.x - 0.5f)), y0 = static_cast<int>(std::ceil(c.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(c.Right() - 0.5f)),
              y1 = static_cast<int>(std::ceil(c.Bottom() - 0.5f));
    // SDL reads an empty clip as "no clip"; a one-pixel rect off screen clips everything instead.
    SDL_Rect r = (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<const Texture>& texture) {
    if (auto it = textures_.find(texture->Id()); it != textures_.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->Width(), texture->Height());
    if (!t) {
        Log::Warning(std::string("Renderer: texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    if (premultiplied_ && SDL_SetTextureBlendMode(t, PremultipliedBlend()) == 0) {
        SDL_UpdateTexture(t, nullptr, texture->Premultiplied(), texture->Width() * 4);
    } else {
        premultiplied_ = false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t, nullptr, texture->Straight().Data(), texture->Width() * 4);
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[texture->Id()] = {texture, t};
    return t;
}

void SdlRenderer::Submit(SDL_Texture* texture) {
    if (!vertices_.empty() && texture)
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::Quad(const Texture& t, const RectF& src, const RectF& dst, float rotationDeg, Vec2F pivot,
                       ColorF tint) {
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float a = std::clamp(tint.a, 0.0f, 1.0f) * GlobalAlpha();
    const float k = premultiplied_ ? a : 1.0f;
    const SDL_Color col{Byte(tint.r * k), Byte(tint.g * k), Byte(tint.b * k), Byte(a)};
    // SDL's software renderer copies an upright quad as a rect, cutting its position and its size to
    // whole pixels each on its own; pieces that meet (a sliced sprite's) would leave a column or row
    // of pixels between them. On whole pixels the cut changes nothing.
    const RectF d = (rotationDeg == 0 && !accelerated_) ? OnWholePixels(dst) : dst;
    if (d.Empty()) return;
    const float xs[4] = {d.x, d.Right(), d.Right(), d.x}, ys[4] = {d.y, d.y, d.Bottom(), d.Bottom()};
    const float us[4] = {src.x, src.Right(), src.Right(), src.x},
                vs[4] = {src.y, src.y, src.Bottom(), src.Bottom()};
    const int base = static_cast<int>(vertices_.size());
    auto vertex = [&](float x, float y, float u, float v) {
        const float dx = x - pivot.x, dy = y - pivot.y;
        SDL_Vertex out;
        out.position = {pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs};
        out.color = col;
        out.tex_coord = {u / t.Width(), v / t.Height()};
        vertices_.push_back(out);
    };
    for (int i = 0; i < 4; ++i) vertex(xs[i], ys[i], us[i], vs[i]);
    if (rotationDeg == 0) {
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        return;
    }
    // A turned quad goes as four triangles around its centre. SDL's software renderer copies two
    // triangles that make an upright rectangle as a plain unturned picture, which would lose a
    // quarter or half turn.
    vertex(d.x + d.w * 0.5f, d.y + d.h * 0.5f, src.x + src.w * 0.5f, src.y + src.h * 0.5f);
    for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) indices_.push_back(base + i);
}

void SdlRenderer::RadialFan(const Texture& t, const RectF& src, const RectF& dst, float rotationDeg,
                            Vec2F pivot, ColorF tint, int origin, float amount, bool clockwise) {
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float a = std::clamp(tint.a, 0.0f, 1.0f) * GlobalAlpha();
    const float k = premultiplied_ ? a : 1.0f;
    const SDL_Color col{Byte(tint.r * k), Byte(tint.g * k), Byte(tint.b * k), Byte(a)};
    auto vertex = [&](float nu, float nv) {
        const float x = dst.x + nu * dst.w, y = dst.y + nv * dst.h;
        const float dx = x - pivot.x, dy = y - pivot.y;
        SDL_Vertex v;
        v.position = {pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs};
        v.color = col;
        v.tex_coord = {(src.x + nu * src.w) / t.Width(), (src.y + nv * src.h) / t.Height()};
        return v;
    };
    static constexpr float startAngle[4] = {std::numbers::pi_v<float> / 2, 0.0f,
                                            -std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>};
    const float start = startAngle[std::clamp(origin, 0, 3)];
    const float sweep =
        std::clamp(amount, 0.0f, 1.0f) * 2.0f * std::numbers::pi_v<float> * (clockwise ? 1.0f : -1.0f);
    const int steps =
        std::max(4, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi_v<float> / 180.0f))));
    const int centre = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(0.5f, 0.5f));
    for (int i = 0; i <= steps; ++i) {
        const float ang = start + sweep * i / steps;
        const float dx = std::cos(ang), dy = std::sin(ang);
        const float s =
            0.5f / std::max(std::abs(dx), std::abs(dy));  // ray from the centre to the square's edge
        vertices_.push_back(vertex(0.5f + dx * s, 0.5f + dy * s));
        if (i > 0) {
            indices_.push_back(centre);
            indices_.push_back(centre + i);
            indices_.push_back(centre + i + 1);
        }
    }
}

void SdlRenderer::DrawRect(const RectF& rect, ColorF color, float cornerRadius) {
    if (rect.Empty()) return;
    const float radius =
        std::isfinite(cornerRadius) ? std::clamp(cornerRadius, 0.0f, std::min(rect.w, rect.h) * 0.5f) : 0;
    if (radius > 0.5f) {
        Sprite round = Sprite::FromTexture("round", roundTexture_, {32, 32, 32, 32});
        SpriteDrawOptions o;
        o.tint = color;
        o.type = ImageType::Sliced;
        o.sliceScale = radius / 32.0f;
        DrawSprite(round, rect, o);
        return;
    }
    const float a = std::clamp(color.a, 0.0f, 1.0f) * GlobalAlpha();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(a));
    // The software renderer cuts a rect's position and size to whole pixels each on its own and
    // widens a thin one to a pixel; a rect on whole pixels is filled exactly.
    const RectF d = accelerated_ ? rect : OnWholePixels(rect);
    if (d.Empty()) return;
    const SDL_FRect r{d.x, d.y, d.w, d.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& o) {
    if (!sprite.Valid() || dst.Empty()) return;
    SDL_Texture* tex = Upload(sprite.texture);
    if (!tex) return;
    const Texture& t = *sprite.texture;
    const Vec2F pivot{dst.x + dst.w * o.pivot.x, dst.y + dst.h * o.pivot.y};
    const float rot = std::isfinite(o.rotationDeg) ? o.rotationDeg : 0.0f;
    switch (o.type) {
        case ImageType::Simple:
            Quad(t, sprite.source, dst, rot, pivot, o.tint);
            break;
        case ImageType::Sliced:
            for (const SlicePiece& p : SliceSprite(sprite, dst, o.sliceScale))
                Quad(t, p.src, p.dst, rot, pivot, o.tint);
            break;
        case ImageType::Filled:
            if (o.fillMethod == FillMethod::Radial360) {
                if (std::isfinite(o.fillAmount) && o.fillAmount > 0)
                    RadialFan(t, sprite.source, dst, rot, pivot, o.tint, o.fillOrigin, o.fillAmount,
                              o.fillClockwise);
            } else {
                RectF s, d;
                if (CutLinearFill(sprite, dst, o.fillMethod, o.fillOrigin, o.fillAmount, s, d))
                    Quad(t, s, d, rot, pivot, o.tint);
            }
            break;
    }
    Submit(tex);
}

}  // namespace engine
