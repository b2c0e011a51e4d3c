/*
 * Checks the pure text functions behind text tweens: which string shows at a given progress, and
 * how many characters count as visible once rich text tags are skipped.
 */
#include <gtest/gtest.h>

#include "engine/tween/TextTween.h"

using engine::TextAt;
using engine::VisibleLength;

TEST(TextTween, NewTextIsTypedOverTheOldAsTheOldIsWiped) {
    struct Case {
        const char* from;
        const char* to;
        float p;
        const char* expected;
    };
    // From "abcdef" to "XY" at 0.5, one of two new letters is typed and four places remain, midway
    // between 6 and 2: "Xbcd". The Cyrillic and Japanese rows need whole characters counted, since
    // cutting by bytes would split one.
    const Case cases[] = {
        {"", "Hello", 0.f, ""},         {"", "Hello", 0.4f, "He"},        {"", "Hello", 1.f, "Hello"},
        {"Goodbye", "", 0.5f, "Good"},  {"Goodbye", "", 0.9f, "G"},       {"Goodbye", "", 1.f, ""},
        {"abcdef", "XY", 0.5f, "Xbcd"}, {"abc", "WXYZ", 0.5f, "WXc"},     {"same", "same", 0.5f, "same"},
        {"", "Привет", 0.5f, "При"},    {"", "日本語です", 0.4f, "日本"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAt(c.from, c.to, c.p, false), c.expected) << c.from << " -> " << c.to << " @" << c.p;
    }
}

TEST(TextTween, RichTextTagsCountAsNothingAndAreNeverCut) {
    EXPECT_EQ(VisibleLength("<color=#ff0000>Hi</color>!", true), 3u);
    EXPECT_EQ(VisibleLength("<color=#ff0000>Hi</color>!", false), 26u);
    EXPECT_EQ(TextAt("", "<b>Bold</b> text", 0.25f, true), "<b>Bo");        // 2 of 9
    // 0.44 * 9 is 3.96 and gives 4, so the count is rounded to the nearest, not cut down to 3.
    EXPECT_EQ(TextAt("", "<b>Bold</b> text", 0.44f, true), "<b>Bold</b>");  // 4 of 9, the closing tag kept
    EXPECT_EQ(TextAt("<i>gone</i>", "", 0.5f, true), "<i>go");
    // A lone '<' is just a character.
    EXPECT_EQ(VisibleLength("a < b", true), 5u);
}
