/*
 * Holds RGBA8 pixels in one tightly packed buffer, reads and writes them as PNG through SDL_image,
 * and compares two pictures. LoadPng checks the header itself before decoding, then copies the
 * converted surface into a Bitmap; SavePng lends its buffer to a surface and goes through a
 * temporary file. Both log a failure and report it in their result instead of throwing it.
 * CompareImages works on the raw bytes and explains its verdict in a message.
 */
#include "engine/render/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Rounds to the nearest step after clamping: 0.5 becomes 127.5 and then 128, while 1.7 becomes
// 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Each byte is widened before the shift, because a plain unsigned char would become a signed int
// and a high first byte would not fit. The bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Larger than any screenshot or sprite sheet; anything bigger is a broken or hostile file.
constexpr uint32_t kMaxSide = 16384;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

// A negative side counts as 0 and gives an empty picture. The sides are declared before pixels_,
// so they are already set when the buffer is sized: 100 by 50 takes 20000 bytes.
Bitmap::Bitmap(int width, int height, ColorF fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c[0];
        pixels_[i + 1] = c[1];
        pixels_[i + 2] = c[2];
        pixels_[i + 3] = c[3];
    }
}

// Outside the picture this reads as transparent black, and Set ignores the write; Pixel makes no
// such check.
ColorF Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = Pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::Set(int x, int y, ColorF c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = Pixel(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::optional<Bitmap> Bitmap::LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Bitmap: cannot open " + path);
        return std::nullopt;
    }
    // The signature and the header chunk are checked first, so that a file of another kind is not
    // decoded as one and a header claiming a huge picture takes no memory.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // These 24 bytes are the signature (8), the chunk length (4), the chunk name at 12, the width
    // at 16 and the height at 20. A shorter file fails the gcount test.
    std::string bytes(24, '\0');
    in.read(bytes.data(), 24);
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    if (in.gcount() != 24 || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        Log::Warning("Bitmap: not a PNG file: " + path);
        return std::nullopt;
    }
    const uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    // With both sides at the limit the RGBA pixels take 16384 * 16384 * 4 bytes, or 1 GiB, which
    // still fits an int.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("Bitmap: unsupported PNG size in " + path);
        return std::nullopt;
    }
    // The stream already stands after the header, so the rest is appended to make the whole file
    // again for the decoder.
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Bitmap: unsupported PNG size in " + path);
        return std::nullopt;
    }
    // The reader uses the memory of bytes in place, so bytes must stay unchanged until it is
    // closed. IMG_LoadPNG_RW does not close it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(rw ? IMG_LoadPNG_RW(rw) : nullptr);
    if (rw) SDL_RWclose(rw);
    // Palette, grey and 16-bit files all come out as plain RGBA bytes.
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        Log::Warning("Bitmap: broken PNG data in " + path + " (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    // Copied row by row, since a surface's pitch may be larger than width * 4 while a Bitmap has
    // no padding.
    Bitmap out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.Pixel(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return out;
}

bool Bitmap::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Warning("Bitmap: nothing to save to " + path);
        return false;
    }
    // The surface borrows the pixels; nothing is copied before encoding.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Data()), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_RGBA32));
    // Written beside the target and renamed over it, so a failed write never leaves half a picture
    // in place of a good one.
    const std::string partial = path + ".part";
    // A surface that could not be made also ends in the null branch below.
    SDL_RWops* rw = surface ? SDL_RWFromFile(partial.c_str(), "wb") : nullptr;
    if (!rw) {
        Log::Warning("Bitmap: cannot write " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    // The 0 keeps the encoder from closing rw, so that the result of closing can be checked
    // separately.
    const bool encoded = IMG_SavePNG_RW(surface.get(), rw, 0) == 0;
    // Closing flushes the file: a full disk shows up here, not in the encoder.
    const bool closed = SDL_RWclose(rw) == 0;
    std::error_code ec;
    if (encoded && closed) std::filesystem::rename(partial, path, ec);
    // ec stays clear when the rename was skipped, so the two flags have to be tested as well.
    if (!encoded || !closed || ec) {
        std::filesystem::remove(partial, ec);
        Log::Warning("Bitmap: failed writing " + path);
        return false;
    }
    return true;
}

ImageCompareResult CompareImages(const Bitmap& actual, const Bitmap& expected, int channelTolerance,
                                 double maxDifferingFraction) {
    ImageCompareResult r;
    // On a size mismatch the defaults of the result stand: no match, fraction 1.0 and difference
    // 255.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        r.message = "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) +
                    " differs from expected " + std::to_string(expected.Width()) + "x" +
                    std::to_string(expected.Height());
        return r;
    }
    const size_t count = static_cast<size_t>(actual.Width()) * actual.Height();
    size_t differing = 0;
    int maxDiff = 0;
    const uint8_t* a = actual.Data();
    const uint8_t* e = expected.Data();
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        // A pixel is judged by its worst channel, alpha included: differences of 0, 3, 1, 0 count
        // as 3, which is beyond a tolerance of 2 but within 3.
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i * 4 + c]) - int(e[i * 4 + c])));
        maxDiff = std::max(maxDiff, worst);
        if (worst > channelTolerance) ++differing;
    }
    r.maxChannelDifference = maxDiff;
    // Two empty pictures give 0 instead of dividing by zero. Otherwise 5 differing pixels of 1000
    // give 0.005, which matches under a limit of 0.01.
    r.differingFraction = count ? static_cast<double>(differing) / static_cast<double>(count) : 0.0;
    r.match = r.differingFraction <= maxDifferingFraction;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%zu of %zu pixels (%.4f%%) differ by more than %d; largest difference %d",
                  differing, count, r.differingFraction * 100.0, channelTolerance, maxDiff);
    r.message = buf;
    return r;
}

}  // namespace engine
