/*
 * Draws a collection's progress along its map and starts its next level. ModeJourney reads the
 * stored level from the database, clamps it and hands the same value to the map's items, which
 * turn it into fills and marks through mode_rules. The choice goes into GameState before the scene
 * changes. Growth and the completion popup run after a delay, so whatever is pending has to be
 * cancelled before another collection is drawn.
 */
#include "game/ui/JourneyMap.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/tween/Tween.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/PopUpController.h"

using engine::Ref;
using engine::Tween;
using mode_rules::JourneyItemLook;
using mode_rules::JourneyNode;

// ---------------------------------------------------------------- JourneyItem

void JourneyItem::InitData(int first, int second, const std::string& picture) {
    lvlFirst = first;
    lvlSecond = second;
    if (txtlevelFirst) txtlevelFirst->SetText(std::to_string(first));
    if (txtlevelSecond) txtlevelSecond->SetText(std::to_string(second));
    if (imgJourney && !picture.empty()) imgJourney->SetSprite(picture);
}

void JourneyItem::ChangeCollection(const std::string& picture, const std::string& boxPicture) {
    // An empty name keeps the sprite already set, here and for the level box.
    if (imgJourney && !picture.empty()) imgJourney->SetSprite(picture);
    if (imgLevelBox && !boxPicture.empty()) imgLevelBox->SetSprite(boxPicture);
}

void JourneyItem::SetFill(const std::vector<Ref<engine::Image>>& fill, float amount) {
    for (const Ref<engine::Image>& f : fill) {
        if (f) f->SetFillAmount(amount);
    }
}

// A growth can be in one of two stages: still waiting on its delay, which the handle stops, or
// already running as a tween, which is found by the image it targets. Both have to be stopped, or
// an old tween would keep overwriting the amounts FillLevelComplete sets.
void JourneyItem::CancelFills() {
    pendingGrow_.Cancel();
    for (const auto* list : {&lstFillFirst, &lstFillSecond}) {
        for (const Ref<engine::Image>& f : *list) {
            if (f) Tween::KillTarget(f);
        }
    }
}

void JourneyItem::Mark(const JourneyItemLook& look) {
    if (gobjEffect_1) gobjEffect_1->SetActive(look.first.marked);
    if (gobjEffect_2) gobjEffect_2->SetActive(look.second.marked);
}

// Grows the node, then the line after it, then shows the mark, each step started by the end of the
// one before. A missing image skips its step: no node starts the line straight away, no line shows
// the mark at once, so the mark does not depend on the item having both images.
void JourneyItem::Grow(const std::vector<Ref<engine::Image>>& fill, JourneyItemLook look) {
    Ref<JourneyItem> self(this);
    const Ref<engine::Image> node = fill.size() > 0 ? fill[0] : Ref<engine::Image>();
    const Ref<engine::Image> line = fill.size() > 1 ? fill[1] : Ref<engine::Image>();
    auto growLine = [self, line, look] {
        if (!self) return;
        if (!line) {
            self->Mark(look);
            return;
        }
        // The line image is set as the tween's target so that CancelFills can find and kill it;
        // the node's tween below does the same.
        Tween::Value(0.f, 1.f, mode_rules::kJourneyLineSeconds,
                     [line](float v) {
                         if (line) line->SetFillAmount(v);
                     })
            .SetTarget(line)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, look] {
                if (self) self->Mark(look);
            });
    };
    if (!node) {
        growLine();
        return;
    }
    Tween::Value(0.f, 1.f, mode_rules::kJourneyNodeSeconds,
                 [node](float v) {
                     if (node) node->SetFillAmount(v);
                 })
        .SetTarget(node)
        .SetEase(engine::Ease::Linear)
        .OnComplete(growLine);
}

// Cancels first, so a repeated call redraws from a still state instead of competing with a growth
// started earlier.
void JourneyItem::FillLevelComplete(int storedLevel) {
    CancelFills();
    const JourneyItemLook look = mode_rules::JourneyItemFor(lvlFirst, storedLevel);
    // A node that is filled but still to grow starts at 0, since its tween runs from 0 to 1 and a
    // full bar would visibly drop back. So filled and not growing gives 1, filled and growing
    // gives 0, not filled gives 0.
    auto atOnce = [](const JourneyNode& n) { return n.filled && !n.grows ? 1.f : 0.f; };
    SetFill(lstFillFirst, atOnce(look.first));
    SetFill(lstFillSecond, atOnce(look.second));
    if (!look.first.grows && !look.second.grows) {
        Mark(look);
        return;
    }
    // The last won level grows in after a pause, then the mark shows.
    Mark({});
    Ref<JourneyItem> self(this);
    // One level of the pair is animated per call: the first if it grows, otherwise the second.
    const bool first = look.first.grows;
    // The look is captured by value, so the delayed call finishes the drawing that was decided
    // here. The handle is kept for CancelFills.
    pendingGrow_ = Invoke(
        [self, look, first] {
            if (self) self->Grow(first ? self->lstFillFirst : self->lstFillSecond, look);
        },
        mode_rules::kJourneyFillDelay, true);
}

// ---------------------------------------------------------------- CollectionItem

void CollectionItem::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
}

void CollectionItem::InitData(int collectionId, const std::string& picture,
                              const std::vector<std::string>& names) {
    id = collectionId;
    if (imgCollection && !picture.empty()) imgCollection->SetSprite(picture);
    // The id doubles as the index into the names; one outside the list leaves the tile's text as
    // it was.
    if (txtName && id >= 0 && static_cast<size_t>(id) < names.size())
        txtName->SetText(names[static_cast<size_t>(id)]);
    if (gobjCart) gobjCart->SetActive(true);
}

void CollectionItem::OnCollectionClick() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
    // A press only records the choice. The collection shown on the map is a separate value,
    // journeyCollection, which ModeJourney::ChangeCollection sets.
    GameState::collectionIndex = id;
}

// ---------------------------------------------------------------- ModeJourney

void ModeJourney::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
    sceneController_ = container.TryResolveRef<SceneController>();
    popUpController_ = container.TryResolveRef<PopUpController>();
    translateController_ = container.TryResolveRef<TranslateController>();
}

void ModeJourney::Start() {
    InitCollection();
}

// Leaving the tab drops the waiting popup too, so it can't open over whatever is shown next.
void ModeJourney::OnDisable() {
    CancelPending();
}

void ModeJourney::OnDestroy() {
    CancelPending();
}

void ModeJourney::InitCollection() {
    std::vector<std::string> names;
    if (translateController_) names = translateController_->LstStrText(ListTextId::LT_NameCollection);
    // The catalogue's names stand in only when the translated list is entirely empty; the tile's
    // index has to match its place in whichever list is used.
    if (names.empty()) {
        for (const DataCollection& c : dataJourney.data) names.push_back(c.name);
    }
    for (size_t i = 0; i < lstCollection.size(); ++i) {
        if (!lstCollection[i]) continue;
        const std::string picture = i < dataJourney.data.size() ? dataJourney.data[i].sprCollectionMain : "";
        lstCollection[i]->InitData(static_cast<int>(i), picture, names);
    }
}

// Falls back name by name: with three translated names and five collections, n = 4 takes the
// catalogue's name. An index in neither list gives an empty string.
std::string ModeJourney::CollectionName(int n) const {
    if (n < 0) return "";
    if (translateController_) {
        const std::vector<std::string> names = translateController_->LstStrText(ListTextId::LT_NameCollection);
        if (static_cast<size_t>(n) < names.size()) return names[static_cast<size_t>(n)];
    }
    return static_cast<size_t>(n) < dataJourney.data.size() ? dataJourney.data[static_cast<size_t>(n)].name : "";
}

// Level 1 stands for no progress: it is returned without a database, for a negative index and for
// a collection that has no saved entry yet. The value is otherwise raw, so callers clamp it before
// showing or playing it.
int ModeJourney::StoredLevel(int n) const {
    const DBController* db = DBController::Instance().Get();
    if (!db || n < 0) return 1;
    const std::vector<CollectionModel>& data = db->DB_COLLECTION.Get().data;
    if (static_cast<size_t>(n) >= data.size()) return 1;
    return data[static_cast<size_t>(n)].level;
}

void ModeJourney::CancelPending() {
    pendingPopup_.Cancel();
    for (const Ref<JourneyItem>& item : lstJourneyItem) {
        if (item) item->CancelFills();
    }
}

void ModeJourney::ChangeCollection(int n) {
    const int count = static_cast<int>(dataJourney.data.size());
    // With an empty catalogue n still becomes 0, although there is no collection 0; that is why
    // the data pointer below can be null and is checked at each use.
    if (n < 0 || n >= count) {
        engine::Log::Warning("Journey collection " + std::to_string(n) +
                             " does not exist; showing the first");
        n = 0;
    }
    // A fill or popup still pending belongs to the collection shown before.
    CancelPending();
    GameState::playMode = PlayMode::Journey;
    GameState::journeyCollection = n;
    currentCollection = n;
    // The clamped level feeds GameState, the items, the finished check and the scroll, so they all
    // agree on one value.
    const int stored = mode_rules::ClampJourneyLevel(StoredLevel(n));
    GameState::journeyLevel = stored;
    engine::Log::Info("Level: " + std::to_string(stored));

    const DataCollection* data = count > 0 ? &dataJourney.data[static_cast<size_t>(n)] : nullptr;
    for (size_t i = 0; i < lstJourneyItem.size(); ++i) {
        JourneyItem* item = lstJourneyItem[i].Get();
        if (!item) continue;
        std::string picture;
        if (data && i < data->lstSpriteCollection.size()) picture = data->lstSpriteCollection[i];
        item->ChangeCollection(picture, data ? data->sprLevelBox : "");
        item->FillLevelComplete(stored);
    }

    // The play button and the end picture are opposites: exactly one of the two is switched on.
    const bool finished = mode_rules::JourneyFinished(stored);
    if (gobjBtnPlay) gobjBtnPlay->SetActive(!finished);
    if (gobjEndCollection) gobjEndCollection->SetActive(finished);
    if (imgEndCollection && data && !data->sprEndCollection.empty())
        imgEndCollection->SetSprite(data->sprEndCollection);
    if (scrLevel) scrLevel->SetVerticalNormalizedPosition(mode_rules::JourneyScroll(stored));

    // Name and picture are copied into the delayed call, so it shows the collection that was
    // finished here. The handle lets CancelPending stop it when another collection is chosen
    // first.
    if (finished && data) {
        Ref<ModeJourney> self(this);
        const std::string name = CollectionName(n), picture = data->sprEndCollection;
        pendingPopup_ = Invoke(
            [self, name, picture] {
                if (self && self->popUpController_)
                    self->popUpController_->ShowCollectionComplete(name, picture);
            },
            mode_rules::kCompletePopupDelay, true);
    }
}

void ModeJourney::OnPlayClick() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
    // The level is read again from the database instead of reusing GameState::journeyLevel, so
    // progress saved since the map was drawn counts.
    const int stored = StoredLevel(currentCollection);
    if (mode_rules::JourneyFinished(stored)) {
        engine::Log::Info("Journey collection " + std::to_string(currentCollection) + " is finished");
        return;
    }
    // The mode, collection and level are set before the scene change, since ChangeScene is given
    // only the scene's name.
    GameState::playMode = PlayMode::Journey;
    GameState::journeyCollection = currentCollection;
    GameState::journeyLevel = mode_rules::ClampJourneyLevel(stored);
    if (sceneController_) sceneController_->ChangeScene(SceneName::GamePlay);
}
