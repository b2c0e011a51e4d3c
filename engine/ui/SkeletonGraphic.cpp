/*
 * Plays named animations on numbered tracks and draws a figure from simple shapes. Update advances
 * each track's clock and reports completions; Draw reads track 0 only, turns its name and time
 * into a pose through PoseAt, and places the shapes from that pose. The pose is worked out afresh
 * from name and time, so no drawing state is kept between frames.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() {
    raycastTarget = false;
    // The fairy's own animation names (the game asks for these), and short
    // generic ones for other characters.
    animations = {{"idle", 1.6f},    {"talk_idle", 0.8f}, {"lose", 1.2f},
                  {"win_gem", 1.2f}, {"win_score", 1.2f}, {"fly_foward", 0.6f},
                  {"talk", 0.8f},    {"win", 1.2f},       {"fly", 0.6f}};
}

// An unknown name leaves the track playing what it had. A known one restarts from 0, even if it is
// already running.
bool SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    if (!animations.count(name)) {
        Log::Warning("Skeleton on " + gameObject().name() + " has no animation " + name);
        return false;
    }
    tracks_[track] = Track{name, loop, 0.f, false};
    return true;
}

// The shared empty string lets an unused track return a reference too. For a used track the
// reference follows the track, so copy it if the name must outlast the next SetAnimation.
const std::string& SkeletonGraphic::currentAnimation(int track) const {
    static const std::string none;
    auto it = tracks_.find(track);
    return it == tracks_.end() ? none : it->second.name;
}

float SkeletonGraphic::animationTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0.f : it->second.time;
}

void SkeletonGraphic::Update() {
    float dt = Time::deltaTime();
    for (auto& [id, t] : tracks_) {
        // A finished track holds its last pose and stops marking the screen, so it no longer
        // forces a redraw.
        if (t.done) continue;
        ScreenDirty::Mark();
        t.time += dt;
        float len = animations[t.name];
        // A length of 0 never completes; its time just keeps growing.
        if (len > 0.f && t.time >= len) {
            // The name is copied and the clock settled before the event, because a handler may
            // start another animation on this same track and overwrite both.
            std::string name = t.name;
            if (t.loop) {
                // The remainder carries over: idle (1.6 s) reaching 1.64 goes on from 0.04. A long
                // frame that spans several loops still raises a single event.
                t.time = std::fmod(t.time, len);
            } else {
                t.time = len;
                t.done = true;
            }
            onComplete.Invoke(name);
        }
    }
}

// The names tested here must match the keys of `animations` letter for letter. Any other name,
// including the empty one of an unused track, gives the default rest pose.
SkeletonPose SkeletonGraphic::PoseAt(const std::string& animation, float t) {
    SkeletonPose p;
    const std::string_view a(animation);
    if (a == "idle") {
        // Over the 1.6 s loop the angle reaches 6.4 radians, just past a full turn, so the restart
        // hardly shows.
        p.bob = std::sin(t * 4.f) * 0.04f;
        p.wing = 1.f + 0.08f * std::sin(t * 8.f);
    } else if (a == "talk_idle" || a == "talk") {
        p.bob = std::sin(t * 3.f) * 0.02f;
        p.lean = std::sin(t * 2.5f) * 6.f;
        p.mouth = 0.35f + 0.65f * std::fabs(std::sin(t * 14.f));
    } else if (a == "lose") {
        p.bob = -0.06f - 0.02f * std::sin(t * 2.f);
        p.lean = -14.f;
        p.wing = 0.6f;
        p.eyesClosed = true;
        p.prop = SkeletonPose::Prop::Tear;
    } else if (a == "win_gem") {
        // The absolute value turns the swing into hops: the figure rises up to 0.14 of its size
        // and never dips below rest.
        p.bob = std::fabs(std::sin(t * 6.f)) * 0.14f;
        p.mouth = 0.6f;
        p.glow = 0.6f;
        p.prop = SkeletonPose::Prop::Gem;
    } else if (a == "win_score" || a == "win") {
        p.bob = std::fabs(std::sin(t * 6.f)) * 0.1f;
        p.lean = std::sin(t * 6.f) * 8.f;
        p.mouth = 0.6f;
        p.prop = SkeletonPose::Prop::Star;
        p.propSpin = t * 180.f;
    } else if (a == "fly_foward" || a == "fly") {
        p.bob = std::sin(t * 10.f) * 0.05f;
        p.lean = -24.f;
        p.wing = 1.f + 0.4f * std::sin(t * 30.f);
        p.trails = true;
    }
    return p;
}

SkeletonPose SkeletonGraphic::CurrentPose() const {
    return PoseAt(currentAnimation(0), animationTime(0));
}

void SkeletonGraphic::Draw(UIDrawContext& ctx) {
    ScreenPlacement place = Place(rectTransform());
    const SkeletonPose pose = CurrentPose();
    RectF r = place.rect;
    // Every measure below is a fraction of the shorter side, so the figure keeps its proportions
    // in any rect. Screen y grows downwards, hence the bob is subtracted to move up.
    float s = std::min(r.w, r.h);
    Vec2F c{r.x + r.w * 0.5f, r.y + r.h * 0.5f - pose.bob * s};
    const Sprite& circle = UISystem::Sprites().Get("circle");
    // Only the alpha of the graphic's colour is used; its red, green and blue do not tint the
    // figure.
    const float a = ctx.alpha * color.a;
    const float tilt = pose.lean;
    // Offsets turn with the lean so the head stays over the body.
    const float rad = tilt * 3.14159265f / 180.f;
    auto at = [&](float dx, float dy) {
        // dy is downwards on screen; a counter-clockwise lean moves the head to the left.
        return Vec2F{c.x + dx * std::cos(rad) + dy * std::sin(rad),
                     c.y - dx * std::sin(rad) + dy * std::cos(rad)};
    };
    auto blob = [&](Vec2F centre, float w, float h, ColorF col, float rot) {
        ctx.renderer.DrawSprite(circle, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, col, rot);
    };

    // Shapes are painted back to front, so the halo and speed lines must come before the body.
    if (pose.glow > 0.f && UISystem::Sprites().Has("glow"))
        ctx.renderer.DrawSprite(UISystem::Sprites().Get("glow"),
                                {c.x - s * 0.6f, c.y - s * 0.6f, s * 1.2f, s * 1.2f},
                                ColorF{1.f, 0.95f, 0.6f, pose.glow * a});
    if (pose.trails) {
        for (int i = 0; i < 3; ++i) {
            // The lines sit at -0.15, 0 and +0.15 of the size around the centre. They follow the
            // bob but not the lean.
            const float y = c.y - s * 0.15f + static_cast<float>(i) * s * 0.15f;
            ctx.renderer.DrawRect({c.x - s * 0.95f, y, s * 0.4f, s * 0.035f},
                                  ColorF{1.f, 1.f, 1.f, 0.55f * a}, s * 0.017f);
        }
    }
    ColorF wingColor{0.75f, 0.9f, 1.f, 0.75f * a};
    const float ww = s * 0.34f * pose.wing, wh = s * 0.46f;
    blob(at(-s * 0.36f, s * 0.0f), ww, wh, wingColor, 25.f + tilt);
    blob(at(s * 0.36f, s * 0.0f), ww, wh, wingColor, -25.f + tilt);
    const ColorF dress = pose.eyesClosed ? ColorF{0.62f, 0.45f, 0.7f, a} : ColorF{0.95f, 0.45f, 0.7f, a};
    blob(at(0.f, s * 0.17f), s * 0.4f, s * 0.45f, dress, tilt);
    // With size 100 and a lean of -14 degrees, the head lands about 5.1 right of and 20.4 above
    // the centre.
    const Vec2F head = at(0.f, -s * 0.21f);
    blob(head, s * 0.34f, s * 0.34f, ColorF{1.f, 0.86f, 0.74f, a}, tilt);
    blob(at(0.f, -s * 0.35f), s * 0.38f, s * 0.18f, ColorF{0.98f, 0.8f, 0.3f, a}, tilt);
    // Face: eyes, then the mouth.
    const ColorF ink{0.25f, 0.18f, 0.2f, a};
    for (float side : {-1.f, 1.f}) {
        const Vec2F eye = at(side * s * 0.065f, -s * 0.21f);
        if (pose.eyesClosed)
            ctx.renderer.DrawRect({eye.x - s * 0.03f, eye.y, s * 0.06f, s * 0.012f}, ink);
        else
            blob(eye, s * 0.04f, s * 0.05f, ink, 0.f);
    }
    const Vec2F mouth = at(0.f, -s * 0.12f);
    // The constant part keeps a shut mouth visible as a thin line: at size 100 its height runs
    // from 1.2 to 6.2.
    const float mh = s * (0.012f + 0.05f * pose.mouth);
    blob(mouth, s * 0.07f, mh, ColorF{0.7f, 0.2f, 0.3f, a}, 0.f);

    switch (pose.prop) {
        case SkeletonPose::Prop::None:
            break;
        case SkeletonPose::Prop::Gem: {
            const Vec2F g = at(0.f, -s * 0.58f);
            // The plain circle takes over when the atlas lacks the gem; the star below does the
            // same.
            const std::string gem = UISystem::Sprites().Has("gem_0") ? "gem_0" : "circle";
            ctx.renderer.DrawSprite(UISystem::Sprites().Get(gem),
                                    {g.x - s * 0.13f, g.y - s * 0.13f, s * 0.26f, s * 0.26f},
                                    ColorF{1.f, 1.f, 1.f, a});
            break;
        }
        case SkeletonPose::Prop::Star: {
            const Vec2F g = at(0.f, -s * 0.58f);
            const std::string star = UISystem::Sprites().Has("star_gold") ? "star_gold" : "circle";
            ctx.renderer.DrawSprite(UISystem::Sprites().Get(star),
                                    {g.x - s * 0.14f, g.y - s * 0.14f, s * 0.28f, s * 0.28f},
                                    ColorF{1.f, 1.f, 1.f, a}, pose.propSpin);
            break;
        }
        case SkeletonPose::Prop::Tear: {
            const Vec2F g = at(s * 0.08f, -s * 0.15f);
            blob(g, s * 0.035f, s * 0.06f, ColorF{0.45f, 0.7f, 1.f, a}, 0.f);
            break;
        }
    }
}

}  // namespace engine
