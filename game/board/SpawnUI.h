// The tray's two booster buttons (rotate and shuffle): each shows its stock ("x2") when there is
// one, else its price with a coin when the player can pay, else the watch-ad offer.
#pragma once
#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/model/SpawnerModel.h"

class SpawnUI : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetRotOutOfMoney();
    void SetReSpawnOutOfMoney();
    // The shuffle button keeps one look whatever happens on the board.
    void SetReSpawnImg(bool on) { (void)on; }
    BoosterButtonMode GetButtonModeByItemType(BoosterType type) const;
    void UpdateUIItem() {
        SetReSpawnOutOfMoney();
        SetRotOutOfMoney();
    }

    // Set in the scene.
    engine::Ref<engine::Image> imgReSpawn;
    std::string sprtActReSpawn;
    std::string sprtDeActReSpawn;
    std::string sprtAds = "icon_video";
    std::string sprtCoin = "coin";
    engine::Ref<engine::Image> imgGemRot;
    engine::Ref<engine::Image> imgGemReSpawn;
    engine::Ref<engine::Text> txtGemRot;
    engine::Ref<engine::Text> txtGemReSpawn;
    engine::Ref<engine::Text> txtStockRotate;
    engine::Ref<engine::Text> txtStockReSpawn;
    engine::Ref<engine::GameObject> gobjGemRotateField;
    engine::Ref<engine::GameObject> gobjGemSuffleField;
    engine::Ref<engine::GameObject> gobjStockRotateField;
    engine::Ref<engine::GameObject> gobjStockSuffleField;
    // The localised text of a text id; without one the English watch-ad text is shown.
    std::function<std::string(const std::string& textId)> translate;

private:
    struct Button {
        engine::Image* icon;
        engine::Text* price;
        engine::Text* stock;
        engine::GameObject* priceField;
        engine::GameObject* stockField;
    };
    void Show(const Button& button, int stock, int price);
    BoosterWallet Wallet() const;

    engine::EventToken updateToken_ = 0;
    bool listening_ = false;
};
