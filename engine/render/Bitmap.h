// An RGBA8 picture (straight alpha, rows top to bottom): screenshots, code-drawn sprites, PNG files.
// Called Bitmap because the UI widget that shows a sprite takes the name Image.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, ColorF fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Four bytes r, g, b, a per pixel.
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    uint8_t* Pixel(int x, int y) { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }
    const uint8_t* Pixel(int x, int y) const {
        return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    }
    ColorF At(int x, int y) const;
    void Set(int x, int y, ColorF c);

    // Reading logs the reason and answers nothing when the file is missing or not a PNG.
    static std::optional<Bitmap> LoadPng(const std::string& path);
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

struct ImageCompareResult {
    bool match = false;
    double differingFraction = 1.0;  // share of pixels with some channel beyond the tolerance
    int maxChannelDifference = 255;
    std::string message;
};

// Reference-image check: a pixel differs when any channel is off by more than channelTolerance;
// the images match when at most maxDifferingFraction of the pixels differ. Sizes must agree.
ImageCompareResult CompareImages(const Bitmap& actual, const Bitmap& expected, int channelTolerance,
                                 double maxDifferingFraction);

}  // namespace engine
