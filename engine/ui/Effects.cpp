#include "engine/ui/Effects.h"

#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// ---- ParticleSystem ----

void ParticleSystem::Play() {
    particles_.clear();
    for (int i = 0; i < burstCount; ++i) {
        float angle = Random::Range(0.f, 2.f * Mathf::PI);
        float s = speed * Random::Range(0.5f, 1.f);
        particles_.push_back({{0.f, 0.f}, {std::cos(angle) * s, std::sin(angle) * s}, 0.f});
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.pos += p.vel * dt;
        p.vel.y -= 600.f * dt;  // a little gravity
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::Draw(UIDrawContext& ctx) {
    if (particles_.empty()) return;
    ScreenPlacement place = Place(rectTransform());
    const Sprite& dot = UISystem::Sprites().Get("circle");
    float ppu = place.pixelsPerUnit;
    Vec2F c = place.rect.Center();
    for (const auto& p : particles_) {
        float life = 1.f - p.age / lifetime;
        float size = particleSize * ppu * (0.5f + 0.5f * life);
        RectF dst{c.x + p.pos.x * ppu - size * 0.5f, c.y - p.pos.y * ppu - size * 0.5f, size, size};
        ctx.renderer.DrawSprite(dot, dst, ToColorF(color, ctx.alpha * life));
    }
}

// ---- VideoPlayer ----

void VideoPlayer::Prepare() {
    if (prepared_) {
        prepareCompleted.Invoke();
        return;
    }
    preparing_ = true;  // completes on the next frame, as a real decoder would later
}

void VideoPlayer::Play() {
    if (!prepared_) Prepare();
    playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.f;
}

void VideoPlayer::Update() {
    if (preparing_) {
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.Invoke();
        return;
    }
    if (!playing_ || clip.length <= 0.f) return;
    time_ += Time::deltaTime();
    if (time_ >= clip.length) {
        if (isLooping) {
            time_ = std::fmod(time_, clip.length);
        } else {
            time_ = clip.length;
            playing_ = false;
        }
        loopPointReached.Invoke();
    }
}

void VideoPlayer::Draw(UIDrawContext& ctx) {
    ScreenPlacement place = Place(rectTransform());
    if (clip.draw) {
        clip.draw(ctx.renderer, place.rect, time_, ctx.alpha * color.a);
    } else {
        ctx.renderer.DrawRect(place.rect, ToColorF(color, ctx.alpha));
    }
}

// ---- SkeletonGraphic ----

SkeletonGraphic::SkeletonGraphic() {
    raycastTarget = false;
    // The fairy's own animation names (the game asks for these), and short
    // generic ones for other characters.
    animations = {{"idle", 1.6f},    {"talk_idle", 0.8f}, {"lose", 1.2f},
                  {"win_gem", 1.2f}, {"win_score", 1.2f}, {"fly_foward", 0.6f},
                  {"talk", 0.8f},    {"win", 1.2f},       {"fly", 0.6f}};
}

bool SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    if (!animations.count(name)) {
        Log::Warning("Skeleton on " + gameObject().name() + " has no animation " + name);
        return false;
    }
    tracks_[track] = Track{name, loop, 0.f, false};
    return true;
}

const std::string& SkeletonGraphic::currentAnimation(int track) const {
    static const std::string none;
    auto it = tracks_.find(track);
    return it == tracks_.end() ? none : it->second.name;
}

void SkeletonGraphic::Update() {
    float dt = Time::deltaTime();
    for (auto& [id, t] : tracks_) {
        if (t.done) continue;
        t.time += dt;
        float len = animations[t.name];
        if (len > 0.f && t.time >= len) {
            std::string name = t.name;
            if (t.loop) {
                t.time = std::fmod(t.time, len);
            } else {
                t.time = len;
                t.done = true;
            }
            onComplete.Invoke(name);
        }
    }
}

void SkeletonGraphic::Draw(UIDrawContext& ctx) {
    ScreenPlacement place = Place(rectTransform());
    const std::string& anim = currentAnimation(0);
    float t = tracks_.count(0) ? tracks_[0].time : 0.f;
    float bob = 0.f, tilt = 0.f, wing = 1.f;
    auto is = [&](std::string_view prefix) { return std::string_view(anim).starts_with(prefix); };
    if (is("idle")) bob = std::sin(t * 4.f) * 0.04f;
    if (is("talk")) bob = std::sin(t * 14.f) * 0.03f;
    if (is("fly")) bob = std::sin(t * 10.f) * 0.08f, wing = 1.f + 0.3f * std::sin(t * 30.f);
    if (is("win")) bob = std::fabs(std::sin(t * 6.f)) * 0.12f;
    if (is("lose")) tilt = -12.f, bob = -0.05f;
    RectF r = place.rect;
    float s = std::min(r.w, r.h);
    Vec2F c{r.x + r.w * 0.5f, r.y + r.h * 0.5f - bob * s};
    const Sprite& circle = UISystem::Sprites().Get("circle");
    float a = ctx.alpha * color.a;
    ColorF wingColor{0.75f, 0.9f, 1.f, 0.75f * a};
    float ww = s * 0.34f * wing, wh = s * 0.46f;
    ctx.renderer.DrawSprite(circle, {c.x - s * 0.36f - ww * 0.5f, c.y - s * 0.2f - wh * 0.5f, ww, wh},
                            wingColor, 25.f);
    ctx.renderer.DrawSprite(circle, {c.x + s * 0.36f - ww * 0.5f, c.y - s * 0.2f - wh * 0.5f, ww, wh},
                            wingColor, -25.f);
    ColorF dress{0.95f, 0.45f, 0.7f, a};
    ctx.renderer.DrawSprite(circle, {c.x - s * 0.2f, c.y - s * 0.05f, s * 0.4f, s * 0.45f}, dress, tilt);
    ColorF skin{1.f, 0.86f, 0.74f, a};
    ctx.renderer.DrawSprite(circle, {c.x - s * 0.17f, c.y - s * 0.38f, s * 0.34f, s * 0.34f}, skin, tilt);
    ColorF hair{0.98f, 0.8f, 0.3f, a};
    ctx.renderer.DrawSprite(circle, {c.x - s * 0.19f, c.y - s * 0.44f, s * 0.38f, s * 0.18f}, hair, tilt);
}

}  // namespace engine
