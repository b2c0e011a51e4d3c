#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <numbers>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

int Floor(float v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f));
}
int Ceil(float v) {
    return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f));
}

// x / 255 for x up to 255 * 255, without a division.
uint16_t Div255(uint16_t x) {
    return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// Our own blending over an XRGB8888 surface, with the arithmetic of SDL's software renderer, so
// that a frame is the picture SDL would draw. A pixel's bytes there are blue, green, red, unused
// (cleared). Colours come modulated already, channels in that order with alpha last. Two sums:
//  - a modulated copy and a filled rect: premultiplied c * a / 255, then d' = c + d * (255 - a) / 255;
//  - a plain copy (no colour or alpha modulation): d' = d + ((c - d) * a >> 8), and c where opaque.
template <bool Plain>
void BlendPixel(const uint16_t (&c)[4], uint8_t* p) {
    const int a = c[3];
    for (int k = 0; k < 3; ++k) {
        if constexpr (Plain)
            p[k] = static_cast<uint8_t>(a == 255 ? c[k] : p[k] + (((c[k] - p[k]) * a) >> 8));
        else
            p[k] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(c[k] * a)) +
                                        Div255(static_cast<uint16_t>((255 - a) * p[k])));
    }
    p[3] = 0;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, for x up to 255 * 255.
__m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as eight 16-bit lanes: colour c over the surface's d.
template <bool Plain>
__m128i BlendTwo(__m128i c, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i out;
    if constexpr (Plain) {
        // (c - d) * a needs 17 bits: bits 8 to 23 of the product, from its high and low halves.
        const __m128i diff = _mm_sub_epi16(c, d);
        const __m128i q = _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epi16(diff, a), 8),
                                       _mm_srli_epi16(_mm_mullo_epi16(diff, a), 8));
        const __m128i opaque = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
        out = _mm_or_si128(_mm_and_si128(opaque, c), _mm_andnot_si128(opaque, _mm_add_epi16(d, q)));
    } else {
        out = _mm_add_epi16(Div255x8(_mm_mullo_epi16(c, a)),
                            Div255x8(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
    }
    return _mm_and_si128(out, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0));
}
#endif

uint8_t* SurfaceRow(SDL_Surface* surface, const SDL_Rect& r, int y) {
    return static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(r.y + y) * surface->pitch +
           static_cast<size_t>(r.x) * 4;
}

// A rect of one colour (r, g, b, a) blended over the surface, four pixels at a time: SDL goes one
// at a time, and a frame has full-screen dims and fades.
template <bool Plain>
void BlendFill(SDL_Surface* surface, SDL_Rect r, SDL_Color color) {
    const uint16_t c[4] = {color.b, color.g, color.r, color.a};
#if defined(__SSE2__)
    const __m128i cv = _mm_setr_epi16(short(c[0]), short(c[1]), short(c[2]), short(c[3]), short(c[0]),
                                      short(c[1]), short(c[2]), short(c[3]));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < r.h; ++y) {
        uint8_t* p = SurfaceRow(surface, r, y);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= r.w; i += 4, p += 16) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = BlendTwo<Plain>(cv, _mm_unpacklo_epi8(under, zero));
            const __m128i hi = BlendTwo<Plain>(cv, _mm_unpackhi_epi8(under, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < r.w; ++i, p += 4) BlendPixel<Plain>(c, p);
    }
}

// Straight-alpha RGBA texels copied over the surface, each modulated by `mod` (c * m / 255, alpha
// too) unless it is plain white. `src` is the texel that lands on the rect's first pixel, `pitch`
// the bytes of a texel row.
template <bool Plain>
void BlendCopy(SDL_Surface* surface, SDL_Rect r, const uint8_t* src, int pitch, SDL_Color mod) {
    const uint16_t m[4] = {mod.b, mod.g, mod.r, mod.a};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i modv = _mm_setr_epi16(short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]),
                                        short(m[1]), short(m[2]), short(m[3]));
    // Texel bytes r, g, b, a to the surface's order.
    const auto channels = [&](__m128i texel) {
        const __m128i c =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        if constexpr (Plain) return c;
        return Div255x8(_mm_mullo_epi16(c, modv));
    };
#endif
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* s = src + static_cast<size_t>(y) * pitch;
        uint8_t* p = SurfaceRow(surface, r, y);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= r.w; i += 4, s += 16, p += 16) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = BlendTwo<Plain>(channels(_mm_unpacklo_epi8(in, zero)), _mm_unpacklo_epi8(under, zero));
            const __m128i hi = BlendTwo<Plain>(channels(_mm_unpackhi_epi8(in, zero)), _mm_unpackhi_epi8(under, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < r.w; ++i, s += 4, p += 4) {
            uint16_t c[4] = {s[2], s[1], s[0], s[3]};
            if constexpr (!Plain)
                for (int k = 0; k < 4; ++k) c[k] = Div255(static_cast<uint16_t>(c[k] * m[k]));
            BlendPixel<Plain>(c, p);
        }
    }
}

bool White(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// A texel (r, g, b, a) modulated by a draw's colour, as SDL modulates it.
SDL_Color Modulated(const std::array<uint8_t, 4>& texel, SDL_Color mod) {
    return {static_cast<Uint8>(texel[0] * mod.r / 255), static_cast<Uint8>(texel[1] * mod.g / 255),
            static_cast<Uint8>(texel[2] * mod.b / 255), static_cast<Uint8>(texel[3] * mod.a / 255)};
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

struct SdlRenderer::Command {
    enum class Kind { Clear, Fill, Triangles, Blit };
    Kind kind = Kind::Fill;
    PixelBox box;  // what it may touch
    bool clipped = false;
    PixelBox clip;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_FRect rect{};
    SDL_Texture* texture = nullptr;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // Blit: the texel that lands on the box's first pixel, and the bytes of a texel row; `color`
    // modulates.
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    // Fill: a uniform piece of a picture copied without modulation, blended as SDL blends such a copy.
    bool plain = false;
    bool hidden = false;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    const SizeI size = OutputSize();
    outWidth_ = size.width, outHeight_ = size.height;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Premultiplied textures filter without dark fringes; the software renderer lacks custom
    // blend modes, so it gets straight alpha.
    premultiplied_ = accelerated_;
    ownBlend_ = surface_ && surface_->format->format == SDL_PIXELFORMAT_XRGB8888;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ShapePainter p(64, 64);
    p.Fill(ShapePainter::Circle(32, 32, 32), ColorF{1, 1, 1, 1});
    roundTexture_ = Texture::Create(p.ToImage());
    // The first upload settles whether this renderer takes premultiplied textures.
    Upload(roundTexture_);
}

SdlRenderer::~SdlRenderer() {
    DropScaledCopies(true);
    for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SizeI SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

size_t SdlRenderer::PendingDraws() const {
    return static_cast<size_t>(
        std::count_if(commands_.begin(), commands_.end(), [](const Command& c) { return !c.hidden; }));
}

void SdlRenderer::BeginFrame(ColorF clear) {
    commands_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    frameTextures_.clear();
    hidden_ = 0;
    const SizeI size = OutputSize();
    outWidth_ = size.width, outHeight_ = size.height;
    OnClipChanged();
    Command c;
    c.kind = Command::Kind::Clear;
    c.box = {0, 0, outWidth_, outHeight_};
    c.color = {Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a)};
    commands_.push_back(c);
}

SdlRenderer::PixelBox SdlRenderer::Clipped(PixelBox b) const {
    const PixelBox limit = clipped_ ? clip_ : PixelBox{0, 0, outWidth_, outHeight_};
    b.x0 = std::max({b.x0, limit.x0, 0}), b.y0 = std::max({b.y0, limit.y0, 0});
    b.x1 = std::min({b.x1, limit.x1, outWidth_}), b.y1 = std::min({b.y1, limit.y1, outHeight_});
    return b;
}

void SdlRenderer::Queue(const Command& command) {
    if (command.box.Empty()) return;  // wholly clipped or off the output: SDL would draw nothing
    Command c = command;
    c.clipped = clipped_;
    c.clip = clip_;
    commands_.push_back(c);
}

void SdlRenderer::HideUnder(const PixelBox& opaque) {
    if (opaque.Empty()) return;
    if (opaque.Contains({0, 0, outWidth_, outHeight_})) {
        // Everything so far is covered: forget it.
        for (const Command& c : commands_) hidden_ += c.hidden ? 0 : 1;
        commands_.clear();
        frameVertices_.clear();
        frameIndices_.clear();
        return;
    }
    for (Command& c : commands_)
        if (!c.hidden && opaque.Contains(c.box)) {
            c.hidden = true;
            ++hidden_;
        }
}

void SdlRenderer::Flush() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool clipped = false;
    PixelBox clip;
    for (const Command& c : commands_) {
        if (c.hidden) continue;
        if (c.clipped != clipped || (c.clipped && (c.clip.x0 != clip.x0 || c.clip.y0 != clip.y0 ||
                                                   c.clip.x1 != clip.x1 || c.clip.y1 != clip.y1))) {
            clipped = c.clipped;
            clip = c.clip;
            const SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
            SDL_RenderSetClipRect(renderer_, clipped ? &r : nullptr);
        }
        switch (c.kind) {
            case Command::Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer_);
                break;
            case Command::Kind::Fill:
                if (ownBlend_ && c.blend == SDL_BLENDMODE_BLEND) {
                    // Our own blend, straight into the surface once SDL has drawn what came before.
                    SDL_RenderFlush(renderer_);
                    SDL_Rect r{c.box.x0, c.box.y0, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0};
                    const SDL_Rect fill{static_cast<int>(c.rect.x), static_cast<int>(c.rect.y),
                                        static_cast<int>(c.rect.w), static_cast<int>(c.rect.h)};
                    if (SDL_IntersectRect(&r, &fill, &r)) {
                        if (c.plain)
                            BlendFill<true>(surface_, r, c.color);
                        else
                            BlendFill<false>(surface_, r, c.color);
                    }
                    break;
                }
                SDL_SetRenderDrawBlendMode(renderer_, c.blend);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.rect);
                break;
            case Command::Kind::Triangles:
                SDL_RenderGeometry(renderer_, c.texture, frameVertices_.data() + c.firstVertex, c.vertexCount,
                                   frameIndices_.data() + c.firstIndex, c.indexCount);
                break;
            case Command::Kind::Blit: {
                SDL_RenderFlush(renderer_);
                const SDL_Rect r{c.box.x0, c.box.y0, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0};
                if (White(c.color))
                    BlendCopy<true>(surface_, r, c.pixels, c.pitch, c.color);
                else
                    BlendCopy<false>(surface_, r, c.pixels, c.pitch, c.color);
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    commands_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    frameTextures_.clear();
}

void SdlRenderer::EndFrame() {
    Flush();
    SDL_RenderPresent(renderer_);
    // Line textures of text come and go; let their GPU copies go with them.
    DropScaledCopies(false);
    if (++frame_ % 60 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                released_ += it->second.bytes;
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
#if defined(__GLIBC__)
        // Text lines come and go every frame and leave holes all through the heap (the GPU
        // driver's copies of them too), which the allocator keeps; once enough has gone, hand the
        // free pages back, so the process does not hold every picture it ever showed.
        if (released_ > (16u << 20)) {
            malloc_trim(0);
            released_ = 0;
        }
#endif
    }
}

Bitmap SdlRenderer::Screenshot() {
    Flush();
    const SizeI size = OutputSize();
    Bitmap img(size.width, size.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.Data(), size.width * 4) != 0)
        Log::Warning(std::string("Renderer: screenshot failed: ") + SDL_GetError());
    return img;
}

void SdlRenderer::OnClipChanged() {
    // Kept for the draws that follow; an empty clip hides them all (SDL itself would read an
    // empty clip rect as none).
    clipped_ = HasClip();
    if (!clipped_) return;
    const RectF c = EffectiveClip();
    clip_ = {Ceil(c.x - 0.5f), Ceil(c.y - 0.5f), Ceil(c.Right() - 0.5f), Ceil(c.Bottom() - 0.5f)};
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
        texture->Premultiply(premultiplyBuffer_);
        SDL_UpdateTexture(t, nullptr, premultiplyBuffer_.data(), texture->Width() * 4);
        if (premultiplyBuffer_.size() > (1u << 18)) std::vector<uint32_t>().swap(premultiplyBuffer_);
    } else {
        premultiplied_ = false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t, nullptr, texture->Straight().Data(), texture->Width() * 4);
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[texture->Id()] = {texture, t, static_cast<size_t>(texture->Width()) * texture->Height() * 4};
    return t;
}

void SdlRenderer::Submit(SDL_Texture* texture) {
    if (!vertices_.empty() && !indices_.empty() && texture) {
        float x0 = vertices_[0].position.x, x1 = x0, y0 = vertices_[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : vertices_) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        Command c;
        c.kind = Command::Kind::Triangles;
        // A pixel of slack each way for the rasterizer's rounding.
        c.box = Clipped({Floor(x0) - 1, Floor(y0) - 1, Ceil(x1) + 1, Ceil(y1) + 1});
        c.texture = texture;
        c.firstVertex = static_cast<int>(frameVertices_.size());
        c.vertexCount = static_cast<int>(vertices_.size());
        c.firstIndex = static_cast<int>(frameIndices_.size());
        c.indexCount = static_cast<int>(indices_.size());
        if (!c.box.Empty()) {
            frameVertices_.insert(frameVertices_.end(), vertices_.begin(), vertices_.end());
            frameIndices_.insert(frameIndices_.end(), indices_.begin(), indices_.end());
            Queue(c);
        }
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::Quad(float texWidth, float texHeight, const RectF& src, const RectF& dst, float rotationDeg,
                       Vec2F pivot, ColorF tint) {
    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float a = std::clamp(tint.a, 0.0f, 1.0f) * GlobalAlpha();
    const float k = premultiplied_ ? a : 1.0f;
    const SDL_Color col{Byte(tint.r * k), Byte(tint.g * k), Byte(tint.b * k), Byte(a)};
    if (col.a == 0) return;  // blends to nothing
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
        out.tex_coord = {u / texWidth, v / texHeight};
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
    if (col.a == 0) return;  // blends to nothing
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
    // The software renderer cuts a rect's position and size to whole pixels each on its own and
    // widens a thin one to a pixel; a rect on whole pixels is filled exactly.
    QueueFill(accelerated_ ? rect : OnWholePixels(rect), {Byte(color.r), Byte(color.g), Byte(color.b), Byte(a)});
}

void SdlRenderer::QueueFill(const RectF& d, SDL_Color color, bool plain) {
    if (d.Empty()) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.color = color;
    c.plain = plain;
    c.rect = {d.x, d.y, d.w, d.h};
    c.box = Clipped({Floor(d.x) - 1, Floor(d.y) - 1, Ceil(d.Right()) + 1, Ceil(d.Bottom()) + 1});
    if (c.color.a == 0) return;  // blending nothing leaves every pixel as it was
    if (c.color.a == 255) {
        // An opaque rect is copied, not blended (the same pixels, several times faster), and the
        // draws it covers wholly are dropped: the pixels whose centres it holds are its own.
        c.blend = SDL_BLENDMODE_NONE;
        HideUnder(Clipped(
            {Floor(d.x - 0.5f) + 1, Floor(d.y - 0.5f) + 1, Ceil(d.Right() - 0.5f), Ceil(d.Bottom() - 0.5f)}));
    }
    Queue(c);
}

const SdlRenderer::ScaledCopyEntry* SdlRenderer::ScaledCopy(const std::shared_ptr<const Texture>& texture,
                                                           const RectF& src, const RectF& dst) {
    // Only what SDL draws as one plain scaled copy: whole source texels, a size that differs, and
    // nothing cut off by the clip or the edge (a cut would make SDL scale a part of the source);
    // our own blend cuts the copy itself.
    const auto whole = [](float v) { return std::isfinite(v) && v == std::floor(v); };
    if (!whole(src.x) || !whole(src.y) || !whole(src.w) || !whole(src.h) || src.w < 1 || src.h < 1)
        return nullptr;
    if (src.x < 0 || src.y < 0 || src.Right() > texture->Width() || src.Bottom() > texture->Height())
        return nullptr;
    if (dst.Empty() || (dst.w == src.w && dst.h == src.h) || !(dst.w * dst.h <= float(1 << 22))) return nullptr;
    const PixelBox box{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.Right()),
                       static_cast<int>(dst.Bottom())};
    const PixelBox shown = Clipped(box);
    if (!ownBlend_ && (shown.x0 != box.x0 || shown.y0 != box.y0 || shown.x1 != box.x1 || shown.y1 != box.y1))
        return nullptr;
    const std::array<int64_t, 7> key{static_cast<int64_t>(texture->Id()),
                                     int64_t(src.x),
                                     int64_t(src.y),
                                     int64_t(src.w),
                                     int64_t(src.h),
                                     int64_t(dst.w),
                                     int64_t(dst.h)};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        scaledLru_.splice(scaledLru_.begin(), scaledLru_, it->second.lru);
        return &it->second;
    }
    const Bitmap& image = texture->Straight();
    ScaledCopyEntry entry;
    entry.owner = texture;
    // A piece of one colour throughout (a panel's middle) scales to that colour: a filled rect,
    // with nothing to keep.
    const uint8_t* first = image.Pixel(int(src.x), int(src.y));
    entry.uniform = true;
    for (int y = int(src.y); y < int(src.Bottom()) && entry.uniform; ++y)
        for (int x = int(src.x); x < int(src.Right()); ++x)
            if (std::memcmp(image.Pixel(x, y), first, 4) != 0) {
                entry.uniform = false;
                break;
            }
    if (entry.uniform) {
        std::memcpy(entry.color.data(), first, 4);
    } else {
        // Up to a screenful off-screen (a popup's panel); a window's SDL textures stay smaller.
        if (dst.w * dst.h > float(ownBlend_ ? (1 << 21) : (1 << 20))) return nullptr;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(),
                                                               image.Height(), 32, image.Width() * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, int(dst.w), int(dst.h), 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect area{int(src.x), int(src.y), int(src.w), int(src.h)};
        if (from && to && SDL_SoftStretchLinear(from, &area, to, nullptr) == 0) {
            if (ownBlend_) {
                entry.pixels.resize(static_cast<size_t>(to->w) * to->h * 4);
                for (int y = 0; y < to->h; ++y)
                    std::memcpy(entry.pixels.data() + static_cast<size_t>(y) * to->w * 4,
                                static_cast<const uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch,
                                static_cast<size_t>(to->w) * 4);
            } else {
                entry.texture =
                    SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, to->w, to->h);
                if (entry.texture) {
                    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                    SDL_UpdateTexture(entry.texture, nullptr, to->pixels, to->pitch);
                }
            }
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        if (!entry.texture && entry.pixels.empty()) return nullptr;  // drawn the plain way
        entry.bytes = static_cast<size_t>(dst.w * dst.h) * 4;
    }
    scaledLru_.push_front(key);
    entry.lru = scaledLru_.begin();
    scaledBytes_ += entry.bytes;
    return &(scaled_[key] = std::move(entry));
}

bool SdlRenderer::OwnPiece(const std::shared_ptr<const Texture>& texture, const RectF& piece, const RectF& whole,
                           ColorF tint) {
    if (whole.Empty()) return true;
    // Texels as SDL's software renderer takes them for a copy: each edge cut to a whole texel (a
    // sliced sprite whose borders meet stretches a one-texel strip between two texels).
    RectF src = piece;
    if (std::isfinite(src.x) && std::isfinite(src.y) && std::isfinite(src.w) && std::isfinite(src.h)) {
        const float x0 = std::floor(src.x), y0 = std::floor(src.y);
        src = {x0, y0, std::max(1.0f, std::floor(src.Right()) - x0), std::max(1.0f, std::floor(src.Bottom()) - y0)};
    }
    const float a = std::clamp(tint.a, 0.0f, 1.0f) * GlobalAlpha();
    const SDL_Color mod{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(a)};
    if (mod.a == 0) return true;  // blends to nothing
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    if (whole.w == src.w && whole.h == src.h) {
        const auto texel = [](float v) { return std::isfinite(v) && v == std::floor(v); };
        if (!texel(src.x) || !texel(src.y) || src.x < 0 || src.y < 0 || src.Right() > texture->Width() ||
            src.Bottom() > texture->Height())
            return false;
        pixels = texture->Straight().Pixel(int(src.x), int(src.y));
        pitch = texture->Width() * 4;
        frameTextures_.push_back(texture);
    } else {
        const ScaledCopyEntry* copy = ScaledCopy(texture, src, whole);
        if (!copy) return false;
        if (copy->uniform) {
            QueueFill(whole, Modulated(copy->color, mod), White(mod));
            return true;
        }
        pixels = copy->pixels.data();
        pitch = int(whole.w) * 4;
    }
    const PixelBox at{int(whole.x), int(whole.y), int(whole.Right()), int(whole.Bottom())};
    Command c;
    c.kind = Command::Kind::Blit;
    c.box = Clipped(at);
    if (c.box.Empty()) return true;
    c.pixels = pixels + static_cast<size_t>(c.box.y0 - at.y0) * pitch + static_cast<size_t>(c.box.x0 - at.x0) * 4;
    c.pitch = pitch;
    c.color = mod;
    Queue(c);
    return true;
}

void SdlRenderer::DropScaledCopies(bool all) {
    // Between frames only: the frame's draws may still name a copy until they are sent.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (all || it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            scaledBytes_ -= it->second.bytes;
            released_ += it->second.bytes;
            scaledLru_.erase(it->second.lru);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    while (scaledBytes_ > kScaledCopyBudget && !scaledLru_.empty()) {
        auto it = scaled_.find(scaledLru_.back());
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        scaledBytes_ -= it->second.bytes;
        released_ += it->second.bytes;
        scaled_.erase(it);
        scaledLru_.pop_back();
    }
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& o) {
    if (!sprite.Valid() || dst.Empty()) return;
    // Uploaded when SDL draws a part of it: our own blend reads the picture's pixels.
    SDL_Texture* tex = nullptr;
    bool failed = false;
    auto uploaded = [&] {
        if (!tex && !failed) failed = (tex = Upload(sprite.texture)) == nullptr;
        return tex != nullptr;
    };
    const Texture& t = *sprite.texture;
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    const Vec2F pivot{dst.x + dst.w * o.pivot.x, dst.y + dst.h * o.pivot.y};
    const float rot = std::isfinite(o.rotationDeg) ? o.rotationDeg : 0.0f;
    // An upright piece drawn off-screen at another size than its texels is drawn from a copy kept
    // at that size: SDL would scale it again on every draw.
    auto piece = [&](const RectF& src, const RectF& d) {
        if (rot == 0 && !accelerated_) {
            const RectF whole = OnWholePixels(d);
            if (ownBlend_) {
                // Queued after what is already batched, to keep the order of the draws.
                Submit(tex);
                if (OwnPiece(sprite.texture, src, whole, o.tint)) return;
            } else if (!uploaded()) {
                return;
            } else if (const ScaledCopyEntry* copy = ScaledCopy(sprite.texture, src, whole)) {
                Submit(tex);
                if (copy->uniform) {
                    const float a = std::clamp(o.tint.a, 0.0f, 1.0f) * GlobalAlpha();
                    QueueFill(whole, Modulated(copy->color, {Byte(o.tint.r), Byte(o.tint.g), Byte(o.tint.b), Byte(a)}));
                    return;
                }
                Quad(whole.w, whole.h, {0, 0, whole.w, whole.h}, whole, rot, pivot, o.tint);
                Submit(copy->texture);
                return;
            }
        }
        if (uploaded()) Quad(tw, th, src, d, rot, pivot, o.tint);
    };
    switch (o.type) {
        case ImageType::Simple:
            piece(sprite.source, dst);
            break;
        case ImageType::Sliced:
            for (const SlicePiece& p : SliceSprite(sprite, dst, o.sliceScale)) piece(p.src, p.dst);
            break;
        case ImageType::Filled:
            if (o.fillMethod == FillMethod::Radial360) {
                if (std::isfinite(o.fillAmount) && o.fillAmount > 0 && uploaded())
                    RadialFan(t, sprite.source, dst, rot, pivot, o.tint, o.fillOrigin, o.fillAmount,
                              o.fillClockwise);
            } else {
                RectF s, d;
                if (CutLinearFill(sprite, dst, o.fillMethod, o.fillOrigin, o.fillAmount, s, d)) piece(s, d);
            }
            break;
    }
    Submit(tex);
}

}  // namespace engine
