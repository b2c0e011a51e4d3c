// tessera-levelgen: remakes the shipped level layouts under assets/Resources.
//   tessera-levelgen [--out DIR] [--seed N] [--check]
// --check compares instead of writing and exits 1 when a file differs or is missing.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/base/AssetFolder.h"
#include "game/levels/model/LevelGenerator.h"

namespace {
// A file that cannot be opened reads as an empty string, so under --check a missing layout
// compares like an empty one and needs no case of its own.
std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps the line endings as they are on disk, so the comparison is byte for byte.
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = (engine::AssetFolder::Path() / "Resources").string();
    std::string seedText;
    bool check = false;
    CLI::App cli("Remakes the shipped level layouts.", "tessera-levelgen");
    cli.add_option("--out", out, "Folder of the layouts (default: the Resources folder of the assets)")
        ->type_name("DIR");
    cli.add_option("--seed", seedText,
                   "Seed of the content (default " + std::to_string(LevelGenerator::kContentSeed) + ")")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                std::uint64_t n = 0;
                // Parsing stops at the first character that is not a digit, so "12x" gives 12 with
                // end at the x and is refused below; a sign is refused as well, and a number past
                // 64 bits sets ec.
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) return {};
                return "\"" + value + "\" is not a seed (a whole number from 0 to 18446744073709551615)";
            },
            "", "seed"));
    cli.add_flag("--check", check, "Compare instead of writing; exit 1 when a file differs or is missing");
    try {
        // Help arrives as an exception derived from ParseError, so its handler has to stand first
        // to exit with 0 instead of 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tessera-levelgen: " << e.what() << "\nRun tessera-levelgen --help for the flags.\n";
        return 2;
    }
    uint64_t seed = LevelGenerator::kContentSeed;
    // The validator has already accepted any text given, so the result needs no test here; without
    // --seed the default stays.
    if (!seedText.empty()) std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
    const auto files = LevelGenerator::MakeAll(seed);
    if (check) {
        int differ = 0;
        // Only generated layouts are looked up, so an extra file in the folder goes unnoticed.
        for (const auto& f : files) {
            if (ReadAll(std::filesystem::path(out) / (f.path + ".json")) != f.text) {
                std::cerr << "differs: " << f.path << "\n";
                ++differ;
            }
        }
        std::cout << files.size() << " layouts, " << differ << " differ\n";
        return differ == 0 ? 0 : 1;
    }
    if (!LevelGenerator::WriteAll(files, out)) {
        std::cerr << "could not write the layouts under " << out << "\n";
        return 1;
    }
    std::cout << "wrote " << files.size() << " layouts under " << out << " (seed " << seed << ")\n";
    return 0;
}
