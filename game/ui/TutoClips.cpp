#include "game/ui/TutoClips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/board/model/MissionProgress.h"

namespace tutoclips {
namespace {

using engine::ColorF;
using engine::RectF;
using engine::Renderer;

constexpr int kCells = 6;
constexpr int kRow = 3;                         // the row the piece completes
constexpr int kPieceFirst = 2, kPieceLast = 4;  // the piece's cells in that row
// The script's beats, in seconds of the loop.
constexpr float kSpawnEnd = 0.45f;
constexpr float kPickUp = 0.35f, kDrop = 1.25f;
constexpr float kClearStart = 1.35f, kClearEnd = 1.8f;
constexpr float kFlyStart = 1.45f, kFlyEnd = 2.15f;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float Phase(float t, float a, float b) {
    return Clamp01((t - a) / (b - a));
}
float Smooth(float v) {
    return v * v * (3.f - 2.f * v);
}
float Lerp(float a, float b, float v) {
    return a + (b - a) * v;
}
ColorF Faded(ColorF c, float alpha) {
    c.a *= alpha;
    return c;
}
RectF Scaled(const RectF& r, float s) {
    return {r.x + r.w * (1.f - s) * 0.5f, r.y + r.h * (1.f - s) * 0.5f, r.w * s, r.h * s};
}
RectF Centered(float cx, float cy, float side) {
    return {cx - side * 0.5f, cy - side * 0.5f, side, side};
}

// What the row holds outside the piece, per column, and what the clip adds.
struct Script {
    MissionType kind = MissionType::NONE;
    int gems[kCells] = {-1, -1, -1, -1, -1, -1};  // gem colour per column of the row, -1 none
    bool spawnGem = false;                        // the first gem pops onto the board first
    bool hidden = false;                          // the gems sit under covers
    bool wood = false;                            // a wooden block drops into the row first
    bool scoreBar = false;                        // a score bar fills on the clear
    bool quests = false;                          // three goal ticks, the last one done by the clear
    bool goals = false;                           // gem goal badges at the top
};

Script ScriptFor(MissionType kind) {
    Script s;
    s.kind = kind;
    switch (kind) {
        case MissionType::COLLECT_GEM:
            s.gems[0] = 0;
            s.goals = true;
            break;
        case MissionType::POINT:
            s.scoreBar = true;
            break;
        case MissionType::SPAWN_GEM:
            s.gems[0] = 1;
            s.spawnGem = true;
            s.goals = true;
            break;
        case MissionType::CLASSIC:
        case MissionType::NONE:
            break;
        case MissionType::COMPLETE_QUEST:
            s.quests = true;
            break;
        case MissionType::HIDDEN_GEM:
            s.gems[0] = 2;
            s.hidden = true;
            s.goals = true;
            break;
        case MissionType::GEM_COLLECTING:
            s.gems[0] = 0;
            s.gems[1] = 1;
            s.gems[5] = 3;
            s.goals = true;
            break;
        case MissionType::WOOD_SPAWNS:
            s.wood = true;
            break;
    }
    return s;
}

// Draws a sprite of the atlas, or a plain rounded square where the atlas lacks it.
void Sprite(Renderer& r, const std::string& name, const RectF& dst, ColorF tint, ColorF fallback) {
    const engine::SpriteAtlas& atlas = engine::UISystem::Sprites();
    if (atlas.Has(name)) {
        r.DrawSprite(atlas.Get(name), dst, tint);
    } else {
        fallback.a *= tint.a;
        r.DrawRect(dst, fallback, dst.w * 0.15f);
    }
}

void Circle(Renderer& r, float cx, float cy, float radius, ColorF c) {
    Sprite(r, "circle", Centered(cx, cy, radius * 2.f), c, c);
}

// A pointing hand: a palm and a raised finger whose tip is at (x, y).
void Hand(Renderer& r, float x, float y, float size, float alpha, bool pressing) {
    const ColorF skin = Faded(ColorF::Hex(0xFFD4B0), alpha);
    const ColorF edge = Faded(ColorF::Hex(0x8A5A3C), alpha);
    const float s = pressing ? size * 0.92f : size;
    const float fw = s * 0.22f, fh = s * 0.5f;
    RectF finger{x - fw * 0.5f, y, fw, fh};
    RectF palm{x - s * 0.3f, y + fh * 0.72f, s * 0.62f, s * 0.5f};
    r.DrawRect({finger.x - 3, finger.y - 3, finger.w + 6, finger.h + 6}, edge, fw * 0.5f);
    r.DrawRect({palm.x - 3, palm.y - 3, palm.w + 6, palm.h + 6}, edge, s * 0.18f);
    r.DrawRect(finger, skin, fw * 0.5f);
    r.DrawRect(palm, skin, s * 0.16f);
}

struct Frame {
    Renderer& r;
    RectF area;
    float t;
    float alpha;
    const Script& script;
    float cell = 0;
    float boardX = 0, boardY = 0;
    float stripY = 0, stripH = 0;

    RectF Cell(int c, int row) const {
        const float pad = cell * 0.06f;
        return {boardX + c * cell + pad, boardY + row * cell + pad, cell - 2 * pad, cell - 2 * pad};
    }
    // Where the goals sit in the strip above the board (slot i of n).
    float GoalX(int i, int n) const { return area.x + area.w * (i + 1.f) / (n + 1.f); }
    float GoalY() const { return stripY + stripH * 0.5f; }
};

// The fixed pattern of the board: a few filled cells around the row to complete.
bool Filled(int c, int row) {
    static const char* kPattern[kCells] = {
        "......", "....##", "#....#", "##...#", ".#..##", "###.##",
    };
    return kPattern[row][c] == '#';
}

void DrawBoard(const Frame& f) {
    const float clear = Phase(f.t, kClearStart, kClearEnd);
    const bool cleared = f.t >= kClearStart;
    f.r.DrawRect({f.boardX - 8, f.boardY - 8, f.cell * kCells + 16, f.cell * kCells + 16},
                 Faded(ColorF::Hex(0x2B3A67), f.alpha), 18.f);
    for (int row = 0; row < kCells; ++row) {
        for (int c = 0; c < kCells; ++c) {
            const RectF cell = f.Cell(c, row);
            f.r.DrawRect(cell, Faded(ColorF::Hex(0x3E4F85), f.alpha), cell.w * 0.12f);
            const bool inRow = row == kRow;
            if (inRow && c >= kPieceFirst && c <= kPieceLast) continue;  // the piece's place
            const int gem = inRow ? f.script.gems[c] : -1;
            const bool woodHere = inRow && c == 0 && f.script.wood;
            const bool blockHere = inRow ? (gem < 0 && !woodHere) : Filled(c, row);
            if (!blockHere && gem < 0 && !woodHere) continue;
            float scale = 1.f;
            float a = f.alpha;
            if (inRow && cleared) {
                if (gem >= 0 || woodHere) continue;  // drawn flying or breaking
                scale = 1.f - Smooth(clear);
                if (scale <= 0.01f) continue;
            }
            if (woodHere) {
                // Drops in from above the board.
                const float drop = Smooth(Phase(f.t, 0.f, kSpawnEnd));
                RectF dst = cell;
                dst.y = Lerp(f.stripY, cell.y, drop);
                if (drop <= 0.f) continue;
                Sprite(f.r, "wood", dst, Faded({1, 1, 1, 1}, a), ColorF::Hex(0xA66A35));
                continue;
            }
            if (gem >= 0) {
                float pop = 1.f;
                if (f.script.spawnGem && c == 0) {
                    const float p = Phase(f.t, 0.05f, kSpawnEnd);
                    pop = p <= 0.f ? 0.f : std::min(1.15f, p * 1.3f) - std::max(0.f, p - 0.85f);
                }
                if (pop <= 0.f) continue;
                Sprite(f.r, "gem_block_" + std::to_string(gem), Scaled(cell, pop), Faded({1, 1, 1, 1}, a),
                       ColorF::Hex(0xDDE4F0));
                if (f.script.hidden)
                    Sprite(f.r, "guard_1", cell, Faded({1, 1, 1, 1}, a), ColorF::Hex(0x5B6478));
                continue;
            }
            const int color = (c * 3 + row * 5) % 7;
            Sprite(f.r, "block_" + std::to_string(color), Scaled(cell, scale), Faded({1, 1, 1, 1}, a),
                   ColorF::Hex(0x4FC3F7));
        }
    }
    // The flash of the cleared row.
    if (cleared && clear < 1.f) {
        const RectF first = f.Cell(0, kRow), last = f.Cell(kCells - 1, kRow);
        RectF band{first.x, first.y, last.Right() - first.x, first.h};
        f.r.DrawRect(Scaled(band, 1.f + 0.08f * clear), Faded({1, 1, 1, 0.75f * (1.f - clear)}, f.alpha),
                     band.h * 0.3f);
    }
}

// The piece: three blocks carried by the hand from under the board into the row.
void DrawPieceAndHand(const Frame& f) {
    if (f.t >= kClearStart) return;
    const float move = Smooth(Phase(f.t, kPickUp, kDrop));
    const RectF home = f.Cell(kPieceFirst, kRow);
    const float startX = f.area.x + f.area.w * 0.5f - f.cell * 1.5f;
    const float startY = f.boardY + f.cell * kCells + f.cell * 0.35f;
    const float x = Lerp(startX, home.x, move);
    const float y = Lerp(startY, home.y, move);
    const float lift = move > 0.f && move < 1.f ? 1.05f : (f.t < kPickUp ? 0.8f : 1.f);
    for (int i = 0; i < 3; ++i) {
        RectF dst{x + i * f.cell, y, home.w, home.h};
        Sprite(f.r, "block_3", Scaled(dst, lift), Faded({1, 1, 1, 1}, f.alpha), ColorF::Hex(0xFF7043));
    }
    const float handAlpha = f.alpha * (1.f - Phase(f.t, kDrop, kClearStart));
    Hand(f.r, x + f.cell * 1.5f, y + f.cell * 0.55f, f.cell * 1.3f, handAlpha, f.t >= kPickUp);
}

// Gems fly from their cells to their goal badges along an arc.
void DrawGoalsAndFlights(const Frame& f) {
    const Script& s = f.script;
    if (!s.goals) return;
    int gemCols[kCells];
    int n = 0;
    for (int c = 0; c < kCells; ++c)
        if (s.gems[c] >= 0) gemCols[n++] = c;
    const float fly = Smooth(Phase(f.t, kFlyStart, kFlyEnd));
    for (int i = 0; i < n; ++i) {
        const int gem = s.gems[gemCols[i]];
        const float gx = f.GoalX(i, n), gy = f.GoalY();
        const float arrived = f.t >= kFlyEnd ? 1.f : 0.f;
        const float bump = arrived * (1.f + 0.25f * (1.f - Phase(f.t, kFlyEnd, kFlyEnd + 0.3f)));
        const float badge = f.stripH * 0.8f * (arrived > 0.f ? bump : 1.f);
        f.r.DrawRect(Centered(gx, gy, badge * 1.1f), Faded(ColorF::Hex(0x1E2A4A), f.alpha), badge * 0.3f);
        Sprite(f.r, "gem_" + std::to_string(gem), Centered(gx, gy, badge * 0.8f),
               Faded({1, 1, 1, 1}, f.alpha), ColorF::Hex(0x2E8CFF));
        // The count left, as dots under the badge: one fewer once the gem has arrived.
        const int left = arrived > 0.f ? 1 : 2;
        for (int d = 0; d < left; ++d)
            Circle(f.r, gx - badge * 0.2f + d * badge * 0.4f, gy + badge * 0.62f, badge * 0.09f,
                   Faded(ColorF::Hex(0xFFC83D), f.alpha));
        if (f.t < kFlyStart || f.t >= kFlyEnd) continue;
        const RectF from = f.Cell(gemCols[i], kRow);
        const float x = Lerp(from.Center().x, gx, fly);
        const float y = Lerp(from.Center().y, gy, fly) - std::sin(fly * 3.14159f) * f.cell * 1.2f;
        if (s.hidden) {
            // The cover lifts off first.
            const float off = Phase(f.t, kFlyStart, kFlyStart + 0.25f);
            if (off < 1.f)
                Sprite(f.r, "guard_1", Scaled(from, 1.f + off * 0.6f), Faded({1, 1, 1, 1 - off}, f.alpha),
                       ColorF::Hex(0x5B6478));
        }
        Sprite(f.r, "gem_" + std::to_string(gem), Centered(x, y, f.cell * Lerp(0.9f, 0.6f, fly)),
               Faded({1, 1, 1, 1}, f.alpha), ColorF::Hex(0x2E8CFF));
    }
}

void DrawExtras(const Frame& f) {
    const Script& s = f.script;
    const float clear = Phase(f.t, kClearStart, kClearEnd);
    if (s.scoreBar) {
        // The score bar fills towards its target mark.
        const float fill = Lerp(0.35f, 0.8f, Smooth(Phase(f.t, kClearStart, kFlyEnd)));
        RectF bar{f.area.x + f.area.w * 0.15f, f.GoalY() - f.stripH * 0.2f, f.area.w * 0.7f, f.stripH * 0.4f};
        f.r.DrawRect(bar, Faded(ColorF::Hex(0x1E2A4A), f.alpha), bar.h * 0.5f);
        f.r.DrawRect({bar.x, bar.y, bar.w * fill, bar.h}, Faded(ColorF::Hex(0x7ED957), f.alpha),
                     bar.h * 0.5f);
        Sprite(f.r, "star_gold", Centered(bar.Right(), bar.y + bar.h * 0.5f, bar.h * 2.f),
               Faded({1, 1, 1, 1}, f.alpha), ColorF::Hex(0xFFC61A));
    }
    if (s.quests) {
        for (int i = 0; i < 3; ++i) {
            const bool done = i < 2 || f.t >= kFlyEnd;
            const float pop = i == 2 && done ? 1.f + 0.3f * (1.f - Phase(f.t, kFlyEnd, kFlyEnd + 0.3f)) : 1.f;
            const float side = f.stripH * 0.7f * pop;
            Sprite(f.r, done ? "star_gold" : "star_empty", Centered(f.GoalX(i, 3), f.GoalY(), side),
                   Faded({1, 1, 1, 1}, f.alpha), ColorF::Hex(0xFFC61A));
        }
    }
    if (s.wood && f.t >= kClearStart && clear < 1.f) {
        // The wooden block breaks in two halves that fall apart.
        const RectF w = f.Cell(0, kRow);
        const float fall = clear * clear * f.cell * 1.5f;
        const float a = f.alpha * (1.f - clear);
        Sprite(f.r, "wood", {w.x - clear * f.cell * 0.4f, w.y + fall, w.w * 0.5f, w.h},
               Faded({1, 1, 1, a}, 1.f), ColorF::Hex(0xA66A35));
        Sprite(f.r, "wood", {w.x + w.w * 0.5f + clear * f.cell * 0.4f, w.y + fall, w.w * 0.5f, w.h},
               Faded({1, 1, 1, a}, 1.f), ColorF::Hex(0xA66A35));
    }
    if (s.kind == MissionType::CLASSIC && f.t >= kClearStart && clear < 1.f) {
        // Sparkles over the cleared row.
        const RectF mid = f.Cell(kCells / 2, kRow);
        for (int i = 0; i < 8; ++i) {
            const float ang = i * 0.785f;
            const float d = clear * f.cell * 2.4f;
            Circle(f.r, mid.x + std::cos(ang) * d, mid.Center().y + std::sin(ang) * d,
                   f.cell * 0.12f * (1.f - clear), Faded(ColorF::Hex(0xFFE27A), f.alpha));
        }
    }
}

void DrawClip(const Script& script, Renderer& r, const RectF& area, float t, float alpha) {
    Frame f{r, area, std::fmod(std::max(t, 0.f), kClipSeconds), alpha, script};
    r.DrawRect(area, Faded(ColorF::Hex(0x16203A), alpha), std::min(area.w, area.h) * 0.05f);
    // The goal strip on top, the board under it, the piece's start under the board.
    f.stripH = area.h * 0.16f;
    f.stripY = area.y + area.h * 0.02f;
    // Small enough that the piece and the hand under the board stay inside the clip.
    f.cell = std::min(area.w * 0.8f, area.h * 0.56f) / kCells;
    f.boardX = area.x + (area.w - f.cell * kCells) * 0.5f;
    f.boardY = f.stripY + f.stripH + area.h * 0.02f;
    DrawBoard(f);
    DrawExtras(f);
    DrawGoalsAndFlights(f);
    DrawPieceAndHand(f);
}

}  // namespace

std::vector<engine::VideoClip> MakeTutoClips() {
    static const MissionType kKinds[] = {
        MissionType::COLLECT_GEM,    MissionType::POINT,          MissionType::SPAWN_GEM,
        MissionType::CLASSIC,        MissionType::COMPLETE_QUEST, MissionType::HIDDEN_GEM,
        MissionType::GEM_COLLECTING, MissionType::WOOD_SPAWNS,
    };
    std::vector<engine::VideoClip> clips;
    for (MissionType kind : kKinds) {
        engine::VideoClip clip;
        clip.name = std::string("tuto_") + std::to_string(static_cast<int>(kind));
        clip.length = kClipSeconds;
        const Script script = ScriptFor(kind);
        clip.draw = [script](Renderer& r, const RectF& area, float t, float alpha) {
            DrawClip(script, r, area, t, alpha);
        };
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace tutoclips
