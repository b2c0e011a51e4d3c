// A 2-D character with named animations on tracks, standing in for a skeletal animation runtime;
// drawn by code as a small winged fairy whose pose follows the animation on track 0.
#pragma once
#include <map>
#include <string>

#include "engine/base/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The pose of the figure at one moment of an animation, in fractions of its size.
struct SkeletonPose {
    enum class Prop { None, Gem, Star, Tear };
    float bob = 0.f;    // up (+) or down (-)
    float lean = 0.f;   // degrees, counter-clockwise
    float wing = 1.f;   // wing span scale
    float mouth = 0.f;  // 0 shut .. 1 wide open
    bool eyesClosed = false;
    bool trails = false;  // speed lines behind her
    float glow = 0.f;     // a halo, 0..1
    Prop prop = Prop::None;
    float propSpin = 0.f;  // degrees
    bool operator==(const SkeletonPose&) const = default;
};

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic();
    // Known animations and their lengths (seconds).
    std::map<std::string, float> animations;

    // Starts an animation on a track; false (logged) for an unknown name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    const std::string& currentAnimation(int track = 0) const;
    // Time into the animation on a track.
    float animationTime(int track = 0) const;
    // Fires with the animation's name each time a non-looping animation completes (and each loop).
    Event<const std::string&> onComplete;

    // How an animation poses the figure at time t (each of the fairy's six looks different).
    static SkeletonPose PoseAt(const std::string& animation, float t);
    SkeletonPose CurrentPose() const;

    void Update() override;
    void Draw(UIDrawContext& ctx) override;

private:
    struct Track {
        std::string name;
        bool loop = false;
        float time = 0.f;
        bool done = false;
    };
    std::map<int, Track> tracks_;
};

}  // namespace engine
