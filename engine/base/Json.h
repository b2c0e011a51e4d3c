// The JSON reader and writer the game uses; ordered_json where member order is part of a format.
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
}  // namespace engine
