// The game's sprites by name. A missing name is logged once and answers a plain white sprite,
// so a typo shows as a white box instead of a crash.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas();

    void Add(Sprite sprite);
    void Add(const std::string& name, Bitmap image, SpriteBorder border = {});
    bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
    // Drops every sprite whose name starts with the prefix (images showing one keep their copy).
    size_t RemoveWithPrefix(const std::string& prefix);
    const Sprite& Get(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, Sprite> sprites_;
    Sprite fallback_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
