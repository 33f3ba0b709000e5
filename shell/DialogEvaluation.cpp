/*
 * Collects a star rating and routes the player by its height. OnShowing hides the rate button and
 * builds one EvaStar per child of the star row; each star reports its index to OnStar, which
 * reveals the button and repaints the row. Pressing the button leads through OnClick to Rate,
 * which reads the chosen currentStar.
 */
#include "shell/DialogEvaluation.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/DialogMgr.h"
#include "platform/ui/Button.h"
#include "shell/EvaluationMgr.h"

namespace {

// Above it the player is sent to the store page.
constexpr int kStoreFromStars = 4;

}  // namespace

void EvaStar::Init(int starIndex, std::function<void(int)> callback) {
    index = starIndex;
    TouchEvent = std::move(callback);
    star = gameObject().GetChild(0);
    SetSeletced(false);
}

// Entering is enough to choose a star, without a click, so a pointer drawn across the row changes
// the rating as it goes.
void EvaStar::OnPointerEnter(platform::PointerEventData& /*data*/) {
    if (TouchEvent) TouchEvent(index);
}

void EvaStar::SetSeletced(bool selected) {
    ComponentEx::SetActive(star, selected);
}

DialogEvaluation::DialogEvaluation() {
    dynamicLoad.Field(trs_StarContent, "trs_StarContent");
    dynamicLoad.Field(trs_Ok, "trs_Ok");
    dynamicLoad.Field(trs_stars, "trs_stars");
    dynamicLoad.Field(hand, "hand");
    dynamicLoad.Field(Btn_Eva, "Btn_Eva");
}

void DialogEvaluation::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
}

void DialogEvaluation::OnShowing() {
    DotManager::Instance().sendEvent("score_showdialog", DottingType::Tga);
    ComponentEx::SetActive(trs_StarContent, true);
    ComponentEx::SetActive(trs_Ok, false);
    if (Btn_Eva) {
        Btn_Eva->SetColor({0, 0, 0, 0});
        if (auto* button = Btn_Eva->gameObject().GetComponent<platform::Button>()) button->SetEnabled(false);
    }
    // The stars are built once: a later showing keeps them, as building again would put a second
    // EvaStar on each child.
    if (!stars.empty() || !trs_stars) return;
    for (std::size_t i = 0; i < trs_stars->childCount(); ++i) {
        auto* star = trs_stars->GetChild(i)->AddComponent<EvaStar>();
        // Indices start at 1, so child 0 reports 1 and a currentStar of 0 can mean that nothing is
        // chosen.
        star->Init(static_cast<int>(i) + 1, [this](int index) { OnStar(index); });
        stars.emplace_back(star);
    }
}

void DialogEvaluation::OnStar(int index) {
    if (!isChangeEnd && Btn_Eva) {
        isChangeEnd = true;
        Btn_Eva->SetColor({1, 1, 1, 1});
        if (auto* button = Btn_Eva->gameObject().GetComponent<platform::Button>()) button->SetEnabled(true);
    }
    if (hand && hand->activeSelf()) hand->SetActive(false);
    if (index == currentStar) return;
    currentStar = index;
    for (const platform::Ref<EvaStar>& star : stars) {
        // Lights the chosen star and those before it: with index 3, stars 1 to 3 are lit and any
        // later ones go dark.
        if (star) star->SetSeletced(star->index <= currentStar);
    }
}

void DialogEvaluation::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close" || name == "Btn_Ok") {
        AudioManager::Instance().PlaySounds("ui_back");
        CloseThis();
    } else if (name == "Btn_Eva" && currentStar > 0 && !isClose) {
        AudioManager::Instance().PlaySounds("ui.button");
        // Needs a chosen star and a dialog not yet closing, so a press that lands during the close
        // doesn't send the score again.
        Rate();
    }
}

void DialogEvaluation::Rate() {
    Close();
    DotManager::Instance().sendEvent("score_success", DottingType::Tga,
                                     DotManager::EventValues{{"star_level", currentStar}});
    // Ratings of 4 and up go to OpenGp; 1 to 3 open the feedback dialog instead.
    if (currentStar >= kStoreFromStars) {
        EvaluationMgr::Instance().OpenGp();
    } else {
        DialogMgr::Instance().ShowDialog(DialogName::DialogFeedback, {});
    }
}
