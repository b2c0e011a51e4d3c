/*
 * Simulates and draws a burst of fading dots and a clip painted by a function. Update advances
 * both by Time::deltaTime() and marks the screen dirty while something moves, and Draw only turns
 * the current state into pixels. A particle lives in canvas units around the centre of the rect,
 * with y up, until Draw scales and flips it. The video player has to pass through a preparing
 * frame before its clock can run.
 */
#include "engine/ui/Effects.h"

#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenDirty.h"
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
    // Marked before the expired particles are erased, so the frame that removes the last of them
    // is still redrawn and no dots stay on screen.
    if (!particles_.empty()) ScreenDirty::Mark();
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
        // Dots shrink to half size while they fade out: at age 0.3 of a 0.6 lifetime, life is 0.5,
        // so the size factor is 0.75 and the alpha is halved.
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
        // The frame that completes preparation does not advance the clock, so a Play() made before
        // then starts counting from the next Update.
        return;
    }
    if (!playing_ || clip.length <= 0.f) return;
    ScreenDirty::Mark();
    time_ += Time::deltaTime();
    if (time_ >= clip.length) {
        if (isLooping) {
            // Keeps the overshoot so that loops do not drift: with length 1, a time of 1.05
            // becomes 0.05.
            time_ = std::fmod(time_, clip.length);
        } else {
            time_ = clip.length;
            playing_ = false;
        }
        // Fires at the end of a clip that does not loop too, after playing_ has been cleared.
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

}  // namespace engine
