#include "engine/render/Bitmap.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// libpng prints to stderr by default; its complaints go to the log line of the caller instead.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}
}  // namespace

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
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        Log::Warning("Bitmap: cannot open " + path);
        return std::nullopt;
    }
    png_byte header[8] = {};
    if (std::fread(header, 1, 8, file.get()) != 8 || png_sig_cmp(header, 0, 8) != 0) {
        Log::Warning("Bitmap: not a PNG file: " + path);
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // libpng reports broken data by longjmp; nothing with a destructor may live across it.
    Bitmap* volatile result = nullptr;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete result;
        Log::Warning("Bitmap: broken PNG data in " + path);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        Log::Warning("Bitmap: unsupported PNG size in " + path);
        return std::nullopt;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    result = new Bitmap(static_cast<int>(w), static_cast<int>(h));
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = result->Pixel(0, static_cast<int>(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    Bitmap out = std::move(*result);
    delete result;
    return out;
}

bool Bitmap::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Warning("Bitmap: nothing to save to " + path);
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Log::Warning("Bitmap: cannot write " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height_));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Warning("Bitmap: failed writing " + path);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(Pixel(0, y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

ImageCompareResult CompareImages(const Bitmap& actual, const Bitmap& expected, int channelTolerance,
                                 double maxDifferingFraction) {
    ImageCompareResult r;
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
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i * 4 + c]) - int(e[i * 4 + c])));
        maxDiff = std::max(maxDiff, worst);
        if (worst > channelTolerance) ++differing;
    }
    r.maxChannelDifference = maxDiff;
    r.differingFraction = count ? static_cast<double>(differing) / static_cast<double>(count) : 0.0;
    r.match = r.differingFraction <= maxDifferingFraction;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%zu of %zu pixels (%.4f%%) differ by more than %d; largest difference %d",
                  differing, count, r.differingFraction * 100.0, channelTolerance, maxDiff);
    r.message = buf;
    return r;
}

}  // namespace engine
