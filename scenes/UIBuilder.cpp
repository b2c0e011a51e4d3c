/*
 * Builds UI objects in code for the scene builders. Each rect goes through the pointer overload of
 * MakeRect, which creates the object, sizes it and places it. The image and text helpers start
 * from such a rect, add their component and return that component instead of the object.
 */
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& go = CreateUIObject(name);
    go.AddComponent<Canvas>().sortingOrder = sortingOrder;
    go.AddComponent<CanvasScaler>();
    return go;
}

// A reference always has an address, so this overload can't make a parentless rect; only the
// pointer overload can.
GameObject& MakeRect(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    return MakeRect(name, &parent, x, y, w, h);
}

GameObject& MakeRect(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject& go = CreateUIObject(name, parent);
    RectOf(go)->SetSizeDelta({w, h});
    RectOf(go)->SetAnchoredPosition({x, y});
    return go;
}

Image& MakeImage(const std::string& name, Transform& parent, float x, float y, float w, float h,
                 const std::string& sprite, Color color) {
    GameObject& go = MakeRect(name, parent, x, y, w, h);
    Image& img = go.AddComponent<Image>();
    // An empty name skips the call, so the image keeps whatever sprite a new Image starts with and
    // still takes the colour.
    if (!sprite.empty()) img.SetSprite(sprite);
    img.color = color;
    return img;
}

Text& MakeText(const std::string& name, Transform& parent, float x, float y, float w, float h,
               const std::string& text, float size, Color color) {
    GameObject& go = MakeRect(name, parent, x, y, w, h);
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

}  // namespace scenes
