#pragma once

#include <any>
#include <functional>
#include <vector>

#include "data/backend/GameUpdate.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

// The small dialogs that the shell, the ad layer and the level-entry rules open. Each reads its
// arguments by count and type: a missing or mistyped one counts as absent.

// The update notice. Arguments: [isAllowDelay (bool), the update record (GameUpdate)].
class DialogUpdate : public DialogBase {
  public:
    DialogUpdate();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogUpdate"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    bool isAllowDelay = false;
    GameUpdate ga;

  private:
    platform::Ref<platform::Text> Text_Title;
    platform::Ref<platform::Text> Text_Content;
    platform::Ref<platform::SceneObject> Btn_Ignore;
    platform::Ref<platform::SceneObject> Btn_Update;
    platform::Ref<platform::SceneObject> Btn_UpdateForce;
};

// The privacy and terms agreement; confirming lets the loading bar move on. No arguments.
class DialogAgreement : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogAgreement"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
};

// The exit question of the back key. Arguments: [_isShowAd (bool)]: with a medium rectangle.
class DialogExit : public DialogBase {
  public:
    DialogExit();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogExit"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    // Also takes the medium rectangle down.
    void Close() override;

    bool _isShowAd = false;

  private:
    platform::Ref<platform::SceneObject> DialogGroup;
    platform::Ref<platform::SceneObject> trs_Title;
    platform::Ref<platform::SceneObject> trs_TitleAd;
    platform::Ref<platform::SceneObject> img_ad_NotFill;
};

// The full-page medium-rectangle page. Arguments: [close action (std::function<void()>)], optional.
class DialogOpenAd : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogOpenAd"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    // Once per opening: the medium rectangle down, then the close action.
    void Close() override;

    std::function<void()> closeBack;
};

// The offline notice after a level. Arguments: [close action (std::function<void()>)]: the rest
// of the level flow, run when the notice closes.
class DialogRadicalOffLine : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogRadicalOffLine"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    // Once per opening: then the close action.
    void Close() override;

    std::function<void()> _closeCallBack;
};

// A short veil while an ad loads: after the remote `Adsloading` seconds it runs its action and
// closes. Arguments: [action (std::function<void()>)], optional.
class DialogTVLoad : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogTVLoad"); }
    void OnInit(std::vector<std::any> args) override;
    // The action, then close; for a view that binds it to a control.
    void OnClose();

    std::function<void()> Callback;
    bool isShowAd = false;
};

// The explanation before Android's notification-permission request. No arguments.
class DialogPermissions : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogPermissions"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
};
