/*
 * Builds a timeline through chainable calls that work out a start time and hand the item to the
 * SequenceCore behind the handle. On a handle without a core they do nothing and still return the
 * handle.
 */
#include "engine/tween/Sequence.h"

namespace engine {

// timeline() casts the core without checking its type, so it has to be a SequenceCore from the
// start.
Sequence Sequence::Create() {
    Tween started = Tween::Start(std::make_shared<SequenceCore>());
    return Sequence(started.core());
}

Sequence& Sequence::PlaceAt(double time, const TweenCorePtr& tween) {
    if (timeline()) timeline()->Insert(time, tween);
    return *this;
}

Sequence& Sequence::Place(bool join, const TweenCorePtr& tween) {
    if (!timeline()) return *this;
    // After a 0.4 s tween at 0, a joined 0.7 s tween also starts at 0, and the next append at 0.7.
    return PlaceAt(join ? timeline()->LastStart() : timeline()->End(), tween);
}

Sequence& Sequence::Append(const Tween& tween) {
    return Place(false, tween.core());
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Place(false, sequence.core_);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Place(true, tween.core());
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Place(true, sequence.core_);
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    return PlaceAt(time, tween.core());
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only moves the end; no item is stored.
    if (timeline()) timeline()->Extend(timeline()->End() + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (timeline()) timeline()->InsertCallback(timeline()->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (timeline()) timeline()->InsertCallback(time, std::move(callback));
    return *this;
}

float Sequence::TimelineDuration() const {
    return timeline() ? static_cast<float>(timeline()->End()) : 0.f;
}

}  // namespace engine
