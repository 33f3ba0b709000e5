/*
 * Holds the settings and playback state of one burst effect and names the settings for JSON. The
 * setters assign through AssignShown, and VisitJsonFields hands over those same setters rather
 * than the fields, so the range rules sit in one place. Playback state, playing_ and time_, has no
 * public setter and is not among the visited fields.
 */
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Shown.h"

namespace platform {

// A stand-in for a particle effect: each cycle of `duration` seconds throws one burst of dots out
// from the object's position, which fade over their lifetime. Looping effects repeat the cycle.
class ParticleSystem : public Copyable<ParticleSystem, Renderer> {
  public:
    void Play();
    // Stops and clears what is shown.
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    float duration() const { return duration_; }
    // Zero, a negative number or NaN fails the test and the present value is assigned again, so
    // the duration stays above zero: with 1 held, SetDuration(-2) leaves 1.
    void SetDuration(float seconds) { AssignShown(duration_, seconds > 0 ? seconds : duration_); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { AssignShown(loop_, loop); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { AssignShown(playOnAwake_, play); }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { AssignShown(startColor_, color); }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { AssignShown(startSize_, size); }
    float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { AssignShown(startSpeed_, speed); }
    float startLifetime() const { return startLifetime_; }
    // Keeps the present value for bad input, as SetDuration does, so the lifetime stays above zero
    // too.
    void SetStartLifetime(float seconds) {
        AssignShown(startLifetime_, seconds > 0 ? seconds : startLifetime_);
    }
    int burstCount() const { return burstCount_; }
    // Here a bad value is not ignored but replaced: -3 becomes 0, whatever count was held before.
    void SetBurstCount(int count) { AssignShown(burstCount_, count > 0 ? count : 0); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&ParticleSystem::SetDuration>("duration", self, visit);
        VisitSetter<&ParticleSystem::SetLoop>("loop", self, visit);
        VisitSetter<&ParticleSystem::SetPlayOnAwake>("playOnAwake", self, visit);
        VisitSetter<&ParticleSystem::SetStartColor>("startColor", self, visit);
        VisitSetter<&ParticleSystem::SetStartSize>("startSize", self, visit);
        VisitSetter<&ParticleSystem::SetStartSpeed>("startSpeed", self, visit);
        VisitSetter<&ParticleSystem::SetStartLifetime>("startLifetime", self, visit);
        VisitSetter<&ParticleSystem::SetBurstCount>("burstCount", self, visit);
        VisitRendererFields(self, visit);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawContext& context) override;

  private:
    // These defaults do not pass through the setters, so they must keep the same rules themselves:
    // duration and lifetime above zero, burst count not negative.
    float duration_ = 1, startSize_ = 0.2f, startSpeed_ = 2, startLifetime_ = 1;
    bool loop_ = false, playOnAwake_ = true;
    int burstCount_ = 12;
    Color startColor_ = Color::White();
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace platform
