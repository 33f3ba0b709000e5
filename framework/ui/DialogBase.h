#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/ui/DialogShowStyle.h"
#include "framework/ui/LayerMgr.h"
#include "framework/ui/ViewBase.h"

// Whether a click on the dark mask behind a dialog closes it.
enum class DialogMaskSytle : int32_t { None = 0, Open = 1 };

// A pop-up view opened by name through DialogMgr. A subclass's OnInit sets its presentation
// (showStyle, maskStyle, alpha, layerType, openDuration, setSize), calls DialogBase::OnInit, then
// reads its arguments from dialogArgs().
class DialogBase : public ViewBase, public IMsgReceiver, public IMsgSender {
  public:
    bool setSize() const { return _setSize; }
    void setSize(bool value) { _setSize = value; }
    bool isClockwise() const { return _isClockwise; }
    void isClockwise(bool value) { _isClockwise = value; }
    bool cache() const { return _cache; }
    void cache(bool value) { _cache = value; }
    float alpha() const { return _alpha; }
    void alpha(float value) { _alpha = value; }
    float openDuration() const { return _openDuration; }
    void openDuration(float value) { _openDuration = value; }
    DialogShowStyle showStyle() const { return _showStyle; }
    void showStyle(DialogShowStyle value) { _showStyle = value; }
    DialogMaskSytle maskStyle() const { return _maskStyle; }
    void maskStyle(DialogMaskSytle value) { _maskStyle = value; }
    const std::vector<std::any>& dialogArgs() const { return _dialogArgs; }
    void dialogArgs(std::vector<std::any> value) { _dialogArgs = std::move(value); }
    LayerType layerType() const { return _layerType; }
    void layerType(LayerType value) { _layerType = value; }
    // The mask object made for the dialog; null before it is made or without its template.
    platform::SceneObject* Mask() const { return _mask.Get(); }

    // Set once the dialog has begun closing; never cleared.
    bool isClose = false;

    // The animator of the Custom style: the trigger "show" or "hide" on the first active animator at or
    // below the template root's child "DialogGroup", then the opening's or closing's end once its clip
    // has played. Without one it is logged and shown or closed at once, as Normal.
    virtual void OnCustomShow(bool isOpen);
    // Stores the arguments and runs the one-time Init.
    virtual void OnInit(std::vector<std::any> args);
    // Stores the arguments only.
    virtual void OnResetArgs(std::vector<std::any> args) { _dialogArgs = std::move(args); }
    // Marks the dialog closing and asks DialogMgr to hide it; subclasses add their steps after it.
    virtual void Close();
    // Removes the dialog at once.
    virtual void CloseImmediate();
    // Gives the mask the colour (0, 0, 0, alpha); an invisible mask lets touches through.
    virtual void RefreshAlpha();
    // What the back key does to this dialog: close it.
    virtual void EscapeEvent() { Close(); }
    // Close unless closing already; for binding to a control.
    void CloseThis() {
        if (!isClose) Close();
    }

    // DialogMgr's steps: the mask under the dialog's object (once), and the open or close animation of
    // showStyle on the template root. An opening ends with the dialog's object active and OnShowed;
    // a closing with DialogMgr::DestroyDialog.
    void CreateMask();
    void PlayShowAnimation(bool isOpen);

    void OnInitSkinFront() override;
    // Sizes the template root to the capped canvas size when setSize is on.
    void OnInitSkin() override;
    void OnHideFront() override { _cache = false; }

  private:
    void PlayMotion(bool isOpen);
    void Completed(bool isOpen);
    void OnMaskClick();

    bool _setSize = true;
    bool _isClockwise = true;
    bool _cache = false;
    float _alpha = 0.7f;
    float _openDuration = 0.3f;
    DialogShowStyle _showStyle = DialogShowStyle::Normal;
    DialogMaskSytle _maskStyle = DialogMaskSytle::Open;
    std::vector<std::any> _dialogArgs;
    LayerType _layerType = LayerType::Dialog;
    platform::Ref<platform::SceneObject> _mask;
    // Seconds of the Custom animator's clip, measured on its first use.
    float customClipSeconds_ = -1;
};
