/*
 * Checks text layout, drawing and font selection by measuring real output instead of comparing
 * stored images. Layout tests first measure a text unwrapped, derive a width from that result, and
 * then lay it out again, so the expectations hold whatever fonts the system has. Cache tests
 * compare texture ids: an equal id means a drawn line was reused, a different one that it was
 * drawn again. Alignment and colour tests draw into an off-screen surface and scan its pixels for
 * ink. Most of this needs installed fonts and skips without them; the decoding, face index and
 * missing font tests run anywhere.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Builds a style from just the fields these tests vary. The pixel size is passed to Layout and
// RenderLine separately, which is why calls repeat the number.
TextStyle Style(float size, std::string lang = {}, FontFace face = FontFace::Regular) {
    TextStyle s;
    s.size = size;
    s.language = std::move(lang);
    s.face = face;
    return s;
}

class TextFixture : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the tests on this fixture
    // need no check of their own.
    void SetUp() override {
        if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    }
    TextLayout layout;
};

TEST_F(TextFixture, WrapsAtSpacesAndKeepsEveryWord) {
    const std::string text = "Place pieces to fill rows and columns of the board";
    // A width of 0 turns wrapping off, which gives the natural width of the whole sentence.
    const TextBlock one = layout.Layout(Style(24), text, 0, 24);
    ASSERT_EQ(one.lines.size(), 1u);
    // At a third of the natural width two lines can hold only about two thirds of the text, so at
    // least three lines must come out.
    const float maxWidth = one.width / 3;
    const TextBlock wrapped = layout.Layout(Style(24), text, maxWidth, 24);
    EXPECT_GE(wrapped.lines.size(), 3u);
    std::string joined;
    for (const TextLine& l : wrapped.lines) {
        EXPECT_LE(l.width, maxWidth) << l.text;
        EXPECT_FALSE(l.text.empty());
        EXPECT_NE(l.text.back(), ' ');
        // The space at each break belongs to neither line, so putting one back between lines must
        // rebuild the text exactly. A lost or doubled word would show here.
        joined += (joined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * wrapped.lines.size());
}

TEST_F(TextFixture, KeepsNewlinesAndBreaksOverlongWords) {
    const TextBlock b = layout.Layout(Style(20), "ab\n\nSupercalifragilistic", 60, 20);
    // The first line is "ab", the second the empty one between the two newlines, and the long word
    // needs at least two more at 60 pixels.
    ASSERT_GE(b.lines.size(), 4u);
    EXPECT_EQ(b.lines[0].text, "ab");
    EXPECT_EQ(b.lines[1].text, "");
    std::string rest;
    for (size_t i = 2; i < b.lines.size(); ++i) {
        EXPECT_LE(b.lines[i].width, 60);
        // Pieces of a split word are joined with nothing between them: no hyphen or space may be
        // added at the break.
        rest += b.lines[i].text;
    }
    EXPECT_EQ(rest, "Supercalifragilistic");
}

TEST_F(TextFixture, TextWithoutSpacesBreaksBetweenCharactersButNotBeforeClosingMarks) {
    const std::string ja = "よくできました。つぎのレベルへ";
    const TextBlock one = layout.Layout(Style(24, "ja"), ja, 0, 24);
    // Two lines of this width hold at most 2 / 2.5, or 80%, of the text, so a third is needed.
    const TextBlock b = layout.Layout(Style(24, "ja"), ja, one.width / 2.5f, 24);
    ASSERT_GE(b.lines.size(), 3u);
    std::string joined;
    for (const TextLine& l : b.lines) {
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the line begins with the mark.
        EXPECT_NE(l.text.rfind("。", 0), 0u) << "a line starts with a full stop: " << l.text;
        joined += l.text;
    }
    EXPECT_EQ(joined, ja);
}

// A script without spaces leaves no lone character on a paragraph's last line: the break moves to
// the comma before it when the rest fits, else the line before gives up characters.
TEST_F(TextFixture, TextWithoutSpacesLeavesNoLoneCharacterOnTheLastLine) {
    struct Case {
        const char* text;
        const char* tail;       // how much at least the last line holds
        const char* firstEnds;  // what the first line ends with, when set
    };
    // The first text has a comma to break after, and the seven characters behind it fit on the
    // last line. The second has no comma, so the line before must give up characters until at
    // least two stand on the last.
    const Case cases[] = {
        {"ピースを盤面にドラッグして、列を埋めよう。", "列を埋めよう。", "して、"},
        {"よくできましたつぎのレベルへすすもう", "もう", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // The width at which the plain greedy break leaves one character and its full stop.
        const TextBlock one = layout.Layout(Style(40, "ja"), text, 0, 40);
        // Both characters in the measured tail take three bytes in UTF-8, so six bytes come off
        // and the cut falls on a character boundary in both texts.
        const std::string head = text.substr(0, text.size() - std::string("う。").size());
        const float maxWidth = layout.Layout(Style(40, "ja"), head, 0, 40).width + 1.f;
        // Guards the setup: if the whole text fitted this width, no break would happen and the
        // checks below would prove nothing.
        ASSERT_LT(maxWidth, one.width);
        const TextBlock b = layout.Layout(Style(40, "ja"), text, maxWidth, 40);
        ASSERT_EQ(b.lines.size(), 2u);
        std::string joined;
        for (const TextLine& l : b.lines) {
            EXPECT_LE(l.width, maxWidth) << l.text;
            joined += l.text;
        }
        EXPECT_EQ(joined, text);
        const std::string& last = b.lines.back().text;
        // Sizes are compared in bytes. The tail of the second case is two characters, so its last
        // line must hold at least 6 bytes, where a lone character would have 3.
        EXPECT_GE(last.size(), std::string(c.tail).size()) << last;
        if (c.firstEnds) {
            const std::string& first = b.lines.front().text;
            const std::string end = c.firstEnds;
            EXPECT_EQ(first.substr(first.size() - end.size()), end) << first;
        }
    }
    // Words with spaces keep the plain break.
    const TextBlock en = layout.Layout(Style(24), "Fill the row to clear it", 0, 24);
    // The width fits everything up to "clear" with one pixel to spare, so only "it" moves down. A
    // short last word is accepted here, unlike a lone character in Japanese.
    const TextBlock wrapped =
        layout.Layout(Style(24), "Fill the row to clear it",
                      layout.Layout(Style(24), "Fill the row to clear", 0, 24).width + 1.f, 24);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines.back().text, "it");
    (void)en;
}

TEST_F(TextFixture, BestFitShrinksOnlyWhatDoesNotFit) {
    TextOptions o;
    o.bestFit = true;
    o.minSize = 8;
    o.wrap = true;
    // The box has ample room, so best fit must leave the requested 40 alone. It may shrink text
    // but is not a reason to change what fits.
    const TextBlock small = layout.Fit(Style(40), "OK", {300, 100}, o);
    EXPECT_EQ(small.pixelSize, 40);
    const TextBlock big =
        layout.Fit(Style(40), "A much longer sentence that cannot fit at forty pixels", {200, 60}, o);
    EXPECT_LT(big.pixelSize, 40);
    EXPECT_GE(big.pixelSize, 8);
    // Half a pixel of tolerance over the 60 pixel box absorbs rounding in the measured height.
    EXPECT_LE(big.height, 60.5f);
    // One size up would not have fitted.
    TextBlock up = layout.Layout(Style(40), "A much longer sentence that cannot fit at forty pixels", 200,
                                 big.pixelSize + 1);
    EXPECT_TRUE(up.height > 60.5f || up.width > 200.5f);
}

TEST_F(TextFixture, EveryShippedLanguageHasGlyphsForItsText) {
    const std::pair<const char*, const char*> samples[] = {
        {"en", "Well done! Level 12"}, {"ru", "Отлично! Уровень"},      {"ja", "よくできました！レベル"},
        {"de", "Gut gemacht! Größe"},  {"fr", "Bien joué ! Très fort"}, {"it", "Ben fatto! Perché"},
        {"zh-TW", "做得好！關卡"},     {"ko", "잘했어요! 레벨"}};
    for (auto [lang, text] : samples) {
        // The chain is the list of fonts tried for a language, so a character counts as covered
        // when any one of them has it.
        const auto chain = FontLibrary::Shared().Chain(static_cast<int>(FontFace::Regular), 24, lang);
        std::string_view s = text;
        size_t i = 0;
        while (i < s.size()) {
            // DecodeUtf8 moves i past the bytes it consumed, which is what advances this loop.
            const char32_t cp = DecodeUtf8(s, i);
            bool found = false;
            for (auto f : chain) found = found || TTF_GlyphIsProvided32(f, cp);
            EXPECT_TRUE(found) << lang << " lacks U+" << std::hex << static_cast<uint32_t>(cp);
        }
        const LineImage img = layout.RenderLine(Style(24, lang), 24, text);
        ASSERT_TRUE(img.texture) << lang;
        // Three times the font size, 72 pixels, is a low bar that each sample clears, while an
        // empty or nearly empty image would not.
        EXPECT_GT(img.texture->Width(), 24 * 3) << lang;
    }
}

TEST_F(TextFixture, LinesAreRenderedOnceAndReused) {
    const LineImage a = layout.RenderLine(Style(20), 20, "Score");
    const LineImage b = layout.RenderLine(Style(20), 20, "Score");
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture->Id(), b.texture->Id());
    // The size is part of what identifies a cached line, so the same word at 21 needs its own
    // texture.
    EXPECT_NE(layout.RenderLine(Style(21), 21, "Score").texture->Id(), a.texture->Id());
}

TEST(TextCache, DropsTheOldestLinesBeyondItsCapacity) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP();
    // Room for two lines: drawing "three" pushes out "one", the oldest.
    TextLayout small(FontLibrary::Shared(), 2);
    const auto first = small.RenderLine(Style(20), 20, "one").texture->Id();
    small.RenderLine(Style(20), 20, "two");
    small.RenderLine(Style(20), 20, "three");
    EXPECT_EQ(small.CachedLines(), 2u);
    // "one" was dropped, so asking again must draw it anew under another id.
    EXPECT_NE(small.RenderLine(Style(20), 20, "one").texture->Id(), first);
}

// A score counting up draws a new line every frame; big digits must not pile up past the budget.
TEST(TextCache, KeepsItsLinesWithinItsByteBudgetDroppingTheLeastRecentlyDrawn) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP();
    const size_t budget = 2u << 20;  // about a dozen lines of digits this big
    // The line limit of 1024 is far above what this test draws, so only the byte budget can cause
    // lines to be dropped.
    TextLayout layout(FontLibrary::Shared(), 1024, budget);
    const auto kept = layout.RenderLine(Style(120), 120, "Best").texture->Id();
    // Steps from 1000 to 1198 give 67 different scores. With "Best" that would be 68 cached lines
    // if nothing were dropped, hence the bound of 60 below.
    for (int score = 1000; score < 1200; score += 3) {
        layout.RenderLine(Style(120), 120, std::to_string(score));
        layout.RenderLine(Style(120), 120, "Best");  // drawn every frame, so never the oldest
        EXPECT_LE(layout.CachedLineBytes(), budget);
    }
    EXPECT_LT(layout.CachedLines(), 60u);
    // The same id as at the start proves "Best" stayed cached throughout: being drawn again renews
    // a line's place, so age since first drawing does not decide what goes.
    EXPECT_EQ(layout.RenderLine(Style(120), 120, "Best").texture->Id(), kept);
    EXPECT_NE(layout.RenderLine(Style(120), 120, "1000").texture, nullptr);  // drawn again when asked
}

// A line bigger than the whole budget is still drawn (and kept until the next one).
TEST(TextCache, ALineOverTheWholeBudgetIsStillDrawn) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP();
    // With 64 bytes as the whole budget, no readable line at size 40 can fit in it.
    TextLayout layout(FontLibrary::Shared(), 1024, 64);
    const LineImage a = layout.RenderLine(Style(40), 40, "Game over");
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(layout.CachedLines(), 1u);
    EXPECT_EQ(layout.RenderLine(Style(40), 40, "Game over").texture->Id(), a.texture->Id());
    layout.RenderLine(Style(40), 40, "Try again");
    // The new line replaces the oversized one, so the count stays at one instead of growing with
    // each line over budget.
    EXPECT_EQ(layout.CachedLines(), 1u);
}

// Best fit tries many sizes, and each size opens the faces of the chain; the CJK face costs a few
// megabytes a size. The library keeps only a few open, and text at any size still draws.
TEST(FontLibraryCache, ClosesTheLeastRecentFontsBeyondItsLimits) {
    // A library of its own, not the shared one, so that the counts of open fonts come from this
    // test alone.
    FontLibrary fonts;
    if (!fonts.Available()) GTEST_SKIP() << "system fonts are not installed";
    TextLayout layout(fonts);
    const LineImage first = layout.RenderLine(Style(12), 12, "Score 1,234");
    // Sizes 12 to 79 make 68 requests, more than the limit of 40 open fonts even if each size
    // opened a single one.
    for (int size = 12; size < 80; ++size) {
        layout.RenderLine(Style(float(size)), size, "Level " + std::to_string(size));
        // A few megabytes of CJK faces at most, whatever the number of sizes asked for.
        EXPECT_LE(fonts.OpenFonts(), 40u);
        EXPECT_LE(fonts.OpenCjkFonts(), 8u);
    }
    // The first size's fonts were closed long ago; asking again opens them again.
    const LineImage again = layout.RenderLine(Style(12), 12, "Score 5,678");
    ASSERT_TRUE(first.texture && again.texture);
    // Equal heights show that the reopened fonts have the same size as before. Widths may differ
    // because the digits do.
    EXPECT_EQ(again.texture->Height(), first.texture->Height());
    const LineImage japanese = layout.RenderLine(Style(12), 12, "\u30b9\u30b3\u30a2");  // from the CJK face
    ASSERT_TRUE(japanese.texture);
    // Three full-width characters at size 12 should take about 36 pixels, so more than 24 means
    // that more than a single glyph was drawn.
    EXPECT_GT(japanese.texture->Width(), 12 * 2);
}

// Describes where the ink should end up. The vertical value follows the same pattern as the
// horizontal one: -1 top, 0 middle, 1 bottom.
struct AlignCase {
    TextAlign align;
    int expectLeft;  // -1 left edge, 0 centre, 1 right edge
    int expectTop;
};

// Inherits the font check of TextFixture, so these cases are skipped as well when fonts are
// missing.
class TextAlignment : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheInkInsideTheBox) {
    const AlignCase& c = GetParam();
    auto r = SdlRenderer::ForSurface(200, 100);
    ASSERT_TRUE(r);
    r->BeginFrame({0, 0, 0, 1});
    TextOptions o;
    o.align = c.align;
    TextStyle s = Style(20, "", FontFace::Bold);
    // The box covers x from 10 to 190 and y from 10 to 90, so its centre is at (100, 50). The
    // limits below are derived from these edges.
    r->DrawText(s, "Hi", {10, 10, 180, 80}, o);
    const Bitmap img = r->Screenshot();
    // Starts with an inverted range so the first ink pixel sets all four bounds. If maxX is still
    // -1 afterwards, nothing was drawn.
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    // The frame was cleared to black, so a first channel above 128 is taken as ink. Fainter edge
    // pixels are ignored.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (img.Pixel(x, y)[0] > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    if (c.expectLeft < 0) {
        // Leaves 6 pixels from the box's left edge at 10 for the blank space beside the first
        // glyph.
        EXPECT_LT(minX, 16);
    }
    if (c.expectLeft == 0) {
        EXPECT_NEAR(cx, 100, 4);
    }
    if (c.expectLeft > 0) {
        EXPECT_GT(maxX, 182);
    }
    if (c.expectTop < 0) {
        // Looser than the horizontal limit, because a line's box reaches above its capitals: the
        // ink may start up to 11 pixels below the top edge.
        EXPECT_LT(minY, 22);
    }
    if (c.expectTop == 0) {
        EXPECT_NEAR(cy, 50, 6);
    }
    if (c.expectTop > 0) {
        // "Hi" has no descenders, so its ink ends above the bottom edge at 90 by the space the
        // font reserves below the baseline.
        EXPECT_GT(maxY, 76);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{TextAlign::UpperLeft, -1, -1},
                                           AlignCase{TextAlign::MiddleCenter, 0, 0},
                                           AlignCase{TextAlign::LowerRight, 1, 1},
                                           AlignCase{TextAlign::UpperCenter, 0, -1},
                                           AlignCase{TextAlign::MiddleRight, 1, 0}));

TEST(TextColour, TintsTheGlyphs) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP();
    auto r = SdlRenderer::ForSurface(120, 60);
    ASSERT_TRUE(r);
    r->BeginFrame({0, 0, 0, 1});
    TextStyle s = Style(40, "", FontFace::Bold);
    s.color = {1, 0, 0, 1};
    r->DrawText(s, "W", {0, 0, 120, 60});
    const Bitmap img = r->Screenshot();
    int redInk = 0, otherInk = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint8_t* p = img.Pixel(x, y);
            redInk += p[0] > 200;
            // Smoothed edges of red glyphs on black are darker red, so green and blue should stay
            // near zero even there. Any ink here means the tint missed a channel.
            otherInk += p[1] > 10 || p[2] > 10;
        }
    EXPECT_GT(redInk, 50);
    EXPECT_EQ(otherInk, 0);
}

struct Utf8Case {
    std::string bytes;
    std::vector<char32_t> expected;
};

TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
    // Valid bytes combine their payload bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. Broken input
    // yields one U+FFFD for each bad byte, so the three bytes of an encoded surrogate give three,
    // and decoding resumes at the next byte, as the 'x' after FF shows.
    const std::vector<Utf8Case> cases = {
        {"A\xC3\xA9", {U'A', 0xE9}},
        {"\xE3\x82\x88", {0x3088}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFFx", {0xFFFD, U'x'}},
        {"\xE3\x82", {0xFFFD, 0xFFFD}},              // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
    };
    for (const Utf8Case& c : cases) {
        std::vector<char32_t> got;
        // The loop ends only because DecodeUtf8 advances i on broken bytes too.
        size_t i = 0;
        while (i < c.bytes.size()) got.push_back(DecodeUtf8(c.bytes, i));
        EXPECT_EQ(got, c.expected) << c.bytes;
    }
}

TEST(FontLibrary, PicksTheCjkFaceByLanguage) {
    // The index selects a face inside the CJK font collection. Languages without an entry of their
    // own, and an empty one, use face 0, the same as Japanese.
    const std::pair<const char*, int> cases[] = {{"ja", 0}, {"ko", 1}, {"zh-TW", 3}, {"en", 0}, {"", 0}};
    for (auto [lang, index] : cases) EXPECT_EQ(FontLibrary::CjkFaceIndex(lang), index) << lang;
}

TEST(FontLibrary, MissingFontsFallBackToEstimatesAndDrawNothing) {
    FontPaths none;
    // Each path has to be missing; a single one that loads could make the library available.
    none.regular = none.bold = none.cjkRegular = none.cjkBold = none.icon = none.iconFallback =
        "/nonexistent.ttf";
    FontLibrary fonts(none);
    EXPECT_FALSE(fonts.Available());
    TextLayout layout(fonts);
    // Measuring still gives a positive size, so layouts that depend on it do not collapse, while
    // drawing below returns no texture.
    const Vec2F size = layout.Measure(Style(20), "abcd");
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    EXPECT_FALSE(layout.RenderLine(Style(20), 20, "abcd").texture);
}

}  // namespace
}  // namespace engine
