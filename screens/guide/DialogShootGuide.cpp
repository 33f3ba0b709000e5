/*
 * Runs two endless sequences of equal length, one for the aim angle and one for the hand's height,
 * so hand and line move in step. The first angle update makes the dialog closable and shows the
 * hand. Pressing the hand closes the dialog and fires at the point given by the opener; the other
 * two buttons only close it.
 */
#include "screens/guide/DialogShootGuide.h"

#include "board/GlobalData.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "play/GamePlayCtr.h"
#include "screens/GuideManager.h"

DialogShootGuide::DialogShootGuide() {
    dynamicLoad.Field(Btn_Hand, "Btn_Hand");
}

void DialogShootGuide::OnInit(std::vector<std::any> args) {
    alpha(0);
    DialogBase::OnInit(std::move(args));
    aimPoint_ = ArgOr<platform::Vec3>(dialogArgs(), 0);
    if (Btn_Hand) Btn_Hand->SetActive(false);
    const float high = GlobalData::IsLongScreen ? kLongHigh : kHigh;
    const float low = GlobalData::IsLongScreen ? kLongLow : kLow;

    StopMotion();
    handSweep_.Kill();
    // On an ordinary screen the angle goes from 55 to 40 in 3 s and back in 3 s; with linear
    // easing it is 47.5 after 1.5 s, when the hand is halfway too, at y -95.
    angle_ = high;
    const auto getAngle = [this] { return angle_; };
    const auto setAngle = [this](float v) { angle_ = v; };
    sequence_ = platform::Sequence::Create(*this);
    sequence_
        .Append(platform::Tween::To<float>(*this, getAngle, setAngle, low, kHalfSeconds)
                    .SetEase(platform::Ease::Linear))
        .Append(platform::Tween::To<float>(*this, getAngle, setAngle, high, kHalfSeconds)
                    .SetEase(platform::Ease::Linear));
    sequence_.SetLoops(-1).OnUpdate([this] {
        IsClose = true;
        GamePlayCtr::Instance().GuideShootArrowMoved(angle_);
        if (Btn_Hand) Btn_Hand->SetActive(true);
    });

    handY_ = kHandTop;
    const auto getY = [this] { return handY_; };
    const auto setY = [this](float v) { handY_ = v; };
    handSweep_ = platform::Sequence::Create(*this);
    handSweep_
        .Append(platform::Tween::To<float>(*this, getY, setY, kHandBottom, kHalfSeconds)
                    .SetEase(platform::Ease::Linear))
        .Append(platform::Tween::To<float>(*this, getY, setY, kHandTop, kHalfSeconds)
                    .SetEase(platform::Ease::Linear));
    handSweep_.SetLoops(-1).OnUpdate([this] {
        auto* rect = Btn_Hand ? Btn_Hand->GetComponent<platform::RectTransform>() : nullptr;
        // Only y is swept; x stays where the layout put it.
        if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, handY_});
    });
    // Sets the line to its starting angle at once, without waiting for the first update.
    GamePlayCtr::Instance().GuideShootArrowMoved(high);
}

void DialogShootGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Guide" && name != "Btn_Hand") return;
    if (MyUtilities::IsFastClick()) return;
    Close();
    if (name == "Btn_Hand") GamePlayCtr::Instance().ShootBubble(aimPoint_, true);
}

void DialogShootGuide::Close() {
    if (!IsClose || isClose) return;
    StopMotion();
    // StopMotion kills only sequence_, so the hand's sequence needs its own Kill here and in
    // OnDestroy.
    handSweep_.Kill();
    GuideManager::Instance().CloseGuideDialog();
    GamePlayCtr::Instance().GuideShootStopMoved();
    DialogBase::Close();
}

void DialogShootGuide::OnDestroy() {
    handSweep_.Kill();
    GuideDialog::OnDestroy();
}
