#include "platform/android/ToastOverlay.h"

#include <algorithm>

#include "platform/android/AndroidDevice.h"
#include "platform/loop/EngineService.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

constexpr int kToastOrder = 1000;  // over the stand-ins' ad pages
constexpr int kFontSize = 30;
constexpr Vec2 kPadding{56, 32};

}  // namespace

ToastOverlay& ToastOverlay::For(Engine& engine) {
    return ServiceOf<ToastOverlay>(engine);
}

float ToastOverlay::alpha() const {
    return group_ ? group_->alpha() : 0.f;
}

void ToastOverlay::Build() {
    SceneObject* root = UiBuild::CreateOverlayCanvas("Toast", kToastOrder, false);
    group_ = root->AddComponent<CanvasGroup>();
    group_->SetBlocksRaycasts(false);
    SceneObject* box = UiBuild::CreateRect("Box", *root, {0.5f, 0}, {0.5f, 0}, {kMaxWidth, 80}, {0, kBottom});
    box->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    SpriteDescription shape;
    shape.shape = SpriteShape::RoundedRect;
    shape.fill = {0.12f, 0.12f, 0.12f, 0.88f};
    shape.cornerRadius = 28;
    auto* image = box->AddComponent<Image>();
    image->SetSprite(MakeSprite("toast_box", shape));
    image->SetRaycastTarget(false);
    text_ = UiBuild::AddLabel(*box, "", kFontSize, Color::White());
    text_->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    root_ = root;
    box_ = box;
}

void ToastOverlay::RunStage() {
    const Toast* toast = AndroidDevice::Current().toasts().Visible();
    if (!toast) {
        if (root_) Destroy(root_.Get());
        root_.Reset();
        return;
    }
    if (!root_ || !box_ || !text_ || !group_) {
        if (root_) Destroy(root_.Get());
        Build();
    }
    if (text_->text() != toast->text) {
        text_->SetText(toast->text);
        // The box hugs the text, wrapping it at the widest box.
        const float width = std::min(text_->preferredWidth(), kMaxWidth - kPadding.x);
        auto* rect = box_->GetComponent<RectTransform>();
        rect->SetSizeDelta({width + kPadding.x, 0});
        rect->SetSizeDelta({width + kPadding.x, text_->preferredHeight() + kPadding.y});
    }
    const double now = engine_.time().unscaledTime();
    const double in = (now - toast->shownAt) / kFadeInSeconds;
    const double out = (toast->hiddenAt - now) / kFadeOutSeconds;
    group_->SetAlpha(static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0)));
}

}  // namespace platform
