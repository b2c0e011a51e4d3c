// tessera-levelgen: remakes the shipped level layouts under assets/Resources.
//   tessera-levelgen [--out DIR] [--seed N] [--check]
// --check compares instead of writing and exits 1 when a file differs or is missing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/levels/model/LevelGenerator.h"

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = std::string(TESSERA_ASSETS_DIR) + "/Resources";
    uint64_t seed = LevelGenerator::kContentSeed;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--check") {
            check = true;
        } else {
            std::cerr << "usage: tessera-levelgen [--out DIR] [--seed N] [--check]\n";
            return 2;
        }
    }
    const auto files = LevelGenerator::MakeAll(seed);
    if (check) {
        int differ = 0;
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
