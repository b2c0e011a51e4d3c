// The classic game's experience bar: three segments (30 / 70 / 100 % of the level's need), a
// marker sliding along them, a chest at each mark that opens once per level and pays its coins
// through the classic reward popup, and the level number. The board feeds it after every
// clearing move and waits for it.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/model/ClassicExpRules.h"

class IPopUpOpener;

class ClassicExp : public engine::Behaviour {
public:
    // The saved chest record (see ClassicChestSave), beside LEVEL_CLASSIC and EXP_CURRENT_CLASSIC.
    static constexpr const char* kChestSaveKey = "CLASSIC_CHEST_STATE";

    void Inject(engine::DiContainer& container) override;

    // Shows the stored level and experience; pays a chest reward a killed game still owed.
    void InitUI();
    // Moves the bar to `exp`, opens the chest it reaches and levels up when the bar is full.
    engine::Routine UpdateExp(int exp);
    // All three chests show the closed picture.
    void ResetUIPopUp();

    // A chest's reward popup has been asked for and has not closed yet. Clearing it (the popup
    // closed) settles the reward the save still owed.
    bool IsPopUPRewardShowing() const { return _isPopUPRewardShowing; }
    void SetIsPopUPRewardShowing(bool showing);
    // The reward popup has put the chest's coins in the balance: the save owes nothing any more,
    // so a game killed before the popup closes does not pay it again at its next start. Called
    // inside the same store commit as the coins.
    void RewardPaid();
    // Writes the chest record as the bar stands now. The board calls it in the commit that saves
    // a move's experience, so a game killed before the bar reaches a chest still knows, at its
    // next start, which chests it has paid and pays the ones that gain passed.
    void SaveChestRecord() { SaveChests(pending_); }

    engine::Ref<engine::Text> TxtLevel() const { return _txtLevel; }
    void SetTxtLevel(engine::Ref<engine::Text> text) { _txtLevel = std::move(text); }

    const ChestFlags& Opened() const { return opened_; }
    const ExpMarks& Marks() const { return marks_; }

    // Set in the scene.
    engine::Ref<IPopUpOpener> popUpController;
    engine::Ref<engine::Image> _imgLineExp1, _imgLineExp2, _imgLineExp3;
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::RectTransform> _rctBar;
    engine::Ref<engine::RectTransform> _rctDot;
    engine::Ref<engine::Animator> _animator30, _animator70, _animator100;
    std::string _sprOpen = "chest_open";
    std::string _sprClose = "chest_closed";
    engine::Ref<engine::Image> _imgTreasure30, _imgTreasure70, _imgTreasure100;
    engine::Ref<engine::Text> _txt30Threshold, _txt70Threshold, _txt100Threshold;

private:
    engine::Routine RunChest(Chest chest, bool firstUpdate);
    engine::Routine PayReward(int reward, float wait);
    void RefreshMarks();
    void LevelUp();
    void ShowChest(Chest chest, bool open);
    void MoveBar(int segment, float fill);
    void SaveChests(int pending);
    int Level() const;

    // True until the first UpdateExp starts (the one InitUI runs over the stored progress).
    bool _isFirstUpdate = true;
    bool _isPopUPRewardShowing = false;
    // The save was written at this level: chests passed but not in it were never paid.
    bool restoredFromSave_ = false;
    int exp_ = 0;
    int pending_ = 0;
    ChestFlags opened_;
    ExpMarks marks_;
    bool ratioLogged_ = false;
};
