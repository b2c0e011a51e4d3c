/*
 * Opens fonts on demand and builds the fallback chain for a style. Chain asks Open for each face;
 * Open answers from fonts_ or loads the file, puts it at the front of lru_ and lets
 * CloseLeastRecent trim from the back. Files that fail to open are remembered as null, so they are
 * not tried again at that size.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/render/Text.h"

namespace engine {

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary(FontPaths paths) : paths_(std::move(paths)) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    // TTF_Quit is left to process exit: a second library may still hold fonts.
}

bool FontLibrary::Available() {
    if (!initTried_) {
        // Set before the call to Open below, which calls back here while it is still false.
        initTried_ = true;
        initOk_ = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!initOk_) Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
    }
    return initOk_ && Open(paths_.regular, 0, 32) != nullptr;
}

int FontLibrary::CjkFaceIndex(std::string_view language) {
    // Order of the faces inside the Noto Sans CJK collection: JP, KR, SC, TC, HK.
    if (language == "ko") return 1;
    if (language == "zh-CN" || language == "zh-Hans") return 2;
    // Plain "zh" gets the Traditional face; a language not listed here, such as "en" or "ja", gets
    // face 0.
    if (language == "zh-TW" || language == "zh-Hant" || language == "zh") return 3;
    return 0;
}

bool FontLibrary::IsCjk(const Key& key) const {
    const std::string& path = std::get<0>(key);
    return path == paths_.cjkRegular || path == paths_.cjkBold;
}

size_t FontLibrary::OpenCjkFonts() const {
    size_t n = 0;
    for (const Key& key : lru_) n += IsCjk(key) ? 1 : 0;
    return n;
}

void FontLibrary::CloseLeastRecent() {
    // The newest fonts sit at the front; a chain asks for at most three, so the fonts of the
    // chain being made are never the ones closed.
    size_t cjk = OpenCjkFonts();
    // Needs a non-empty list, which Open ensures by adding a font first. When only the CJK limit
    // is passed, other fonts are stepped over: with 7 CJK faces among 10 fonts, the oldest CJK one
    // is closed and the loop ends.
    for (auto it = std::prev(lru_.end()); lru_.size() > kMaxOpenFonts || cjk > kMaxOpenCjkFonts;) {
        const bool tooManyCjk = cjk > kMaxOpenCjkFonts;
        const bool close = lru_.size() > kMaxOpenFonts || (tooManyCjk && IsCjk(*it));
        // Worked out before the erase, which makes it invalid.
        auto next = it == lru_.begin() ? lru_.end() : std::prev(it);
        if (close) {
            if (IsCjk(*it)) --cjk;
            auto found = fonts_.find(*it);
            TTF_CloseFont(found->second.font);
            fonts_.erase(found);
            lru_.erase(it);
        }
        if (next == lru_.end()) break;
        it = next;
    }
}

FontLibrary::FontHandle FontLibrary::Open(const std::string& path, int index, int size) {
    Key key = std::make_tuple(path, index, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // splice moves the entry without invalidating the iterator kept in fonts_. A failed font
        // has no entry to move.
        if (it->second.font) lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.font;
    }
    if (!initTried_) Available();
    FontHandle font = initOk_ ? TTF_OpenFontIndex(path.c_str(), size, index) : nullptr;
    // Logged once per path, whatever sizes are asked for later.
    if (!font && !missingLogged_[path]) {
        missingLogged_[path] = true;
        Log::Warning("Fonts: cannot open " + path + ": " + TTF_GetError());
    }
    if (!font) {
        fonts_[key] = OpenFont{nullptr, lru_.end()};
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    lru_.push_front(key);
    fonts_[key] = OpenFont{font, lru_.begin()};
    CloseLeastRecent();
    return font;
}

std::vector<FontLibrary::FontHandle> FontLibrary::Chain(int face, int pixelSize, std::string_view language) {
    std::vector<FontHandle> chain;
    const int size = std::clamp(pixelSize, 1, 512);
    // An empty language means the one given to SetLanguage.
    const std::string_view lang = language.empty() ? std::string_view(language_) : language;
    auto add = [&](const std::string& path, int index) {
        if (FontHandle f = Open(path, index, size)) chain.push_back(f);
    };
    auto addIcon = [&] {
        const size_t before = chain.size();
        add(paths_.icon, 0);
        // An unchanged length means the first icon file did not open, so the fallback is tried.
        if (chain.size() == before) add(paths_.iconFallback, 0);
    };
    const bool bold = face == static_cast<int>(FontFace::Bold);
    // Icon style puts the icon font ahead of the text faces; other styles put it last, so letters
    // come from the text faces first.
    if (face == static_cast<int>(FontFace::Icon)) addIcon();
    add(bold ? paths_.bold : paths_.regular, 0);
    add(bold ? paths_.cjkBold : paths_.cjkRegular, CjkFaceIndex(lang));
    if (face != static_cast<int>(FontFace::Icon)) addIcon();
    return chain;
}

}  // namespace engine
