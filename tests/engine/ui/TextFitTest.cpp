// Number labels on one line: they shrink to their box instead of wrapping into their neighbours.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasFixture.h"

using namespace engine;

namespace {

struct TextFit : CanvasFixture {
    TextLayout layout;
    void SetUp() override {
        if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
        CanvasFixture::SetUp();
    }
    // A bold label of `size` canvas units in a w x h box, as the HUD makes them.
    Text& Label(const std::string& s, float w, float h, float size) {
        GameObject& go = CreateUIObject("Label", root);
        RectOf(go)->SetSizeDelta({w, h});
        Text& t = go.AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.fontStyle = FontFace::Bold;
        UISystem::UpdateLayout();
        return t;
    }
    // The box of a text in output pixels (the canvas is the screen here, one pixel a unit).
    static Vec2F Box(const Text& t) {
        return {t.rectTransform().rect().width, t.rectTransform().rect().height};
    }
};

struct NumberCase {
    const char* text;
    float w, h, size;
};

class ShrinkToFit : public TextFit, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ShrinkToFit, ALargeNumberStaysOnOneLineInsideItsBox) {
    const NumberCase c = GetParam();
    Text& wrapped = Label(c.text, c.w, c.h, c.size);
    // The plain label breaks the number between digits and spills over its box.
    const TextBlock before = wrapped.Fitted(layout);
    EXPECT_GT(before.lines.size(), 1u);
    EXPECT_GT(before.height, Box(wrapped).y);

    Text& shrunk = Label(c.text, c.w, c.h, c.size);
    shrunk.ShrinkToFit(c.size * 0.4f);
    const TextBlock after = shrunk.Fitted(layout);
    ASSERT_EQ(after.lines.size(), 1u);
    EXPECT_EQ(after.lines[0].text, c.text);
    EXPECT_LE(after.width, Box(shrunk).x + 0.5f);
    EXPECT_LE(after.height, Box(shrunk).y + 0.5f);
    EXPECT_LT(after.pixelSize, static_cast<int>(c.size));
    EXPECT_GE(after.pixelSize, static_cast<int>(c.size * 0.4f));
}

INSTANTIATE_TEST_SUITE_P(HudCounters, ShrinkToFit,
                         ::testing::Values(NumberCase{"1,234,567", 180, 76, 54},     // coins
                                           NumberCase{"12,345,678", 500, 152, 110},  // classic score
                                           NumberCase{"9,999,999", 220, 76, 54}));   // best score

TEST_F(TextFit, ASmallNumberKeepsItsFullSize) {
    Text& t = Label("120", 180, 76, 54);  // a box one line of the font tall
    t.ShrinkToFit(20);
    const TextBlock b = t.Fitted(layout);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(b.pixelSize, 54);
}

TEST_F(TextFit, ANumberTooLongForTheSmallestSizeStaysWholeAtThatSize) {
    Text& t = Label("123,456,789,012,345", 60, 40, 40);
    t.ShrinkToFit(20);
    const TextBlock b = t.Fitted(layout);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(b.pixelSize, 20);
}

TEST_F(TextFit, WrappingBestFitShrinksAWordBeforeBreakingIt) {
    // Two words may go on two lines, but neither is cut between its digits.
    Text& t = Label("Score 1,234,567", 200, 140, 54);
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 12;
    const TextBlock b = t.Fitted(layout);
    EXPECT_FALSE(b.brokeWord);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[1].text, "1,234,567");
    EXPECT_LT(b.pixelSize, 54);
}

}  // namespace
