// The game screen's HUD: the coin counter, the level label, the endless game's score and best
// score, the mode's boxes, and the back and settings buttons. Coin gains and spendings of a game
// arrive as the CoinChange event; the saved balance takes every one of them, and the counter runs
// up to the new balance while the HUD is shown.
#pragma once
#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class SoundController;
class SceneController;
class IPopUpOpener;
class RotateController;
class TranslateController;
class BoardController;

class PlayScreen : public engine::Behaviour {
public:
    static constexpr float kCoinCountUp = 1.f;
    static constexpr float kScoreCountUp = 0.5f;

    ~PlayScreen() override;
    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Adds to the saved classic score (raising the best score) and counts the score text up.
    void AddScore(int gain);
    // The developer button: 50 points.
    void AddScore();
    // A coin change from the CoinChange event (a boxed int): saved at once, gains times the
    // no-ads ratio when owned, and the counter counts to the new balance.
    void AddCoin(int change);
    // Shows the boxes of the mode being played.
    void ShowUIWithGameMode();
    // The back button: leaves the game for the home scene.
    void OnBackTolevelMapClick();
    // The settings button.
    void OnSettingClick();

    // Set in the scene.
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtLevel;  // may be absent
    engine::Ref<engine::GameObject> gobjCheat;
    engine::Ref<engine::GameObject> gobjBoxlevel;
    engine::Ref<engine::GameObject> _gobjBoxScore;
    engine::Ref<engine::Text> _txtBestScore;
    engine::Ref<engine::Text> _txtCurScore;
    engine::Ref<engine::GameObject> gobjProgressClassic;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnCheatScore;

    // Injected (the scene may set them instead).
    engine::Ref<SoundController> soundController;
    engine::Ref<SceneController> sceneController;
    engine::Ref<IPopUpOpener> popUpController;
    engine::Ref<RotateController> rotateController;
    engine::Ref<TranslateController> translateController;
    engine::Ref<BoardController> board;

private:
    engine::Routine StartScreen();
    void ShowLevelLabel();
    void ShowCoin(long long value);
    // Counts the coin text from what it shows to the saved balance.
    void RefreshCoin();
    // Counts the coin text from one balance to another.
    void CountCoin(long long from, long long to);
    // The two buttons do nothing once the game is over; otherwise they disarm the rotation
    // booster and click.
    bool ButtonsAnswer();

    engine::EventToken coinToken_ = 0;
    bool listening_ = false;
    bool buttonsBound_ = false;
    // A purchase during a game saves its coins itself and only tells the screens to refresh.
    engine::EventToken itemToken_ = 0;
    long long shownCoin_ = 0;
    engine::Tween coinTween_;
    engine::Tween scoreTween_;
};
