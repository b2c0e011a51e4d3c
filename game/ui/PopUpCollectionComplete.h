// The collection-complete popup: an empty panel with its close button until the collections are built.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopUpCollectionComplete : public PopUpBase {
public:
    // The finished collection's name and picture.
    void LoadUI(const std::string& name, const std::string& sprite) {
        collectionName = name;
        collectionSprite = sprite;
    }
    std::string collectionName;
    std::string collectionSprite;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
