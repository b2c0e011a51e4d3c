// The journey tab: the collection tiles and the map of one collection's 46 levels, 23 items of
// two levels each, drawn up to the collection's next level, with the last won level growing in
// and the next-level mark; a finished collection shows its end picture and no play button.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/ShopCatalogue.h"
#include "game/modes/model/ModeRules.h"

class SoundController;
class SceneController;
class PopUpController;
class TranslateController;

// One pair of levels on a collection's map.
class JourneyItem : public engine::Behaviour {
public:
    void InitData(int first, int second, const std::string& picture);
    void ChangeCollection(const std::string& picture, const std::string& boxPicture);
    // Draws the two levels from the collection's stored level: won levels at once, the last won
    // one growing after a delay, the mark on the next level to play.
    void FillLevelComplete(int storedLevel);
    // Stops the growth still pending or running, so it never paints onto another collection.
    void CancelFills();

    engine::Ref<engine::Image> imgJourney;
    engine::Ref<engine::Image> imgLevelBox;
    std::vector<engine::Ref<engine::Image>> lstFillFirst;  // [0] the node, [1] the line after it
    std::vector<engine::Ref<engine::Image>> lstFillSecond;
    engine::Ref<engine::Text> txtlevelFirst;
    engine::Ref<engine::Text> txtlevelSecond;
    engine::Ref<engine::GameObject> gobjEffect_1;
    engine::Ref<engine::GameObject> gobjEffect_2;
    int lvlFirst = 1;
    int lvlSecond = 2;

private:
    void SetFill(const std::vector<engine::Ref<engine::Image>>& fill, float amount);
    void Grow(const std::vector<engine::Ref<engine::Image>>& fill, mode_rules::JourneyItemLook look);
    void Mark(const mode_rules::JourneyItemLook& look);
    engine::DelayedCallHandle pendingGrow_;
};

// One tile of the collection page.
class CollectionItem : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void InitData(int id, const std::string& picture, const std::vector<std::string>& names);
    void OnCollectionClick();

    engine::Ref<engine::Image> imgCollection;
    engine::Ref<engine::GameObject> gobjCart;
    engine::Ref<engine::Text> txtName;
    int id = 0;

private:
    engine::Ref<SoundController> soundController_;
};

class ModeJourney : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitCollection();
    // Shows collection n (checked against the collections there are) on the content page.
    void ChangeCollection(int n);
    // Starts the collection's next level; a finished collection has nothing to start.
    void OnPlayClick();
    // Stops every fill and popup the shown collection still has pending.
    void CancelPending();

    DataJourney dataJourney = DataJourney::Default();
    std::vector<engine::Ref<CollectionItem>> lstCollection;
    std::vector<engine::Ref<JourneyItem>> lstJourneyItem;
    engine::Ref<engine::GameObject> gobjBtnPlay;
    engine::Ref<engine::GameObject> gobjEndCollection;  // the finished collection's picture
    engine::Ref<engine::Image> imgEndCollection;
    engine::Ref<engine::ScrollRect> scrLevel;
    int currentCollection = 0;

    // Collection n's name as its tile shows it, in the player's language; the catalogue's name
    // when the language has no list of names.
    std::string CollectionName(int n) const;

private:
    int StoredLevel(int n) const;
    engine::Ref<SoundController> soundController_;
    engine::Ref<SceneController> sceneController_;
    engine::Ref<PopUpController> popUpController_;
    engine::Ref<TranslateController> translateController_;
    engine::DelayedCallHandle pendingPopup_;
};
