// Animator: a small state machine over named states whose motion the scene
// builder supplies (usually tweens started on entering the state). Triggers
// and bools move between states; a state may also leave by itself when its
// length has passed.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    struct Transition {
        std::string from;          // empty: from any state
        std::string to;
        std::string trigger;       // fires when this trigger is set
        std::string boolName;      // or when this bool has boolValue
        bool boolValue = true;
        bool onExitTime = false;   // or when the state's length has passed

        static Transition OnTrigger(std::string from, std::string to, std::string trigger) {
            Transition t;
            t.from = std::move(from), t.to = std::move(to), t.trigger = std::move(trigger);
            return t;
        }
        static Transition OnBool(std::string from, std::string to, std::string name, bool value) {
            Transition t;
            t.from = std::move(from), t.to = std::move(to), t.boolName = std::move(name), t.boolValue = value;
            return t;
        }
        static Transition OnExitTime(std::string from, std::string to) {
            Transition t;
            t.from = std::move(from), t.to = std::move(to), t.onExitTime = true;
            return t;
        }
    };

    // onEnter starts the state's motion; it receives the animator.
    void AddState(const std::string& name, float length, std::function<void(Animator&)> onEnter = {},
                  bool loop = false);
    void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    // Enters a state at once.
    void Play(const std::string& state);

    const std::string& currentState() const { return current_; }
    float currentStateLength() const;
    float timeInState() const { return time_; }
    bool IsInState(const std::string& name) const { return current_ == name; }

    // Fires with the state's name whenever a state is entered.
    Event<const std::string&> onStateEnter;

    void OnEnable() override;
    void Update() override;

private:
    struct State {
        float length = 0.f;
        bool loop = false;
        std::function<void(Animator&)> onEnter;
    };
    void Enter(const std::string& name);

    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0.f;
};

}  // namespace engine
