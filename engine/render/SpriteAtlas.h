// The game's sprites by name. A missing name is logged once and answers a plain white sprite,
// so a typo shows as a white box instead of a crash. A sprite may be added as a recipe that is
// drawn the first time it is asked for, so start-up draws only what the first screen shows.
// Main thread only.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    using Recipe = std::function<Bitmap()>;

    SpriteAtlas();

    void Add(Sprite sprite);
    void Add(const std::string& name, Bitmap image, SpriteBorder border = {});
    // Draws the picture when the name is first looked up; a recipe drawing nothing is refused then.
    void AddRecipe(const std::string& name, Recipe recipe, SpriteBorder border = {});
    // A second name for a sprite of the atlas (drawn once for both).
    void AddAlias(const std::string& name, const std::string& target);
    bool Has(const std::string& name) const;
    const Sprite& Get(const std::string& name) const;
    // Drops every sprite whose name starts with the prefix (images showing one keep their copy).
    size_t RemoveWithPrefix(const std::string& prefix);
    std::vector<std::string> Names() const;
    size_t Size() const { return Names().size(); }

private:
    struct Pending {
        Recipe recipe;
        SpriteBorder border;
    };
    const std::string& Resolve(const std::string& name) const;
    // The sprite of the name, drawn now when it is a recipe; null when there is none.
    const Sprite* Find(const std::string& name) const;

    mutable std::map<std::string, Sprite> sprites_;  // drawn, aliases included once asked for
    mutable std::map<std::string, Pending> recipes_;
    std::map<std::string, std::string> aliases_;
    Sprite fallback_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
