/*
 * Puts one goal item's text, picture and effect into the scene objects it refers to; a missing
 * text or image is logged and skipped, a missing effect passes silently.
 */
#include "game/board/MSItemUI.h"

#include "engine/base/Log.h"

void MSItemUI::SetTxtMission(const std::string& text) {
    if (!txtMission) {
        engine::Log::Error("The game object " + gameObject().name() + " : text = null!!!");
        return;
    }
    txtMission->SetText(text);
}

void MSItemUI::SetImgItem(const std::string& sprite) {
    if (!imgItem) {
        engine::Log::Error("The game object " + gameObject().name() + " : image = null!!!");
        return;
    }
    imgItem->SetSprite(sprite);
}

void MSItemUI::ShowEffect() {
    if (gobjEffect) gobjEffect->SetActive(true);
}
