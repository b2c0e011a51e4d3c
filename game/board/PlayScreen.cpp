#include "game/board/PlayScreen.h"

#include <string>

#include "engine/base/Log.h"
#include "game/board/BoardController.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/RotateController.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

PlayScreen::~PlayScreen() {
    // A HUD torn down without its OnDestroy (an engine shut down mid-build) still leaves the hub.
    if (!listening_) return;
    if (EventHub::HasEvent(EventId::CoinChange)) EventHub::RemoveListener(EventId::CoinChange, coinToken_);
    if (EventHub::HasEvent(EventId::UpdateUIItem))
        EventHub::RemoveListener(EventId::UpdateUIItem, itemToken_);
}

void PlayScreen::Inject(engine::DiContainer& container) {
    if (!soundController) soundController = container.TryResolve<SoundController>();
    if (!sceneController) sceneController = container.TryResolve<SceneController>();
    if (!popUpController) popUpController = container.TryResolveRef<IPopUpOpener>();
    if (!rotateController) rotateController = container.TryResolve<RotateController>();
    if (!translateController) translateController = container.TryResolve<TranslateController>();
    if (!board) board = container.TryResolve<BoardController>();
}

void PlayScreen::Awake() {
    // The coin listener lives as long as the HUD, not only while it is shown: a change made while
    // the HUD is hidden still reaches the saved balance, and the counter shows it on return.
    if (listening_) return;
    engine::Ref<PlayScreen> self(this);
    coinToken_ = EventHub::AddListener(EventId::CoinChange, [self](const std::any& arg) {
        if (self) self->AddCoin(EventHub::Arg<int>(arg, EventId::CoinChange, 0));
    });
    itemToken_ = EventHub::AddListener(EventId::UpdateUIItem, [self](const std::any&) {
        if (self) self->RefreshCoin();
    });
    listening_ = true;
}

void PlayScreen::OnEnable() {
    // Whatever changed while hidden, the counter starts from the saved balance.
    coinTween_.Kill();
    if (auto db = DBController::Instance()) ShowCoin(db->COIN.Get());
}

void PlayScreen::OnDestroy() {
    if (!listening_) return;
    if (EventHub::HasEvent(EventId::CoinChange)) EventHub::RemoveListener(EventId::CoinChange, coinToken_);
    if (EventHub::HasEvent(EventId::UpdateUIItem))
        EventHub::RemoveListener(EventId::UpdateUIItem, itemToken_);
    listening_ = false;
}

void PlayScreen::Start() {
    if (!buttonsBound_) {
        buttonsBound_ = true;
        engine::Ref<PlayScreen> self(this);
        if (btnBack)
            btnBack->onClick.Subscribe([self] {
                if (self) self->OnBackTolevelMapClick();
            });
        if (btnSetting)
            btnSetting->onClick.Subscribe([self] {
                if (self) self->OnSettingClick();
            });
        if (btnCheatScore)
            btnCheatScore->onClick.Subscribe([self] {
                if (self) self->AddScore();
            });
    }
    StartRoutine(StartScreen(), "PlayScreen.Start");
}

engine::Routine PlayScreen::StartScreen() {
    if (translateController) translateController->ChangeLanguage();
    GameState::currentScene = SceneKind::GamePlay;
    // The developer button writes the saved score: it shows only while the debug log is on, and
    // never in the guided first game, which earns nothing.
    if (gobjCheat) gobjCheat->SetActive(engine::Log::IsDebugEnabled() && !GameConst::isTutorialGame);
    if (!GameConst::isTutorialGame) {
        if (auto db = DBController::Instance()) ShowCoin(db->COIN.Get());
        ShowLevelLabel();
        co_await engine::WaitForEndOfFrame();
        AddScore(0);
        ShowUIWithGameMode();
    } else {
        // The guided first game earns no score, experience or level: none of their boxes shows.
        if (gobjBoxlevel) gobjBoxlevel->SetActive(false);
        if (_gobjBoxScore) _gobjBoxScore->SetActive(false);
        if (gobjProgressClassic) gobjProgressClassic->SetActive(false);
    }
    co_await engine::WaitForEndOfFrame();
    if (GameState::playMode == PlayMode::DailyMode) {
        if (auto db = DBController::Instance())
            db->DAILY_GAME_PLAY_COUNT = db->DAILY_GAME_PLAY_COUNT.Get() + 1;
    }
}

void PlayScreen::ShowLevelLabel() {
    if (!txtLevel) return;
    const std::string word = translateController ? translateController->StrText(TextId::T_Level) : "";
    const int level = hud::LabelLevel(GameState::playMode, GameState::currentLevel, GameState::journeyLevel);
    txtLevel->SetText(hud::LevelLabelText(word.empty() ? "Level" : word, level));
}

void PlayScreen::ShowCoin(long long value) {
    shownCoin_ = value;
    if (txtCoin) txtCoin->SetText(hud::FormatN0(value));
}

void PlayScreen::RefreshCoin() {
    auto db = DBController::Instance();
    // Hidden, OnEnable shows the saved balance.
    if (!db || !isActiveAndEnabled()) return;
    const long long end = db->COIN.Get();
    if (end == shownCoin_ && !coinTween_.IsActive()) return;
    CountCoin(shownCoin_, end);
}

void PlayScreen::CountCoin(long long from, long long to) {
    coinTween_.Kill();
    engine::Ref<PlayScreen> self(this);
    coinTween_ = engine::Tween::Value(static_cast<float>(from), static_cast<float>(to), kCoinCountUp,
                                      [self](float v) {
                                          if (self) self->ShowCoin(static_cast<long long>(v));
                                      })
                     .SetEase(engine::Ease::Linear)
                     .SetLink(self)
                     .OnComplete([self, to] {
                         if (self) self->ShowCoin(to);
                     });
}

void PlayScreen::ShowUIWithGameMode() {
    const hud::HudBoxes boxes = hud::BoxesFor(GameState::playMode);
    if (gobjBoxlevel) gobjBoxlevel->SetActive(boxes.levelBox);
    if (_gobjBoxScore) _gobjBoxScore->SetActive(boxes.scoreBox);
    if (gobjProgressClassic) gobjProgressClassic->SetActive(boxes.classicProgress);
}

void PlayScreen::AddCoin(int change) {
    auto db = DBController::Instance();
    if (!db) {
        engine::Log::Error("PlayScreen: no data store; a coin change of " + std::to_string(change) +
                           " is lost");
        return;
    }
    const int applied = hud::CoinChangeApplied(change, GameState::isNoAdsOwned, GameConst::noAdsCoinRatio);
    const int start = db->COIN.Get();
    const int end = db->ChangeCoins(applied, "PlayScreen");
    // Hidden, the HUD only keeps the balance; OnEnable shows it.
    if (!isActiveAndEnabled()) return;
    CountCoin(start, end);
}

void PlayScreen::AddScore() {
    if (GameConst::isTutorialGame || !engine::Log::IsDebugEnabled()) return;
    AddScore(50);
}

void PlayScreen::AddScore(int gain) {
    auto db = DBController::Instance();
    if (!db) return;
    if (_txtBestScore) _txtBestScore->SetText(hud::FormatN0(db->BEST_SCORE.Get()));
    const int start = db->CUR_SCORE_CLASSIC.Get();
    if (_txtCurScore) _txtCurScore->SetText(hud::FormatN0(start));
    // The setter raises the saved best score at once; its text waits for the count-up's end.
    db->CUR_SCORE_CLASSIC = start + gain;
    const int end = db->CUR_SCORE_CLASSIC.Get();
    GameState::currentScore = end;
    // A count-up still running would later write its older end over this one.
    scoreTween_.Kill();
    engine::Ref<PlayScreen> self(this);
    scoreTween_ =
        engine::Tween::Value(static_cast<float>(start), static_cast<float>(end), kScoreCountUp,
                             [self](float v) {
                                 if (self && self->_txtCurScore)
                                     self->_txtCurScore->SetText(std::to_string(static_cast<int>(v)));
                             })
            .SetEase(engine::Ease::Linear)
            .SetLink(self)
            .OnComplete([self, end] {
                if (!self) return;
                auto store = DBController::Instance();
                if (!store) return;
                // The score counted to: a lost game clears the saved score for the next one
                // while the last count-up still runs, and the screen keeps the final score.
                const int score = end;
                if (store->BEST_SCORE.Get() < score) store->BEST_SCORE = score;
                if (self->_txtCurScore) self->_txtCurScore->SetText(hud::FormatN0(score));
                if (self->_txtBestScore) self->_txtBestScore->SetText(hud::FormatN0(store->BEST_SCORE.Get()));
            });
}

bool PlayScreen::ButtonsAnswer() {
    if (board && board->IsGameOver()) return false;
    if (GameConst::isRotateMode && rotateController) rotateController->DeActiveRotateMode();
    GameConst::isRotateMode = false;
    if (soundController) soundController->PlaySound(SoundId::Click, false);
    return true;
}

void PlayScreen::OnBackTolevelMapClick() {
    if (!ButtonsAnswer()) return;
    GameState::isBackToHome = false;
    GameState::isBackFromJourney = GameState::playMode == PlayMode::Journey;
    ++GameState::gamePlayCount;
    if (!sceneController) {
        engine::Log::Error("PlayScreen: no SceneController; the game screen stays");
        return;
    }
    sceneController->ChangeScene(SceneName::Main);
}

void PlayScreen::OnSettingClick() {
    if (!ButtonsAnswer()) return;
    if (popUpController) popUpController->ShowSettingPopUp();
}
