/*
 * Checks the pictures SpriteFactory draws and the way SpriteAtlas stores and hands them out. Most
 * factory tests read pixels from one atlas shared by their suite and measure them with small
 * helpers for overlap, cover, mean colour and brightness, so they state properties of a picture
 * and not exact pixels. The SpriteAtlas tests build their own empty atlas and follow recipes,
 * aliases and fallbacks through it, with LogCapture counting the messages. The last group draws
 * words onto base pictures and skips itself when the system fonts are unavailable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteFactory.h"

namespace engine {
namespace {

// Holds one atlas for a whole suite, so its sprites are not made again for each test.
// WordedPictures inherits the same static pointer; suites run one after another, and each sets the
// atlas up and deletes it for itself. Tests share it, so none should add to it or replace it.
class SpriteFactoryFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas_ = new SpriteAtlas(SpriteFactory::CreateAtlas(64)); }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static SpriteAtlas* atlas_;
};
SpriteAtlas* SpriteFactoryFixture::atlas_ = nullptr;

// Asks for sprites by the exact names callers use, with blocks under both their number and their
// colour, so renaming or dropping one in the factory fails here.
TEST_F(SpriteFactoryFixture, DrawsEverySpriteTheGameAsksFor) {
    std::vector<std::string> names = {
        "wood",         "coin",        "guard_1",       "guard_2",     "guard_3",     "slot",
        "board",        "panel",       "panel_dark",    "panel_white", "bar_bg",      "bar_fill",
        "button_green", "button_blue", "button_orange", "button_red",  "button_gray", "star_gold",
        "star_empty",   "circle",      "rounded",       "shadow",      "glow",        "white"};
    for (int i = 0; i < 9; ++i) names.push_back("block_" + std::to_string(i));
    for (const auto& c : SpriteFactory::BlockColors()) names.push_back("block_" + c);
    for (const char* g :
         {"gem_0", "gem_1", "gem_2", "gem_3", "gem_blue", "gem_orange", "gem_yellow", "gem_green"})
        names.push_back(g);
    for (const char* i : {"star", "lock", "settings", "rotate", "shuffle", "home", "close", "heart"})
        names.push_back(std::string("icon_") + i);
    // Opened before the first Get so that messages logged while a sprite is being drawn are
    // captured for the glyph check at the end.
    LogCapture log;
    for (const std::string& n : names) {
        ASSERT_TRUE(atlas_->Has(n)) << n;
        const Sprite& s = atlas_->Get(n);
        EXPECT_TRUE(s.Valid()) << n;
        // Something visible was drawn.
        const Bitmap& img = s.texture->Straight();
        // A pixel counts as ink when its alpha is above 32, and ink must exceed a twentieth of the
        // picture: a 64 by 64 sprite needs at least 205 such pixels.
        int ink = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) ink += img.Pixel(x, y)[3] > 32;
        EXPECT_GT(ink, img.Width() * img.Height() / 20) << n;
    }
    EXPECT_EQ(SpriteFactory::BlockColors().size(), 9u);
    EXPECT_FALSE(log.Contains("drawn as a dot")) << "the icon font is missing glyphs";
}

// Opposite borders may together take up the whole picture but no more; beyond that, the stretched
// middle of a sliced sprite would have a negative size.
TEST_F(SpriteFactoryFixture, SlicedSpritesHaveBordersThatFit) {
    for (const char* n : {"panel", "panel_dark", "button_green", "bar_bg", "bar_fill", "rounded", "board"}) {
        const Sprite& s = atlas_->Get(n);
        EXPECT_GT(s.border.left, 0) << n;
        EXPECT_LE(s.border.left + s.border.right, s.Width()) << n;
        EXPECT_LE(s.border.top + s.border.bottom, s.Height()) << n;
    }
}

// Share of opaque pixels two masks have in common (intersection over union).
double Overlap(const Bitmap& a, const Bitmap& b) {
    // Both pictures are read at a's coordinates, so b must be at least as large as a. With 300
    // pixels opaque in both and 400 opaque in either, the result is 0.75.
    int both = 0, either = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const bool pa = a.Pixel(x, y)[3] > 128, pb = b.Pixel(x, y)[3] > 128;
            both += pa && pb;
            either += pa || pb;
        }
    // Two blank pictures count as identical, so a pair of gems that failed to draw does not pass
    // as having different outlines.
    return either ? static_cast<double>(both) / either : 1.0;
}

// Compares all six pairs of the four gems by alpha alone; colour plays no part in the score.
TEST_F(SpriteFactoryFixture, EachGemColourHasItsOwnShape) {
    // Players who cannot tell the colours apart still tell the gems apart by outline.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const double overlap = Overlap(atlas_->Get("gem_" + std::to_string(a)).texture->Straight(),
                                           atlas_->Get("gem_" + std::to_string(b)).texture->Straight());
            EXPECT_LT(overlap, 0.85) << "gems " << a << " and " << b;
        }
}

// Mean colour of the opaque pixels in the middle fifth of a picture.
ColorF MiddleColour(const Bitmap& img) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Integer bounds: a picture 64 high gives rows 25 to 37, and one 24 high gives rows 9 to 13.
    for (int y = img.Height() * 2 / 5; y < img.Height() * 3 / 5; ++y)
        for (int x = img.Width() * 2 / 5; x < img.Width() * 3 / 5; ++x) {
            const auto* p = img.Pixel(x, y);
            // Translucent pixels are left out so that soft edges do not pull the mean towards
            // their own colour.
            if (p[3] < 200) continue;
            r += p[0];
            g += p[1];
            b += p[2];
            ++n;
        }
    // With nothing opaque in the middle, the result is all zeros, which satisfies none of the hue
    // checks in the gem block test, so an empty centre fails there.
    if (n == 0) return {0, 0, 0, 0};
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255),
            1};
}

// Share of pixels that are opaque.
double Cover(const Bitmap& img) {
    int opaque = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) opaque += img.Pixel(x, y)[3] > 200;
    return static_cast<double>(opaque) / (img.Width() * img.Height());
}

TEST_F(SpriteFactoryFixture, AGemBlockIsAWholeBlockWithItsGemOnIt) {
    // Which channel leads in each gem colour: blue, orange, yellow, green.
    struct Hue {
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*leads)(const ColorF&);
    };
    // Indexed by gem number, so the order has to match GemColors. The yellow check wants red and
    // green each 0.3 above blue, about 77 of 255 levels, which a near-white centre does not reach.
    const Hue hues[4] = {{[](const ColorF& c) { return c.b > c.r && c.b > c.g; }},
                         {[](const ColorF& c) { return c.r > c.g && c.g > c.b; }},
                         {[](const ColorF& c) { return c.r > c.b + 0.3f && c.g > c.b + 0.3f; }},
                         {[](const ColorF& c) { return c.g > c.r && c.g > c.b; }}};
    for (int g = 0; g < 4; ++g) {
        const std::string name = "gem_block_" + std::to_string(g);
        ASSERT_TRUE(atlas_->Has(name)) << name;
        // Each block must also be reachable by its colour name.
        ASSERT_TRUE(atlas_->Has("gem_block_" + SpriteFactory::GemColors()[static_cast<size_t>(g)]));
        const Bitmap& block = atlas_->Get(name).texture->Straight();
        const Bitmap& loose = atlas_->Get("gem_" + std::to_string(g)).texture->Straight();
        // A block fills its cell like the plain blocks do; the loose gem leaves its ground clear.
        EXPECT_GT(Cover(block), 0.85) << name;
        EXPECT_NEAR(Cover(block), Cover(atlas_->Get("block_0").texture->Straight()), 0.05) << name;
        // The gap is relative to the block: if the block covers 0.95 of its cell, the loose gem
        // must cover less than 0.75.
        EXPECT_LT(Cover(loose), Cover(block) - 0.2) << name;
        // The gem sits in the middle, in its own colour, even at the size of a tray block.
        for (int size : {128, 24}) {
            // GemBlock is called directly so that the picture is drawn at this size and not scaled
            // from the atlas. At 24 the sampled middle is only 5 by 5 pixels.
            const ColorF middle = MiddleColour(SpriteFactory::GemBlock(g, size));
            EXPECT_TRUE(hues[g].leads(middle))
                << name << " at " << size << ": " << middle.r << "," << middle.g << "," << middle.b;
        }
    }
}

// Coverage sums alpha instead of counting pixels, so a translucent layer adds in proportion to its
// strength. The counts compare as totals, which relies on the three guard pictures being the same
// size.
TEST_F(SpriteFactoryFixture, MoreGuardLayersCoverMore) {
    auto coverage = [&](int n) {
        const Bitmap& img = atlas_->Get("guard_" + std::to_string(n)).texture->Straight();
        double sum = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) sum += img.Pixel(x, y)[3];
        return sum;
    };
    EXPECT_LT(coverage(1), coverage(2));
    EXPECT_LT(coverage(2), coverage(3));
}

// Both lookups must give the same object, so a caller's reference to the fallback survives a
// second miss. The warning count stays at one, which keeps a sprite missing in every frame from
// flooding the log.
TEST(SpriteAtlas, MissingNameLogsOnceAndAnswersAPlainSprite) {
    SpriteAtlas atlas;
    LogCapture log;
    const Sprite& a = atlas.Get("no_such_sprite");
    const Sprite& b = atlas.Get("no_such_sprite");
    EXPECT_TRUE(a.Valid());
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(log.Count("no sprite named \"no_such_sprite\""), 1);
}

// A refusal is a warning and leaves the atlas unchanged; each of the two calls logs its own.
TEST(SpriteAtlas, RefusesSpritesWithoutNameOrPicture) {
    SpriteAtlas atlas;
    LogCapture log;
    atlas.Add(Sprite{});
    atlas.Add("", Bitmap(2, 2));
    EXPECT_EQ(atlas.Size(), 0u);
    EXPECT_EQ(log.Count("refused a sprite", LogLevel::Warning), 2);
}

TEST(SpriteAtlas, DrawsARecipeOnceWhenFirstAskedForAndAnAliasSharesItsPictureUnderItsOwnName) {
    SpriteAtlas atlas;
    int drawn = 0;
    // The comma expression counts the call and then returns the bitmap, so drawn tells how often
    // the recipe has run.
    atlas.AddRecipe("block_0", [&] { return ++drawn, Bitmap(8, 8, {1, 0, 0, 1}); }, {2, 2, 2, 2});
    atlas.AddAlias("block_red", "block_0");
    atlas.AddRecipe("nothing", [] { return Bitmap(); });
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(atlas.Has("block_red"));
    // Has and Names must answer from what is registered; neither may run a recipe, as the count of
    // 1 after the lookups below confirms.
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"block_0", "block_red", "nothing"}));

    // The alias is asked for first, so it is the alias that triggers block_0's recipe. The later
    // lookup of block_0 must find that picture and not draw it again.
    const Sprite red = atlas.Get("block_red");
    const Sprite zero = atlas.Get("block_0");
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(red.name, "block_red");
    EXPECT_EQ(zero.name, "block_0");
    // Compares the texture handles, not their pixels: alias and original share one texture, and
    // differ in name only.
    EXPECT_EQ(red.texture, zero.texture);
    EXPECT_EQ(red.border.left, 2.0f);
    // The recipe that has not been drawn yet is counted too.
    EXPECT_EQ(atlas.Size(), 3u);

    LogCapture log;
    EXPECT_EQ(atlas.Get("nothing").name, "white");
    EXPECT_EQ(log.Count("came out empty", LogLevel::Warning), 1);
    // Drawing an empty picture removes the name: it was listed above while still undrawn, but
    // after the failed Get it is gone.
    EXPECT_FALSE(atlas.Has("nothing"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Ink inside a rect: texels whose colour differs from the plain base drawn without words.
int Differing(const Bitmap& a, const Bitmap& b, RectF r) {
    // Both pictures must contain the whole rect. Its edges are cut to whole pixels, so a rect from
    // y 10.6 to 30.6 covers rows 10 to 29.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]) > 24) {
                    ++n;
                    // Stops at the first channel that differs, so a texel counts once however many
                    // channels changed.
                    break;
                }
    return n;
}

// Adds the three channels without averaging them, so the result runs from 0 to 765. Pixels with
// alpha of 128 or less are ignored, and a picture with no others gives 0.
float MeanBrightness(const Bitmap& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y)[3] > 128) sum += b.Pixel(x, y)[0] + b.Pixel(x, y)[1] + b.Pixel(x, y)[2], ++n;
    return n ? static_cast<float>(sum / n) : 0.0f;
}

struct WordedCase {
    const char* base;
    const char* words;
    const char* language;
};

// Takes the shared atlas from the fixture and adds only the parameter interface, since the fixture
// already derives from ::testing::Test.
class WordedPictures : public SpriteFactoryFixture, public ::testing::WithParamInterface<WordedCase> {};

TEST_P(WordedPictures, DrawTheirWordsInsideTheTextBoxOfTheirBaseAtTheLayoutsSize) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    const WordedCase c = GetParam();
    TextLayout layout;
    const WordedLayout L = SpriteFactory::WordedLayoutFor(c.base);
    // Goes through the same call as the worded picture, so texels that differ between the two come
    // from the words.
    const Bitmap plain = SpriteFactory::Worded(*atlas_, c.base, "", false, c.language, layout);
    const Bitmap worded = SpriteFactory::Worded(*atlas_, c.base, c.words, false, c.language, layout);
    const Bitmap pressed = SpriteFactory::Worded(*atlas_, c.base, c.words, true, c.language, layout);
    ASSERT_EQ(worded.Width(), L.width);
    ASSERT_EQ(worded.Height(), L.height);
    const WordedFit fit = SpriteFactory::FitWords(c.base, c.words, c.language, layout);
    EXPECT_TRUE(fit.fits);
    // Glyphs, not boxes: every character has a face, and the words mark the text box only.
    TextStyle style;
    style.face = FontFace::Bold;
    style.language = c.language;
    EXPECT_TRUE(layout.MissingGlyphs(style, c.words).empty());
    const RectF box = L.textBox;
    // Requires visible words, not just a stray mark: a 200 by 50 box needs more than 400 changed
    // texels.
    EXPECT_GT(Differing(worded, plain, box), static_cast<int>(box.w * box.h * 0.04f));
    // The strip stops short of the text box by the outline width plus one pixel, since an outline
    // may spill over. With the box at y 20 and an outline of 3 it is 16 high; a box near the top
    // gives an empty strip, which counts 0.
    const RectF above{0, 0, static_cast<float>(L.width), std::max(0.0f, box.y - L.outlineWidth - 1)};
    EXPECT_EQ(Differing(worded, plain, above), 0);
    // The margin of 10 is on the summed channels, a little over 3 levels in each.
    EXPECT_LT(MeanBrightness(pressed), MeanBrightness(worded) - 10);
}

// The base doubles as the test's name, so each base can appear only once in this list and must
// stay within letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bases, WordedPictures,
    ::testing::Values(WordedCase{"button_green", "PLAY", "en"}, WordedCase{"panel_dark", "НАСТРОЙКИ", "ru"},
                      WordedCase{"rounded", "コンボ x3", "ja"}, WordedCase{"glow", "太棒了！", "zh-TW"},
                      WordedCase{"bar_bg", "마스터", "ko"}, WordedCase{"icon_lock", "GESPERRT", "de"}),
    [](const auto& info) { return std::string(info.param.base); });

TEST_F(SpriteFactoryFixture, WordsTooLongForTheirPictureAreReportedAndNotBrokenApart) {
    if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    TextLayout layout;
    const WordedFit fit =
        SpriteFactory::FitWords("button_blue", "WIEDERHERSTELLUNGSBEDINGUNGEN", "de", layout);
    EXPECT_FALSE(fit.fits);
    // A failed fit still returns a block, set at the smallest size the layout allows, so the
    // caller has something to draw.
    EXPECT_EQ(fit.block.pixelSize, static_cast<int>(fit.layout.minFontSize));
    const TextStyle style{FontFace::Bold, 24, {1, 1, 1, 1}, "en"};
    // The bytes after A are the UTF-8 form of U+10FFFD, a private-use code point. Only that one is
    // reported, since A has a glyph.
    EXPECT_EQ(layout.MissingGlyphs(style, "A\xF4\x8F\xBF\xBD"), U"\U0010FFFD");
}

}  // namespace
}  // namespace engine
