/*
 * Files names in three maps, as drawn sprites, pending recipes and aliases, and turns the last two
 * into drawn sprites on first lookup. Adding a name in any of the three ways erases it from the
 * other two maps, so the newest entry wins. Get asks Find and falls back to the white sprite.
 * These lookups are const yet draw and store their results through the mutable maps.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/base/Log.h"

namespace engine {

SpriteAtlas::SpriteAtlas() {
    fallback_ = Sprite::FromTexture("white", Texture::Create(Bitmap(4, 4, {1, 1, 1, 1})));
}

void SpriteAtlas::Add(Sprite sprite) {
    if (sprite.name.empty() || !sprite.Valid()) {
        Log::Warning("SpriteAtlas: refused a sprite without a name or picture");
        return;
    }
    std::string name = sprite.name;
    recipes_.erase(name);
    aliases_.erase(name);
    sprites_[name] = std::move(sprite);
}

void SpriteAtlas::Add(const std::string& name, Bitmap image, SpriteBorder border) {
    Add(Sprite::FromTexture(name, Texture::Create(std::move(image)), border));
}

void SpriteAtlas::AddRecipe(const std::string& name, Recipe recipe, SpriteBorder border) {
    if (name.empty() || !recipe) {
        Log::Warning("SpriteAtlas: refused a sprite without a name or picture");
        return;
    }
    sprites_.erase(name);
    aliases_.erase(name);
    recipes_[name] = Pending{std::move(recipe), border};
}

void SpriteAtlas::AddAlias(const std::string& name, const std::string& target) {
    // A target that is itself an alias is refused, which also rules out loops: with a pointing to
    // b, an alias from b to a is turned down.
    if (name.empty() || name == target || aliases_.count(target)) return;
    sprites_.erase(name);
    recipes_.erase(name);
    aliases_[name] = target;
}

const std::string& SpriteAtlas::Resolve(const std::string& name) const {
    auto it = aliases_.find(name);
    return it == aliases_.end() ? name : it->second;
}

bool SpriteAtlas::Has(const std::string& name) const {
    const std::string& key = Resolve(name);
    return sprites_.count(key) > 0 || recipes_.count(key) > 0;
}

const Sprite* SpriteAtlas::Find(const std::string& name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    if (auto it = recipes_.find(name); it != recipes_.end()) {
        // The recipe is moved out and erased before it runs, so the map may change while it draws,
        // and a recipe that draws nothing is not run again.
        Pending pending = std::move(it->second);
        recipes_.erase(it);
        Bitmap image = pending.recipe();
        if (!image.Empty()) {
            auto at = sprites_.emplace(
                name, Sprite::FromTexture(name, Texture::Create(std::move(image)), pending.border));
            // Map nodes stay in place, so this pointer holds until the name is erased.
            return &at.first->second;
        }
        Log::Warning("SpriteAtlas: the picture of \"" + name + "\" came out empty");
        return nullptr;
    }
    if (auto it = aliases_.find(name); it != aliases_.end()) {
        // The alias keeps its own name over the target's picture.
        if (const Sprite* target = Find(it->second)) {
            Sprite copy = *target;
            copy.name = name;
            return &sprites_.emplace(name, std::move(copy)).first->second;
        }
    }
    return nullptr;
}

const Sprite& SpriteAtlas::Get(const std::string& name) const {
    if (const Sprite* sprite = Find(name)) return *sprite;
    // The insert succeeds once per name, which limits the warning to one.
    if (reported_.insert(name).second) Log::Warning("SpriteAtlas: no sprite named \"" + name + "\"");
    return fallback_;
}

size_t SpriteAtlas::RemoveWithPrefix(const std::string& prefix) {
    size_t removed = 0;
    auto drop = [&](auto& map) {
        // Names sharing a prefix lie side by side in a sorted map, so the walk can stop at the
        // first mismatch. An empty prefix matches everything.
        for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix);) {
            it = map.erase(it);
            ++removed;
        }
    };
    drop(sprites_);
    drop(recipes_);
    drop(aliases_);
    return removed;
}

std::vector<std::string> SpriteAtlas::Names() const {
    // The set merges an alias already drawn, which sits in two maps.
    std::set<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.insert(name);
    for (const auto& [name, pending] : recipes_) names.insert(name);
    for (const auto& [name, target] : aliases_) names.insert(name);
    return {names.begin(), names.end()};
}

}  // namespace engine
