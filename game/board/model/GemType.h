// Colour of a gem on the board or on a tray piece; lists of gem sprites, goal badges and
// flight targets are indexed by it, so the values are fixed.
#pragma once

enum class GemType : int { NONE = -1, BLUE = 0, ORANGE = 1, YELLOW = 2, GREEN = 3 };

// The colours a gem can really have, in index order.
inline constexpr GemType kGemColours[] = {GemType::BLUE, GemType::ORANGE, GemType::YELLOW, GemType::GREEN};
inline constexpr int kGemColourCount = 4;

inline constexpr int ToInt(GemType type) {
    return static_cast<int>(type);
}

// Saved records and layouts store the colour as an int; anything unknown reads as no gem.
inline constexpr GemType GemTypeFromInt(int value) {
    return value >= 0 && value < kGemColourCount ? static_cast<GemType>(value) : GemType::NONE;
}
