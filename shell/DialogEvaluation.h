#pragma once

#include <any>
#include <functional>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

// One star of the rating row: a finger entering it chooses it. Its first child is its selected look.
class EvaStar : public platform::Component, public platform::IPointerEnterHandler {
  public:
    int index = 0;
    std::function<void(int)> TouchEvent;

    void Init(int starIndex, std::function<void(int)> callback);
    void OnPointerEnter(platform::PointerEventData& data) override;
    void SetSeletced(bool selected);

  private:
    platform::Ref<platform::SceneObject> star;
};

// The star rating. Sliding a finger across the row moves the choice; the rate button appears with
// the first star. Above 3 stars it leads to the store page, else to the feedback form. No arguments.
class DialogEvaluation : public DialogBase {
  public:
    DialogEvaluation();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogEvaluation"); }
    void OnInit(std::vector<std::any> args) override;
    void OnShowing() override;
    void OnClick(platform::Transform& target) override;

    int currentStar = 0;
    std::vector<platform::Ref<EvaStar>> stars;
    bool isChangeEnd = false;

  private:
    void OnStar(int index);
    void Rate();

    platform::Ref<platform::SceneObject> trs_StarContent;
    platform::Ref<platform::SceneObject> trs_Ok;
    platform::Ref<platform::SceneObject> trs_stars;
    platform::Ref<platform::SceneObject> hand;
    platform::Ref<platform::Image> Btn_Eva;
};
