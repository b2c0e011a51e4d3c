// The game's fonts through SDL2_ttf: a Latin/Cyrillic face (regular and bold), the CJK face whose
// variant follows the language, and the icon font. A code point missing from one face falls back
// to the next, so mixed text and icons draw from one string. Main thread only.
//
// A face is opened once per pixel size, and best fit asks for many sizes; an open CJK face costs a
// few megabytes. So the least recently asked-for fonts are closed beyond a few open CJK faces and
// a few dozen in all: a handle from Chain is for use at once, not to keep.
#pragma once
#include <list>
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

    static constexpr size_t kMaxOpenFonts = 32;
    static constexpr size_t kMaxOpenCjkFonts = 6;
    size_t OpenFonts() const { return lru_.size(); }
    size_t OpenCjkFonts() const;

private:
    using Key = std::tuple<std::string, int, int>;  // path, face index, pixel size
    FontHandle Open(const std::string& path, int index, int size);
    bool IsCjk(const Key& key) const;
    void CloseLeastRecent();

    FontPaths paths_;
    std::string language_ = "en";
    bool initTried_ = false;
    bool initOk_ = false;
    struct OpenFont {
        FontHandle font;
        std::list<Key>::iterator lru;
    };
    std::map<Key, OpenFont> fonts_;  // open fonts, and files that would not open (null, kept)
    std::list<Key> lru_;             // the open ones, most recently asked for first
    std::map<std::string, bool> missingLogged_;
};

}  // namespace engine
