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
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // TTF_Quit is left to process exit: a second library may still hold fonts.
}

bool FontLibrary::Available() {
    if (!initTried_) {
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
    if (language == "zh-TW" || language == "zh-Hant" || language == "zh") return 3;
    return 0;
}

FontLibrary::FontHandle FontLibrary::Open(const std::string& path, int index, int size) {
    auto key = std::make_tuple(path, index, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!initTried_) Available();
    FontHandle font = initOk_ ? TTF_OpenFontIndex(path.c_str(), size, index) : nullptr;
    if (!font && !missingLogged_[path]) {
        missingLogged_[path] = true;
        Log::Warning("Fonts: cannot open " + path + ": " + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

std::vector<FontLibrary::FontHandle> FontLibrary::Chain(int face, int pixelSize, std::string_view language) {
    std::vector<FontHandle> chain;
    const int size = std::clamp(pixelSize, 1, 512);
    const std::string_view lang = language.empty() ? std::string_view(language_) : language;
    auto add = [&](const std::string& path, int index) {
        if (FontHandle f = Open(path, index, size)) chain.push_back(f);
    };
    auto addIcon = [&] {
        const size_t before = chain.size();
        add(paths_.icon, 0);
        if (chain.size() == before) add(paths_.iconFallback, 0);
    };
    const bool bold = face == static_cast<int>(FontFace::Bold);
    if (face == static_cast<int>(FontFace::Icon)) addIcon();
    add(bold ? paths_.bold : paths_.regular, 0);
    add(bold ? paths_.cjkBold : paths_.cjkRegular, CjkFaceIndex(lang));
    if (face != static_cast<int>(FontFace::Icon)) addIcon();
    return chain;
}

}  // namespace engine
