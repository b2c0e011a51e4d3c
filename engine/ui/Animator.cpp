/*
 * Runs a state machine whose states carry a length and an enter hook. Each update advances the
 * time in the state, restarts a looping state that has run out, then takes at most one transition,
 * in the order they were added.
 */
#include "engine/ui/Animator.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, float length, std::function<void(Animator&)> onEnter,
                        bool loop) {
    states_[name] = State{length, loop, std::move(onEnter)};
    // The first state added becomes the default unless one was set before.
    if (defaultState_.empty()) defaultState_ = name;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::currentStateLength() const {
    auto it = states_.find(current_);
    return it == states_.end() ? 0.f : it->second.length;
}

void Animator::Play(const std::string& state) {
    if (!states_.count(state)) {
        Log::Warning("Animator on " + gameObject().name() + " has no state " + state);
        return;
    }
    Enter(state);
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    time_ = 0.f;
    auto& s = states_[name];
    if (s.onEnter) s.onEnter(*this);
    onStateEnter.Invoke(name);
}

void Animator::OnEnable() {
    if (!defaultState_.empty() && states_.count(defaultState_)) Enter(defaultState_);
}

void Animator::Update() {
    time_ += Time::deltaTime();
    auto it = states_.find(current_);
    // A state in motion keeps a window that draws only on changes drawing.
    if (it != states_.end() && it->second.length > 0.f && (it->second.loop || time_ < it->second.length))
        ScreenDirty::Mark();
    // A loop restarts the time and the hook but does not fire onStateEnter, as no new state is
    // entered.
    if (it != states_.end() && it->second.loop && it->second.length > 0.f && time_ >= it->second.length) {
        time_ = 0.f;
        if (it->second.onEnter) it->second.onEnter(*this);
    }
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        bool fire = false;
        if (!t.trigger.empty()) {
            auto trig = triggers_.find(t.trigger);
            if (trig != triggers_.end() && trig->second) {
                triggers_.erase(trig);
                fire = true;
            }
        } else if (!t.boolName.empty()) {
            // Without the check on current_, a transition from any state would enter its target
            // again on every frame while the bool holds.
            fire = GetBool(t.boolName) == t.boolValue && current_ != t.to;
        } else if (t.onExitTime) {
            fire = time_ >= currentStateLength();
        }
        if (fire && states_.count(t.to)) {
            // A copy: the state's enter hook may add transitions and move this one.
            std::string to = t.to;
            Enter(to);
            // Leaving the loop is required: the enter hook may have grown transitions_, which
            // invalidates the iteration.
            break;
        }
    }
}

}  // namespace engine
