// Stand-ins for effects a phone engine would play from authored assets, drawn
// simply but really: a particle burst, a short "video" clip drawn by code, and
// a skeletal character with named animations.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SkeletonGraphic.h"

namespace engine {

class ParticleSystem : public Graphic {
public:
    ParticleSystem() { raycastTarget = false; }
    int burstCount = 16;
    float lifetime = 0.6f;
    float speed = 300.f;  // canvas units per second
    float particleSize = 18.f;
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void Update() override;
    void Draw(UIDrawContext& ctx) override;

private:
    struct Particle {
        Vector2 pos, vel;
        float age = 0.f;
    };
    std::vector<Particle> particles_;
};

// A clip is a length and a function drawing frame time t into the rect.
struct VideoClip {
    std::string name;
    float length = 1.f;
    std::function<void(Renderer&, const RectF&, float t, float alpha)> draw;
};

class VideoPlayer : public Graphic {
public:
    VideoPlayer() { raycastTarget = false; }
    VideoClip clip;
    bool isLooping = false;
    bool playOnAwake = false;

    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    Event<> prepareCompleted;
    Event<> loopPointReached;

    void Update() override;
    void Draw(UIDrawContext& ctx) override;

private:
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    float time_ = 0.f;
};

}  // namespace engine
