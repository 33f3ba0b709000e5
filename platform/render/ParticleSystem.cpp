/*
 * Plays a burst of fading dots that fly out from the object. Update only advances one clock; Draw
 * works out every dot from that clock and the dot's index, so no state is kept for single
 * particles and the whole burst follows the object if it moves. Play and Stop both reset the
 * clock.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

const SpritePtr& Dot() {
    static const SpritePtr dot = [] {
        SpriteDescription d;
        d.shape = SpriteShape::Circle;
        d.size = {32, 32};
        return MakeSprite("particle", d);
    }();
    return dot;
}

// A fixed spread per particle so every run of an effect looks the same.
float Spread(int index) {
    const float x = std::sin(static_cast<float>(index) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ShownChanges::Note();
}

void ParticleSystem::Stop() {
    // Stopping an idle system alters nothing on screen, so no change is noted.
    if (playing_) ShownChanges::Note();
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::OnEnable() {
    // An effect that is shown again starts over.
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Engine::Current().time().deltaTime();
    ShownChanges::Note();  // its burst moves and fades while it plays
    if (!loop_ && time_ >= duration_ + startLifetime_) Stop();
}

void ParticleSystem::Draw(DrawContext& context) {
    if (context.pass() != DrawPass::Draw || !playing_) return;
    // A looping effect with a duration of 2 has age 1 at time 5.
    const float age = loop_ ? std::fmod(time_, duration_) : time_;
    // Returning here also keeps a lifetime of zero out of the division below.
    if (age >= startLifetime_) return;
    const float life = age / startLifetime_;
    const Vec3 origin = transform().position();
    const float ppu = context.view().pixelsPerUnit();
    const float half = startSize_ * ppu / 2;
    const Color color = startColor_.WithAlpha(startColor_.a * (1 - life));
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const TextureKey texture = SpriteTexture(Dot(), {half * 2, half * 2}, context.pixelScale(), 1);
    for (int i = 0; i < burstCount_; ++i) {
        // Each dot stays in its own slice of the circle: with 8 dots, dot 2 lands between 90 and
        // 135 degrees.
        const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + Spread(i)) /
                            static_cast<float>(burstCount_);
        // Speeds vary from 0.6 to 1 times startSpeed_; the shifted index keeps a dot's speed from
        // following its angle.
        const float distance = startSpeed_ * (0.6f + 0.4f * Spread(i + 7)) * age;
        const Vec2 at = context.view().WorldToScreen(origin).xy() +
                        Vec2{std::cos(angle), std::sin(angle)} * (distance * ppu);
        const Vec2 corners[4] = {{at.x - half, at.y - half},
                                 {at.x - half, at.y + half},
                                 {at.x + half, at.y + half},
                                 {at.x + half, at.y - half}};
        context.list().AddQuad(context.Item(NextKey(context), texture), corners, uvs, color);
    }
}

}  // namespace platform
