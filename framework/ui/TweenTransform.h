#pragma once

#include <functional>

#include "framework/ui/UITweener.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

// Carries its object's whole local pose (position, rotation by the full difference, scale) between
// the poses of two reference objects. A pass is three tweens started together; it ends with the
// third of them to complete.
class TweenTransform : public platform::FieldCopyable<TweenTransform, UITweener> {
  public:
    int finishedFlag = 0;
    platform::Ref<platform::SceneObject> from;
    platform::Ref<platform::SceneObject> to;

    // Refused (logged) unless both references are set.
    void PlayForward() override;
    void PlayReverse() override;
    void PlayForwardDelay() override;
    void PlayReverseDelay() override;
    // Copy this object's local pose onto the reference objects.
    void StartValue() override;
    void EndValue() override;

    // Runs the style now between the poses of `a` and `b`.
    void Play(platform::Transform& a, platform::Transform& b);
    using UITweener::Play;
    void Once(platform::Transform& a, platform::Transform& b);
    void Loop(platform::Transform& a, platform::Transform& b);
    void Repeatedly(platform::Transform& a, platform::Transform& b);
    void PingPong(platform::Transform& a, platform::Transform& b);

    // Counts a completion and runs `action` at every third one.
    void OnFinished(const std::function<void()>& action);
    // True (logged) when `from` or `to` is missing.
    bool ErrorTip();

    platform::Vec3 Position() const { return transform().localPosition(); }
    platform::Vec3 Rotation() const { return transform().localEulerAngles(); }
    platform::Vec3 Scale() const { return transform().localScale(); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitBaseFields(self, visit);
        visit("from", self.from);
        visit("to", self.to);
    }

  private:
    using Step = std::function<void(TweenTransform&, platform::Transform& a, platform::Transform& b)>;
    void SetPose(const platform::Transform& pose);
    // The three tweens towards `b`, each completion counted towards `followUp`.
    void TweenPose(platform::Transform& a, platform::Transform& b, const Step& followUp);
};
