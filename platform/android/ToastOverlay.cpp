/*
 * Draws the current device's visible toast as a small UI tree on its own overlay canvas. At each
 * frame end RunStage asks the toast queue what is visible, removes the tree when there is nothing,
 * and builds it when a part is missing. It lays the text out again only when the text changed, but
 * sets the opacity on every frame with a toast.
 */
#include "platform/android/ToastOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/loop/EngineService.h"
#include "platform/render/Sprite.h"
#include "platform/render/Utf.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/ArabicShaping.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

constexpr int kToastOrder = 1000;  // over the stand-ins' ad pages
constexpr int kFontSize = 30;
// Totals for both sides together: the widest text is 620 - 56 = 564.
constexpr Vec2 kPadding{56, 32};

// Covers the Arabic block, its supplement and both presentation form blocks, so letters that are
// already shaped count too.
bool IsArabic(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool HasArabic(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), IsArabic);
}

// The system lays right-to-left text out itself: `shaped` (in logical order) wrapped as `label` wraps
// it, each line in visual order.
std::string VisualLines(const Text& label, const std::u16string& shaped) {
    // The starts are offsets into `shaped`, wrapped at the label's present width, so the box must
    // have its final width before this runs. The huge height keeps lines from being cut off.
    std::vector<int> starts =
        label.Generate(Utf16ToUtf8(shaped), {label.rectTransform()->size().x, 1e6f}).LineStarts();
    starts.push_back(static_cast<int>(shaped.size()));
    std::string visual;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        std::u16string_view line(shaped.data() + starts[i], static_cast<size_t>(starts[i + 1] - starts[i]));
        while (!line.empty() && (line.back() == u' ' || line.back() == u'\n')) line.remove_suffix(1);
        // Reversed by code point, since reversing UTF-16 units would break surrogate pairs.
        // Trailing blanks are already off, or they would lead the line.
        std::u32string points = Utf16ToCodePoints(line);
        std::reverse(points.begin(), points.end());
        if (!visual.empty()) visual += '\n';
        for (char32_t point : points) AppendUtf8(visual, point);
    }
    return visual;
}

}  // namespace

ToastOverlay& ToastOverlay::For(Engine& engine) {
    return ServiceOf<ToastOverlay>(engine);
}

float ToastOverlay::alpha() const {
    return group_ ? group_->alpha() : 0.f;
}

void ToastOverlay::Build() {
    // Forgetting the old text makes RunStage fill the new label even when the same toast is still
    // showing.
    shownText_.clear();
    SceneObject* root = UiBuild::CreateOverlayCanvas("Toast", kToastOrder, false);
    group_ = root->AddComponent<CanvasGroup>();
    group_->SetBlocksRaycasts(false);
    SceneObject* box = UiBuild::CreateRect("Box", *root, {0.5f, 0}, {0.5f, 0}, {kMaxWidth, 80}, {0, kBottom});
    // With the pivot on its bottom edge the box grows upward as the text takes more lines.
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
    text_->rectTransform()->SetSizeDelta({-kPadding.x, -kPadding.y});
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
        // The remains of an incomplete tree go first, so that two overlays never stand together.
        if (root_) Destroy(root_.Get());
        Build();
    }
    if (shownText_ != toast->text) {
        shownText_ = toast->text;
        const std::u16string logical = Utf8ToUtf16(toast->text);
        const bool rtl = HasArabic(logical);
        const std::u16string shaped = rtl ? ShapeArabic(logical) : logical;
        text_->SetText(Utf16ToUtf8(shaped));
        // The box hugs the text, wrapping it at the widest box.
        const float width = std::min(text_->preferredWidth(), ToastOverlay::kMaxWidth - kPadding.x);
        auto* rect = box_->GetComponent<RectTransform>();
        rect->SetSizeDelta({width + kPadding.x, 0});
        // The width was set just before, so the height is measured for text wrapped at that width.
        rect->SetSizeDelta({width + kPadding.x, text_->preferredHeight() + kPadding.y});
        // Comes last because it wraps at the label's width, which the box size settles.
        if (rtl) text_->SetText(VisualLines(*text_, shaped));
    }
    const double now = engine_.time().unscaledTime();
    // For a toast from 10 to 12, at 10.1 `in` is 0.5 and `out` about 6.3, so the opacity is 0.5;
    // at 11.85 `out` is 0.5 and wins. Between the fades both exceed 1 and the clamp gives 1.
    const double in = (now - toast->shownAt) / kFadeInSeconds;
    const double out = (toast->hiddenAt - now) / kFadeOutSeconds;
    group_->SetAlpha(static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0)));
}

}  // namespace platform
