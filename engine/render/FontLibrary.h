// The game's fonts through SDL2_ttf: a Latin/Cyrillic face (regular and bold), the CJK face whose
// variant follows the language, and the icon font. A code point missing from one face falls back
// to the next, so mixed text and icons draw from one string. Main thread only.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace engine {

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    std::string bold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    std::string cjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    std::string icon = "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf";
    std::string iconFallback = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
};

class FontLibrary {
public:
    using FontHandle = _TTF_Font*;

    static FontLibrary& Shared();

    explicit FontLibrary(FontPaths paths = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL2_ttf or the main face could not be opened; text then measures by estimate only.
    bool Available();

    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::string& Language() const { return language_; }
    // Face index inside the CJK collection for a language code.
    static int CjkFaceIndex(std::string_view language);

    // The faces tried in order for a style; missing files are left out.
    std::vector<FontHandle> Chain(int face, int pixelSize, std::string_view language);

private:
    FontHandle Open(const std::string& path, int index, int size);

    FontPaths paths_;
    std::string language_ = "en";
    bool initTried_ = false;
    bool initOk_ = false;
    std::map<std::tuple<std::string, int, int>, FontHandle> fonts_;
    std::map<std::string, bool> missingLogged_;
};

}  // namespace engine
