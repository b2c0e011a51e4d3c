/*
 * Turns UTF-8 text into measured lines and draws single lines as white textures through SDL_ttf.
 * Fit answers from a cache or calls FitUncached, which tries pixel sizes by running Layout; Layout
 * cuts paragraphs into tokens, fills lines greedily and measures them with TokenWidth. RenderLine
 * draws one finished line and keeps it in a least-recently-used cache. Measuring and drawing both
 * split text with SplitRuns, so a character is measured in the same fallback font that draws it.
 * The width, fit and line caches put ChainKey in front of their keys, so whatever changes the
 * choice of fonts must show up there.
 */
#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/base/Log.h"

namespace engine {

// Reads the character at byte i and moves i past it; i must be below s.size(), as the first byte
// is read unchecked. For example E3 81 82 gives 0x3000 | 0x40 | 0x02 = U+3042 and moves i by 3.
// Each call advances i by at least one byte, which is what ends the loops built on it.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto at = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (c < 0x80) {
        ++i;
        return c;
    }
    // C0 and C1 could only start overlong forms of characters below 0x80, so they are refused
    // here.
    if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
        char32_t cp = ((c & 0x1F) << 6) | at(1);
        i += 2;
        return cp;
    }
    if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        char32_t cp = ((c & 0x0F) << 12) | (at(1) << 6) | at(2);
        // Overlong forms and UTF-16 surrogates fall through to the replacement character at the
        // end.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            i += 3;
            return cp;
        }
    }
    if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        char32_t cp = ((c & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    // Only the first byte of a bad sequence is skipped, so decoding picks up again at the next
    // byte. A surrogate encoded in three bytes therefore comes out as three U+FFFD.
    ++i;
    return 0xFFFD;
}

namespace {

// The inverse of DecodeUtf8 for the characters it returns: U+00E9 becomes C3 (0xC0 | 3) and A9
// (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
    // Hangul lies outside these ranges, so Korean text breaks at its spaces like Latin text.
    return (cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3040 && cp <= 0x30FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF);
}

// Closing punctuation stays on the line of the character before it.
bool NoLineStart(char32_t cp) {
    return (cp >= 0x3001 && cp <= 0x3002) || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF01 || cp == 0xFF1F ||
           cp == 0x300D || cp == 0x300F || cp == 0xFF09 || cp == 0x30FC || cp == '!' || cp == '?' ||
           cp == '.' || cp == ',' || cp == ')';
}

bool IsSpace(char32_t cp) {
    // U+3000 is the full-width space of CJK text. A no-break space (U+00A0) is not listed and so
    // stays inside its word.
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Where a line of a script without spaces reads best ending: after a comma, a full stop or a
// closing mark.
bool GoodLineEnd(char32_t cp) {
    return (cp >= 0x3001 && cp <= 0x3002) || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF01 || cp == 0xFF1F ||
           cp == 0x300D || cp == 0x300F || cp == 0xFF09;
}

// The characters of `line` a reader sees as its own: every one but spaces and closing punctuation.
int OwnCharacters(std::string_view line) {
    // Malformed bytes count too, one for each U+FFFD. The line "う。" counts as 1, because the full
    // stop is closing punctuation.
    int n = 0;
    for (size_t i = 0; i < line.size();) {
        const char32_t cp = DecodeUtf8(line, i);
        if (!IsSpace(cp) && !NoLineStart(cp)) ++n;
    }
    return n;
}

bool HasSpacelessScript(std::string_view line) {
    for (size_t i = 0; i < line.size();)
        if (BreaksAnywhere(DecodeUtf8(line, i))) return true;
    return false;
}

// Byte offset where the last character of `s` starts.
size_t LastCharacterStart(std::string_view s) {
    // Steps back over continuation bytes (10xxxxxx) to a lead byte; an empty string gives 0. For
    // "あい", six bytes long, the answer is 3.
    size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

// A script without spaces must not leave one or two characters alone on a paragraph's last line
// (Japanese "...を埋めよ / う。"): the line before ends at its last comma or full stop when the
// rest then fits, else gives up its last characters to the lone ones.
void MendLoneLastLine(std::vector<std::string>& lines, float maxWidth,
                      const std::function<float(const std::string&)>& width) {
    // Only the last two lines are touched, and text only moves from one to the other, so nothing
    // is lost or reordered. The references stay valid because the vector itself does not grow or
    // shrink here.
    if (lines.size() < 2) return;
    std::string& prev = lines[lines.size() - 2];
    std::string& last = lines.back();
    // Latin words are left alone: both lines must hold spaceless script, which also guarantees
    // that the line before is not empty when its last character is decoded below.
    if (OwnCharacters(last) > 2 || !HasSpacelessScript(last) || !HasSpacelessScript(prev)) return;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < prev.size();) {
        const char32_t cp = DecodeUtf8(prev, i);
        // A mark at the very end of the line is passed over, since cutting there would move
        // nothing. Later marks overwrite earlier ones, so the shortest possible tail moves down.
        if (GoodLineEnd(cp) && i < prev.size()) cut = i;
    }
    if (cut != std::string::npos && cut > 0) {
        std::string moved = prev.substr(cut) + last;
        if (width(moved) <= maxWidth) {
            prev.resize(cut);
            last = std::move(moved);
            return;
        }
    }
    // Moves one character at a time: "を埋めよ" and "う。" become "を埋" and "めよう。", which has three
    // characters of its own. It stops early rather than empty the line before, split a Latin word,
    // carry punctuation down or exceed the width; characters already moved stay moved.
    while (OwnCharacters(last) < 3) {
        const size_t at = LastCharacterStart(prev);
        size_t probe = at;
        const char32_t cp = DecodeUtf8(prev, probe);
        if (at == 0 || !BreaksAnywhere(cp)) return;
        std::string moved = prev.substr(at) + last;
        if (width(moved) > maxWidth) return;
        prev.resize(at);
        last = std::move(moved);
    }
}

// Trailing spaces are dropped before measuring, so a space hanging over the edge does not push its
// word to the next line.
std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

namespace {
size_t ImageBytes(const LineImage& image) {
    // Four bytes per texel. The width is widened first so that the product is computed in size_t,
    // not int. RenderLine adds this amount on insertion and subtracts it on eviction, so it must
    // give the same answer both times.
    return image.texture ? static_cast<size_t>(image.texture->Width()) * image.texture->Height() * 4 : 0;
}
}  // namespace

// A capacity of at least 1 keeps RenderLine from evicting the line it has just added.
TextLayout::TextLayout(FontLibrary& fonts, size_t lineCacheCapacity, size_t lineCacheBytes)
    : fonts_(fonts), capacity_(std::max<size_t>(1, lineCacheCapacity)), byteBudget_(lineCacheBytes) {}

std::string TextLayout::ChainKey(const TextStyle& style, int pixelSize) const {
    // An empty language is resolved to the library's current one here, so a language switch leads
    // to other keys when the CJK face differs. Languages that share a CJK face share their cache
    // entries.
    const std::string_view lang =
        style.language.empty() ? std::string_view(fonts_.Language()) : style.language;
    return std::to_string(static_cast<int>(style.face)) + "|" + std::to_string(pixelSize) + "|" +
           std::to_string(FontLibrary::CjkFaceIndex(lang)) + "|";
}

std::vector<TextLayout::Run> TextLayout::SplitRuns(const std::vector<FontLibrary::FontHandle>& chain,
                                                   std::string_view text) {
    // Each character goes to the first font of the chain that has it, and neighbours with the same
    // font form one run. With an empty chain the whole text becomes a single run with a null font,
    // which callers must check for.
    std::vector<Run> runs;
    FontLibrary::FontHandle current = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = DecodeUtf8(text, i);
        FontLibrary::FontHandle font = nullptr;
        if (current && (IsSpace(cp) || cp < 0x20)) {
            font = current;  // spacing follows the run it sits in
        } else {
            // TTF_GlyphIsProvided takes a 16-bit character, so those above U+FFFF need the 32-bit
            // call; a cast would test some other character.
            for (auto f : chain)
                if (cp <= 0xFFFF ? TTF_GlyphIsProvided(f, static_cast<Uint16>(cp))
                                 : TTF_GlyphIsProvided32(f, cp)) {
                    font = f;
                    break;
                }
            // A character no font has stays with the current run instead of splitting it; at the
            // start of the text it goes to the first font.
            if (!font) font = chain.empty() ? nullptr : (current ? current : chain.front());
        }
        // The empty test matters for a null font, which equals the initial value of current and
        // would otherwise open no run.
        if (runs.empty() || font != current) {
            runs.push_back({font, {}});
            current = font;
        }
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

// Adds up the widths of the token's font runs. chainKey must have been made for the same style and
// size as chain, or a width measured for other fonts is returned.
float TextLayout::TokenWidth(const std::string& chainKey, const std::vector<FontLibrary::FontHandle>& chain,
                             const std::string& token, int pixelSize) {
    if (chain.empty()) {
        // No fonts at all: a rough estimate keeps layout meaningful for logic tests.
        size_t i = 0, n = 0;
        while (i < token.size()) {
            DecodeUtf8(token, i);
            ++n;
        }
        // Ten characters at 20 pixels give 110. This estimate is not cached.
        return std::round(n * pixelSize * 0.55f);
    }
    const std::string key = chainKey + token;
    if (auto it = widthCache_.find(key); it != widthCache_.end()) return it->second;
    float width = 0;
    for (const Run& run : SplitRuns(chain, token)) {
        int w = 0, h = 0;
        // TTF_SizeUTF8 returns 0 on success; a run that cannot be measured adds no width.
        if (run.font && TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) width += static_cast<float>(w);
    }
    // The cache is emptied whole when it grows too large. That costs only new measuring, as widths
    // can be worked out again from the key's parts.
    if (widthCache_.size() > 65536) widthCache_.clear();
    widthCache_.emplace(key, width);
    return width;
}

// Lays the text out at exactly one size, without shrinking. A maxWidth of 0 or less turns wrapping
// off, leaving only the text's own line breaks.
TextBlock TextLayout::Layout(const TextStyle& style, std::string_view utf8, float maxWidth, int pixelSize) {
    TextBlock block;
    block.pixelSize = std::max(1, pixelSize);
    const auto chain = fonts_.Chain(static_cast<int>(style.face), block.pixelSize, style.language);
    const std::string key = ChainKey(style, block.pixelSize);
    block.lineHeight = chain.empty() ? std::round(block.pixelSize * 1.36f)
                                     : static_cast<float>(TTF_FontLineSkip(chain.front()));

    // Trims before measuring, so the stored width belongs to the stored text. The block becomes as
    // wide as its widest line.
    auto pushLine = [&](std::string text) {
        text = TrimRight(std::move(text));
        float w = TokenWidth(key, chain, text, block.pixelSize);
        block.width = std::max(block.width, w);
        block.lines.push_back({std::move(text), w});
    };

    size_t start = 0;
    // The comparison includes the end, so empty text gives one empty line and "a\n" gives two
    // lines.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view para = utf8.substr(start, end - start);
        // Text with CRLF line ends would otherwise carry the carriage return into the line.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0) {
            pushLine(std::string(para));
        } else {
            // Tokens are the units a line may break after: a word with its trailing spaces, or one
            // character of a script without spaces (with any closing punctuation after it).
            std::vector<std::string> tokens;
            size_t i = 0;
            std::string tok;
            // True while the token holds a character of a spaceless script, so that a Latin letter
            // after it starts a new token. "ab cd" gives "ab " and "cd"; "あい。A" gives "あ", "い。"
            // and "A".
            bool tokIsWide = false;
            while (i < para.size()) {
                size_t before = i;
                char32_t cp = DecodeUtf8(para, i);
                // The original bytes are copied rather than encoded anew, so malformed input
                // reaches the lines unchanged.
                std::string_view bytes = para.substr(before, i - before);
                if (IsSpace(cp)) {
                    tok.append(bytes);
                    tokens.push_back(std::move(tok));
                    tok.clear();
                    tokIsWide = false;
                } else if (BreaksAnywhere(cp)) {
                    if (!tok.empty()) tokens.push_back(std::move(tok));
                    tok.assign(bytes);
                    tokIsWide = true;
                } else if (NoLineStart(cp)) {
                    tok.append(bytes);
                } else {
                    if (tokIsWide) {
                        tokens.push_back(std::move(tok));
                        tok.clear();
                        tokIsWide = false;
                    }
                    tok.append(bytes);
                }
            }
            if (!tok.empty()) tokens.push_back(std::move(tok));

            auto width = [&](const std::string& text) {
                return TokenWidth(key, chain, TrimRight(text), block.pixelSize);
            };
            // The paragraph's lines, mended before they are laid out.
            std::vector<std::string> lines;
            // A word wider than the box breaks between characters; answers the last piece.
            auto breakLong = [&](const std::string& whole) {
                // FitUncached reads this flag to refuse a size at which a word had to be cut.
                block.brokeWord = true;
                std::string piece;
                size_t k = 0;
                while (k < whole.size()) {
                    size_t b = k;
                    DecodeUtf8(whole, k);
                    std::string next = piece + whole.substr(b, k - b);
                    // A piece takes at least one character even when that alone is too wide;
                    // without the empty test, a very narrow box would produce empty lines.
                    if (!piece.empty() && width(next) > maxWidth) {
                        lines.push_back(piece);
                        piece = whole.substr(b, k - b);
                    } else {
                        piece = std::move(next);
                    }
                }
                // The last piece is not pushed, so the tokens that follow can still join it on the
                // same line.
                return piece;
            };
            std::string line;
            for (std::string& t : tokens) {
                if (line.empty()) {
                    line = t;
                } else if (width(line + t) <= maxWidth) {
                    line += t;
                    continue;
                } else {
                    lines.push_back(line);
                    line = t;
                }
                // Reached only when a token has just started a line, as a token that joined one
                // has already passed the width test.
                if (width(line) > maxWidth) line = breakLong(line);
            }
            // Pushed even when empty, so a blank paragraph keeps its line height.
            lines.push_back(line);
            MendLoneLastLine(lines, maxWidth, width);
            for (std::string& l : lines) pushLine(std::move(l));
        }
        if (end >= utf8.size()) break;
        start = end + 1;
    }
    block.height = block.lineHeight * static_cast<float>(block.lines.size());
    return block;
}

TextBlock TextLayout::Fit(const TextStyle& style, std::string_view utf8, Vec2F box,
                          const TextOptions& options) {
    // The same label is laid out every frame; the result only depends on these inputs.
    char params[96];
    // Box height and smallest size count only under best fit, so calls that differ in an unused
    // value share one entry. Colour is left out because it does not affect layout.
    std::snprintf(params, sizeof params, "%g|%g|%g|%d|%d|%g|%g|", style.size, options.wrap ? box.x : 0.0f,
                  options.bestFit ? box.y : 0.0f, options.wrap ? 1 : 0, options.bestFit ? 1 : 0,
                  options.bestFit ? options.minSize : 0.0f, options.lineSpacing);
    // The size in the chain key is 0 because the requested size is already among the parameters,
    // and the final size is not known yet.
    std::string key = ChainKey(style, 0) + params;
    key.append(utf8);
    if (auto it = fitCache_.find(key); it != fitCache_.end()) return it->second;
    TextBlock block = FitUncached(style, utf8, box, options);
    if (fitCache_.size() >= 4096) fitCache_.clear();
    fitCache_.emplace(std::move(key), block);
    return block;
}

TextBlock TextLayout::FitUncached(const TextStyle& style, std::string_view utf8, Vec2F box,
                                  const TextOptions& options) {
    // Sizes are whole pixels from here on, and at least 1.
    const int maxSize = std::max(1, static_cast<int>(std::lround(style.size)));
    const float wrapWidth = options.wrap ? box.x : 0.0f;
    auto layout = [&](int size) {
        TextBlock b = Layout(style, utf8, wrapWidth, size);
        // Layout knows nothing of line spacing, so the height is worked out again here, before the
        // fit test reads it.
        b.lineHeight = std::round(b.lineHeight * options.lineSpacing);
        b.height = b.lineHeight * static_cast<float>(b.lines.size());
        return b;
    };
    if (!options.bestFit) return layout(maxSize);
    // Best fit shrinks rather than cut a word in pieces (a number such as 1,234,567 must stay
    // whole); only at the smallest size may a word still be broken.
    auto fits = [&](const TextBlock& b) {
        // Half a pixel of slack keeps rounding from rejecting text that exactly fills its box.
        return !b.brokeWord && b.height <= box.y + 0.5f && b.width <= box.x + 0.5f;
    };
    // The clamp makes a smallest size above the wanted size equal to it, so text is never
    // enlarged.
    int lo = std::clamp(static_cast<int>(std::lround(options.minSize)), 1, maxSize), hi = maxSize;
    TextBlock best = layout(hi);
    if (fits(best)) return best;
    best = layout(lo);
    // Nothing fits, so the smallest layout is returned as it is; it may overflow the box or
    // contain a cut word.
    if (!fits(best)) return best;
    // Largest size that fits; the fit is monotone enough in size for a bisection.
    while (hi - lo > 1) {
        // lo always fits, with its layout in best, and hi never does. With sizes 10 to 32 and text
        // that fits up to 23, the tries are 21 (fits), 26 (no), 23 (fits) and 24 (no), and 23 is
        // kept.
        int mid = (lo + hi) / 2;
        TextBlock b = layout(mid);
        if (fits(b)) {
            lo = mid;
            best = std::move(b);
        } else {
            hi = mid;
        }
    }
    return best;
}

Vec2F TextLayout::Measure(const TextStyle& style, std::string_view utf8, float maxWidth) {
    // Works at the style's own size, without best fit or line spacing, and does not use the fit
    // cache.
    TextBlock b = Layout(style, utf8, maxWidth, std::max(1, static_cast<int>(std::lround(style.size))));
    return {b.width, b.height};
}

std::u32string TextLayout::MissingGlyphs(const TextStyle& style, std::string_view utf8) {
    std::u32string missing;
    const auto chain =
        fonts_.Chain(static_cast<int>(style.face), std::max(1, static_cast<int>(style.size)), style.language);
    // With no fonts loaded the answer is empty, so an empty result does not prove that the text
    // can be drawn.
    if (chain.empty()) return missing;
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp < 0x20 || IsSpace(cp)) continue;
        bool found = false;
        for (auto f : chain)
            if (cp <= 0xFFFF ? TTF_GlyphIsProvided(f, static_cast<Uint16>(cp))
                             : TTF_GlyphIsProvided32(f, cp)) {
                found = true;
                break;
            }
        // Each missing character is listed once, in order of first appearance.
        if (!found && missing.find(cp) == std::u32string::npos) missing += cp;
    }
    return missing;
}

LineImage TextLayout::RenderLine(const TextStyle& style, int pixelSize, const std::string& line) {
    // Colour is not part of the key: the image is white, so one texture can serve every text
    // colour.
    const std::string key = ChainKey(style, pixelSize) + line;
    if (auto it = lineCache_.find(key); it != lineCache_.end()) {
        // Splicing moves the entry to the front without invalidating the iterators that lineCache_
        // holds.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    LineImage result;
    const auto chain = fonts_.Chain(static_cast<int>(style.face), pixelSize, style.language);
    // An empty line, or one without fonts, is cached with no texture; it adds no bytes but still
    // counts towards the capacity.
    if (!chain.empty() && !line.empty()) {
        struct Piece {
            SDL_Surface* surface;
            int ascent;
        };
        std::vector<Piece> pieces;
        int width = 0, maxAscent = 0, maxDescent = 0;
        for (const Run& run : SplitRuns(chain, line)) {
            if (!run.font || run.text.empty()) continue;
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // The fixed RGBA32 format puts alpha in byte 3 of each pixel, where the copy below
            // reads it. The converted surface belongs to pieces and is freed after that copy.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (!rgba) continue;
            const int ascent = TTF_FontAscent(run.font);
            pieces.push_back({rgba, ascent});
            width += rgba->w;
            maxAscent = std::max(maxAscent, ascent);
            maxDescent = std::max(maxDescent, rgba->h - ascent);
        }
        if (width > 0) {
            Bitmap img(width, maxAscent + maxDescent);
            int x = 0;
            for (const Piece& p : pieces) {
                // Lines the runs up on one baseline: with ascents of 30 and 26, the second run
                // starts 4 rows down.
                const int y0 = maxAscent - p.ascent;
                for (int y = 0; y < p.surface->h; ++y) {
                    const int ty = y0 + y;
                    if (ty < 0 || ty >= img.Height()) continue;
                    const auto* src = static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch;
                    uint8_t* dst = img.Pixel(x, ty);
                    for (int k = 0; k < p.surface->w; ++k) {
                        // Colour is white even where alpha is 0, so filtering at glyph edges does
                        // not blend in a dark fringe.
                        dst[k * 4 + 0] = 255;
                        dst[k * 4 + 1] = 255;
                        dst[k * 4 + 2] = 255;
                        dst[k * 4 + 3] = std::max(dst[k * 4 + 3], src[k * 4 + 3]);
                    }
                }
                x += p.surface->w;
            }
            result.texture = Texture::Create(std::move(img));
            // Negative when a fallback font rises above the first one: ascents of 30 and 34 give
            // -4, which keeps the baseline where the first font alone would put it.
            result.offsetY = static_cast<float>(TTF_FontAscent(chain.front()) - maxAscent);
        }
        for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    }
    // The key is stored in the list as well as in the map, so that eviction can find the map entry
    // from the oldest list entry.
    lru_.emplace_front(key, result);
    lineCache_[key] = lru_.begin();
    lineBytes_ += ImageBytes(result);
    // The line just made stays even when it alone is over the budget: it is about to be drawn.
    while (lru_.size() > capacity_ || (lineBytes_ > byteBudget_ && lru_.size() > 1)) {
        // The byte count and the map are updated first, because both read the entry that pop_back
        // destroys.
        lineBytes_ -= ImageBytes(lru_.back().second);
        lineCache_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return result;
}

}  // namespace engine
