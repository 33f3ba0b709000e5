#pragma once

#include <functional>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/SingletonGetMono.h"
#include "framework/core/VoidDelegate.h"
#include "platform/core/Color.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class Image;
class SceneObject;
}  // namespace platform

// The level and home backgrounds and the cloud that covers every switch between home, level start,
// restart and next level. The cloud is open (inactive) or closed (active) and never stays closed
// longer than kSafetyTime. One per scene.
class BGManager : public SingletonGetMono<BGManager>, public IMsgReceiver {
  public:
    static constexpr const char* kCloudTemplate = "Effect/EFF_UI_Start";
    static constexpr float kOpenTime = 0.85f;   // the open animation, after which the cloud goes away
    static constexpr float kSafetyTime = 5.0f;  // a cloud nobody opened is opened then

    platform::Ref<platform::Image> mimage;       // the image on this object
    platform::Ref<platform::Image> mBottomGame;  // the in-level background
    platform::Ref<platform::Image> mBottomMap;   // the home background
    platform::Ref<platform::SceneObject> EFF_UI_Start;
    platform::Ref<platform::Animator> EFF_UI_Start_Empty;

    // Closes the cloud and runs the action `seconds` later, whether or not the cloud is still closed.
    void ChangeStart(std::function<void()> action, float seconds);
    void CloseCloud();
    void OpenCloud();
    bool isShowing() const { return isShowing_; }
    // Exactly one background is shown: the in-level one when entering a level, else the home one.
    void EnterGameChangeBg(bool entering);
    // "CHANGE_SKINS": the current background skin's background, when it has one, on the home's and the
    // level's.
    void ChangeBg(const VoidDelegate::Params& args);

  protected:
    void OnAwake() override;

  private:
    static constexpr int kUiLayer = 5;
    static constexpr const char* kHomeBackdrop = "Atlas/Home#home_bg";
    static constexpr platform::Color kLevelBackdrop{0.11f, 0.12f, 0.18f, 1};

    // The two backgrounds behind the panels, when the scene has its root canvas.
    void BuildBackdrop();
    void SetTrigger(const char* trigger) const;

    bool isShowing_ = false;
    platform::TimerHandle IDisp;       // the safety timer of a closed cloud
    platform::TimerHandle hideTimer_;  // the cloud goes away once it has opened
};
