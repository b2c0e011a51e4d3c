/*
 * Drives the hand, the guide text and the no-move notice through tweens; the hand's path, its fade
 * and the guide text each stop what still runs on their target before starting anew. While
 * isSpecialCase is on, Update asks the board whether the second view's piece fits and switches the
 * hand between a path to handTarget and a tap at handStart. SetFirstPosHand and MoveHandToPos
 * store those two ends as they act, so the hint reuses whatever they were given last.
 */
#include "game/modes/TutorialUI.h"

#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/board/BoardController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"

using engine::Ease;
using engine::Tween;

// A reference already set is kept. One that stays null turns off only what needs it: without the
// board or the spawner Update gives no hint, and without the translate controller the guide text
// is empty.
void TutorialUI::Inject(engine::DiContainer& container) {
    if (!boardController) boardController = container.TryResolve<BoardController>();
    if (!spawnerController) spawnerController = container.TryResolve<SpawnerController>();
    if (!translateController) translateController = container.TryResolveRef<TranslateController>();
}

void TutorialUI::Start() {
    for (auto& outline : lstUiOutlines)
        if (outline) outline->SetEnabled(true);
    if (txtGemRotate) txtGemRotate->SetText(std::to_string(GameConst::rotatePrice));
    if (txtGemReSpawn) txtGemReSpawn->SetText(std::to_string(GameConst::shufflePrice));
    if (translateController) translateController->ChangeLanguage();
}

void TutorialUI::Update() {
    if (!isSpecialCase || !spawnerController || !boardController) return;
    const auto& views = spawnerController->LstShape();
    if (views.size() < 2 || !views[1]) return;
    const ShapeSpawnByData& piece = *views[1];
    // An empty view (the piece has just been placed) gives no hint.
    if (!piece.GetShapeData() || !piece.IsUse()) return;
    const bool fits = boardController->IsCanPlace(piece.GetShapeData());
    // handMode lets the tweens start only when the answer changes; a path begun anew every frame
    // would never get away from its start.
    if (fits && handMode != 1) {
        handMode = 1;
        HideAnim();
        ShowHand();
        MoveHandToPos(handTarget);
    } else if (!fits && handMode != 2) {
        // Still the wrong way round: the hand taps the piece to turn it again.
        handMode = 2;
        ShowAnim();
        ShowHand();
        // Also stops the path to the target, which would otherwise carry the hand off the piece.
        SetFirstPosHand(handStart);
    }
}

void TutorialUI::ShowGuideTxtByIndex(int n) {
    std::vector<std::string> texts;
    if (translateController) texts = translateController->LstStrText(ListTextId::LT_TutorialGuide);
    if (n < 0 || n >= static_cast<int>(texts.size())) {
        engine::Log::Error("TutorialUI: no guide text " + std::to_string(n) + "; showing the first");
        n = 0;
    }
    // Stored at once, so GuideTarget gives the final text while the label is still being wiped and
    // typed.
    guideTarget_ = texts.empty() ? std::string() : texts[static_cast<size_t>(n)];
    engine::Text* guide = txtGuide.Get();
    if (!guide) return;
    // A sequence still typing an earlier text would otherwise write to the label alongside the new
    // one.
    Tween::KillTarget(txtGuide);
    engine::Ref<engine::Text> ref(guide);
    auto get = [ref] { return ref ? ref->text : std::string(); };
    auto set = [ref](const std::string& s) {
        if (ref) ref->SetText(s);
    };
    // The old text is wiped, then the new one typed.
    auto wipe = Tween::Text(get, set, "", 0.5f, true).SetEase(Ease::Linear).SetTarget(ref);
    auto type = Tween::Text(get, set, guideTarget_, 1.f, true).SetEase(Ease::Linear).SetTarget(ref);
    engine::Sequence::Create().Append(wipe).Append(type).SetTarget(ref);
}

void TutorialUI::StopHandMove() {
    if (tfmHand) Tween::KillTarget(tfmHand);
}

void TutorialUI::StopHandFade() {
    if (cgHand) Tween::KillTarget(cgHand);
    if (imgHand) Tween::KillTarget(imgHand);
}

float TutorialUI::HandAlpha() const {
    if (cgHand) return cgHand->alpha;
    return imgHand ? imgHand->color.a : 0.f;
}

void TutorialUI::ShowHand() {
    StopHandFade();
    if (!tfmHand) return;
    // Set before the fade-in, so a completion callback left from HideHand finds the hand wanted
    // and does not switch it off.
    handShown_ = true;
    tfmHand->gameObject().SetActive(true);
    if (cgHand)
        engine::UITween::Fade(*cgHand, 1.f, kHandFade);
    else if (imgHand)
        engine::UITween::Fade(*imgHand, 1.f, kHandFade);
}

void TutorialUI::HideHand() {
    StopHandFade();
    StopHandMove();
    handShown_ = false;
    if (!tfmHand || (!cgHand && !imgHand)) return;
    engine::Ref<engine::Transform> hand = tfmHand;
    engine::Ref<TutorialUI> self(this);
    auto fade = cgHand ? engine::UITween::Fade(*cgHand, 0.f, kHandFade)
                       : engine::UITween::Fade(*imgHand, 0.f, kHandFade);
    // If the UI itself has gone, the hand is still switched off.
    fade.OnComplete([hand, self] {
        // A hand shown again meanwhile stays.
        if (hand && !(self && self->handShown_)) hand->gameObject().SetActive(false);
    });
}

void TutorialUI::SetFirstPosHand(engine::Vector3 worldPosition) {
    StopHandMove();
    handStart = worldPosition;
    if (tfmHand) tfmHand->SetPosition(worldPosition);
}

// The target's position is read once, when the path starts; a target that moves later needs
// another call. One way takes 1.8 s, so a round trip takes 3.6 s.
void TutorialUI::MoveHandToPos(engine::Ref<engine::Transform> target) {
    handTarget = target;
    StopHandMove();
    if (!tfmHand || !target) return;
    // Back and forth between where it is and the target, without end.
    Tween::Move(tfmHand, target->position(), kHandPath)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialUI::ShowAnim() {
    // The flag keeps a second call from stacking another endless scale tween on the same picture.
    if (!imgHand || animating_) return;
    animating_ = true;
    engine::Ref<engine::Transform> picture(&imgHand->transform());
    Tween::Scale(picture, 0.8f, kTap).SetEase(Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialUI::HideAnim() {
    animating_ = false;
    if (!imgHand) return;
    engine::Ref<engine::Transform> picture(&imgHand->transform());
    Tween::KillTarget(picture);
    // The tap can be stopped at any scale between 0.8 and 1, so full size is put back here.
    picture->SetLocalScale({1.f, 1.f, 1.f});
    if (!sprtHandOrigin.empty()) imgHand->SetSprite(sprtHandOrigin);
}

// With both images set, the dimming takes 0.5 s and the notice another 0.5 s; after 1 s more
// `replay` runs, about 2 s after the call. Without a panel there is nothing to wait for and
// `replay` runs at once.
void TutorialUI::ShowNoMoreMove(std::function<void()> replay) {
    if (!tfmNoMovePanel) {
        if (replay) replay();
        return;
    }
    tfmNoMovePanel->SetActive(true);
    engine::Ref<TutorialUI> self(this);
    engine::Ref<engine::Image> panel = imgNoMovePanel;
    engine::Ref<engine::Image> notice = imgNoMove;
    if (panel) Tween::KillTarget(panel);
    if (notice) Tween::KillTarget(&notice->transform());
    auto seq = engine::Sequence::Create();
    if (panel) seq.Append(engine::UITween::Fade(*panel, 0.8f, 0.5f));
    if (notice) seq.Append(Tween::Scale(engine::Ref<engine::Transform>(&notice->transform()), 1.f, 0.5f));
    seq.AppendCallback([self, panel, notice, replay] {
        if (!self) return;
        self->Invoke(
            [self, panel, notice, replay] {
                if (!self) return;
                // Runs while the panel still dims the board, before the notice starts to leave.
                if (replay) replay();
                auto out = engine::Sequence::Create();
                if (notice)
                    out.Append(Tween::Scale(engine::Ref<engine::Transform>(&notice->transform()), 0.f, 0.5f));
                if (panel) out.Join(engine::UITween::Fade(*panel, 0.f, 0.5f));
                out.AppendCallback([self] {
                    if (self && self->tfmNoMovePanel) self->tfmNoMovePanel->SetActive(false);
                });
                out.SetTarget(self);
            },
            1.f, true);
    });
    seq.SetTarget(self);
}
