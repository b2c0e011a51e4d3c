// Breaks text into lines, fits it to a box and renders each line once into a white RGBA texture
// that every backend tints and blits; lines and word widths are cached so text is cheap per frame.
// The rendered lines are kept up to a count and a byte budget, the least recently drawn dropped
// first: a score counting up makes a new line every frame, and big digits weigh a lot.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int pixelSize = 0;       // the size used, after best fit
    float lineHeight = 0;    // distance between line tops
    float width = 0;         // widest line
    float height = 0;        // all lines
    bool brokeWord = false;  // a word wider than the box was broken between characters
};

// A rendered line: white glyphs in the alpha channel; offsetY places its top relative to the line top.
struct LineImage {
    std::shared_ptr<const Texture> texture;
    float offsetY = 0;
};

class TextLayout {
public:
    static constexpr size_t kDefaultLineBytes = 8u << 20;

    explicit TextLayout(FontLibrary& fonts = FontLibrary::Shared(), size_t lineCacheCapacity = 1024,
                        size_t lineCacheBytes = kDefaultLineBytes);

    // Lines of the text at one size; maxWidth <= 0 keeps each paragraph on one line.
    TextBlock Layout(const TextStyle& style, std::string_view utf8, float maxWidth, int pixelSize);
    // Layout for a box with the given options (wrap, best fit).
    TextBlock Fit(const TextStyle& style, std::string_view utf8, Vec2F box, const TextOptions& options);
    Vec2F Measure(const TextStyle& style, std::string_view utf8, float maxWidth = 0);

    // The characters of the text that no face of the style's chain draws (they would show as
    // boxes); line breaks, tabs and spaces are never missing. Empty when no fonts are open.
    std::u32string MissingGlyphs(const TextStyle& style, std::string_view utf8);

    LineImage RenderLine(const TextStyle& style, int pixelSize, const std::string& line);

    size_t CachedLines() const { return lineCache_.size(); }
    // The pixels of the cached lines, four bytes each.
    size_t CachedLineBytes() const { return lineBytes_; }

private:
    struct Run {
        FontLibrary::FontHandle font;
        std::string text;
    };
    std::vector<Run> SplitRuns(const std::vector<FontLibrary::FontHandle>& chain, std::string_view text);
    float TokenWidth(const std::string& chainKey, const std::vector<FontLibrary::FontHandle>& chain,
                     const std::string& token, int pixelSize);
    std::string ChainKey(const TextStyle& style, int pixelSize) const;
    TextBlock FitUncached(const TextStyle& style, std::string_view utf8, Vec2F box,
                          const TextOptions& options);

    FontLibrary& fonts_;
    size_t capacity_;
    size_t byteBudget_;
    size_t lineBytes_ = 0;
    std::unordered_map<std::string, float> widthCache_;
    std::unordered_map<std::string, TextBlock> fitCache_;
    using LruList = std::list<std::pair<std::string, LineImage>>;
    LruList lru_;
    std::unordered_map<std::string, LruList::iterator> lineCache_;
};

// UTF-8 decoding shared by text code; a broken byte reads as U+FFFD and moves on by one.
char32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
