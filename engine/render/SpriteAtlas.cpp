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
    sprites_[name] = std::move(sprite);
}

void SpriteAtlas::Add(const std::string& name, Bitmap image, SpriteBorder border) {
    Add(Sprite::FromTexture(name, Texture::Create(std::move(image)), border));
}

const Sprite& SpriteAtlas::Get(const std::string& name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (reported_.insert(name).second) Log::Warning("SpriteAtlas: no sprite named \"" + name + "\"");
    return fallback_;
}

size_t SpriteAtlas::RemoveWithPrefix(const std::string& prefix) {
    size_t removed = 0;
    for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix);) {
        it = sprites_.erase(it);
        ++removed;
    }
    return removed;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

}  // namespace engine
