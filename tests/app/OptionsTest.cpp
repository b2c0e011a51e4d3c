/*
 * Checks how command-line arguments become either a set of options or an exit code with a message.
 * Good input fills the options and leaves the error text empty; bad input and the help flag leave
 * the options empty, and the exit code tells those two apart. Most tests parse against a small
 * fixed scene list, while the last one takes its list from the real scene registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "scenes/SceneRegistry.h"

namespace {

// The order matters: the unknown-scene message and the help text are expected to list the names
// exactly in this sequence.
const std::vector<std::string> kScenes = {"Demo", "GamePlay", "GamePlay_Tablet"};

app::ParsedOptions Parse(const std::vector<std::string>& args) {
    return app::ParseOptions(args, kScenes);
}

// The unset values are optionals, so "not given" stays distinct from any value a user could pass.
// The default frame count of -1 can't be typed either, since --frames refuses zero and negative
// numbers.
TEST(Options, NoFlagsRunTheGameWithItsDefaults) {
    const app::ParsedOptions r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const app::Options& o = *r.options;
    EXPECT_FALSE(o.dataDir || o.lang || o.scene || o.seed);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(o.screenshot, "");
}

// Covers both spellings of a value, "--flag value" and "--flag=value". The seed is 2^64 - 1, the
// largest an unsigned 64-bit number holds, so parsing through a signed or floating type would show
// up here.
TEST(Options, GoodValuesAreRead) {
    const app::ParsedOptions r = Parse({"--data-dir", "/tmp/d", "--lang", "zh-TW", "--size", "1536x2048",
                                        "--headless", "--frames", "5", "--screenshot", "out.png",
                                        "--seed=18446744073709551615", "--scene", "Demo", "--verbose"});
    ASSERT_TRUE(r.options) << r.err;
    const app::Options& o = *r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "zh-TW");
    EXPECT_EQ(o.width, 1536);
    EXPECT_EQ(o.height, 2048);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, SeedZeroAndSmallestSizeAreGood) {
    const app::ParsedOptions r = Parse({"--seed", "0", "--size", "100x8192", "--frames", "1"});
    ASSERT_TRUE(r.options) << r.err;
    // An empty optional never equals 0u, so this also proves that a seed of zero counts as given.
    EXPECT_EQ(r.options->seed, 0u);
    EXPECT_EQ(r.options->width, 100);
    EXPECT_EQ(r.options->height, 8192);
    EXPECT_EQ(r.options->frames, 1);
}

// Each row must fail as a whole: no options, the usage exit code, nothing on the normal output,
// and an error that names the problem and points to --help.
TEST(Options, BadCommandLinesExitWithTwoAndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // part of the message
    };
    // The rows probe the edges of each parser: trailing characters ("3x"), signs, a missing value,
    // a repeated flag and overflow. 18446744073709551616 is 2^64, one more than the largest seed
    // accepted above.
    const Case cases[] = {
        {{"--seed", "abc"}, "\"abc\" is not a seed"},
        {{"--seed", "3x"}, "\"3x\" is not a seed"},
        {{"--seed", "-1"}, "\"-1\" is not a seed"},
        {{"--seed", "18446744073709551616"}, "is not a seed"},
        {{"--frames", "3x"}, "\"3x\" is not a whole number of frames"},
        {{"--frames", "0"}, "\"0\" is not a whole number of frames"},
        {{"--frames", "-2"}, "is not a whole number of frames"},
        {{"--frames", "99999999999"}, "is not a whole number of frames"},
        {{"--frames"}, "--frames"},
        {{"--frames", "1", "--frames", "2"}, "--frames"},
        {{"--size", "10x10"}, "\"10x10\" is not a size"},
        {{"--size", "1080x1920x"}, "is not a size"},
        {{"--size", "1080"}, "is not a size"},
        {{"--size", "+200x300"}, "is not a size"},
        {{"--lang", "xx"}, "unknown language \"xx\"; choose one of: en, ru, ja, de, fr, it, zh-TW, ko"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const app::ParsedOptions r = Parse(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, app::kUsageExitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
}

TEST(Options, AnUnknownSceneListsTheValidOnes) {
    const app::ParsedOptions r = Parse({"--scene", "Main"});
    EXPECT_FALSE(r.options);
    // The literal 2, next to kUsageExitCode in the test above, pins the number that calling
    // scripts see.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown scene \"Main\"; choose one of: Demo, GamePlay, GamePlay_Tablet"),
              std::string::npos)
        << r.err;
}

// Help also returns no options, but with exit code 0. A caller must therefore look at the options,
// not the exit code, to decide whether to run the game.
TEST(Options, HelpListsTheFlagsAndTheScenesAndExitsWithZero) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const app::ParsedOptions r = Parse({flag});
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        for (const char* text : {"--data-dir", "--lang", "--size", "--headless", "--frames", "--screenshot",
                                 "--seed", "--scene", "--verbose", "Demo, GamePlay, GamePlay_Tablet"})
            EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }
}

TEST(Options, EveryRegisteredSceneIsAccepted) {
    std::vector<std::string> names;
    {
        // The engine is needed only to collect the names; they are copied out, so the parsing
        // below runs after it is gone.
        engine::Engine probe;
        scenes::RegisterAllScenes(probe);
        names = probe.SceneNames();
    }
    // With an empty registry the loop would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const app::ParsedOptions r = app::ParseOptions({"--scene", name}, names);
        ASSERT_TRUE(r.options) << r.err;
        EXPECT_EQ(r.options->scene, name);
    }
}

}  // namespace
