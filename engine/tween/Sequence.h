// A sequence: tweens, intervals and callbacks on one timeline, played, looped,
// awaited and killed as one tween.
//
//   auto seq = Sequence::Create();
//   seq.Append(Tween::MoveLocalY(panel, 0.f, 0.4f).SetEase(Ease::OutBack))
//      .Join(Tween::Fade(getCover, setCover, 0.7f, 0.4f))
//      .AppendInterval(0.2f)
//      .AppendCallback([this] { ShowButtons(); });
//
// Tweens given to a sequence must be fresh (made this frame, not yet
// started); from then on the sequence drives them and their own handles can
// no longer kill them.
#pragma once
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the same time as the last tween placed.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Length of one cycle of the timeline.
    float TimelineDuration() const;

private:
    explicit Sequence(TweenCorePtr core) : TweenControl(std::move(core)) {}
    SequenceCore* timeline() const { return static_cast<SequenceCore*>(core_.get()); }
    Sequence& Place(bool join, const TweenCorePtr& tween);
    Sequence& PlaceAt(double time, const TweenCorePtr& tween);
};

}  // namespace engine
