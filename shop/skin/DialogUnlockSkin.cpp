/*
 * Celebrates an unlocked skin with its name and a copy of its preview. OnInit only remembers where
 * the preview comes from; OnShowed makes the copy under Light, resets its placement, stops it from
 * taking touches and raises its sorting orders to suit the dialog.
 */
#include "shop/skin/DialogUnlockSkin.h"

#include "framework/core/AnyArgs.h"
#include "framework/text/LocalizationText.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

DialogUnlockSkin::DialogUnlockSkin() {
    dynamicLoad.Field(Text_SkinName, "Text_SkinName");
    dynamicLoad.Field(Light, "Light");
}

void DialogUnlockSkin::OnInit(std::vector<std::any> args) {
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    const auto& given = dialogArgs();
    if (given.empty()) return;
    // The name comes translated: an Arabic one is laid out right to left like the dialog's own texts.
    if (Text_SkinName) LocalizationText::ShowLocalized(*Text_SkinName, ArgOr<std::string>(given, 0));
    // The same argument is read as two types: a live scene object fills the first member, a shared
    // template the second. OnShowed prefers the live one.
    previewObject_ = ArgOr<platform::SceneObject*>(given, 1, nullptr);
    previewTemplate_ = ArgOr<std::shared_ptr<const platform::SceneObject>>(given, 1);
}

void DialogUnlockSkin::OnShowed() {
    DialogBase::OnShowed();
    const platform::SceneObject* source = previewObject_ ? previewObject_.Get() : previewTemplate_.get();
    // The mEffectObj test keeps a repeated OnShowed from adding a second copy.
    if (!source || !Light || mEffectObj) return;
    platform::SceneObject* copy = platform::Instantiate(*source, Light.Get());
    mEffectObj = copy;
    if (platform::SceneObject* border = copy->FindInDescendants("border"))
        if (auto* image = border->GetComponent<platform::Image>()) image->SetColor({1, 1, 1, 1});
    // The copy brings along the source's own offset and scale, so both are reset to sit at Light's
    // origin.
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalScale({1, 1, 1});
    for (platform::Image* image : copy->GetComponentsInChildren<platform::Image>(true))
        image->SetRaycastTarget(false);
    // The preview sorts by its own orders: lift them with the dialog, below its top.
    const platform::Canvas* canvas = GetComponent<platform::Canvas>();
    // The lift is added to each order, not put in its place, so the preview's parts keep their
    // order among themselves. With a canvas order of 300 the lift is 250, and a part at 5 moves to
    // 255.
    const int lift = (canvas ? canvas->sortingOrder() : 0) - 50;
    for (platform::Renderer* renderer : copy->GetComponentsInChildren<platform::Renderer>(true))
        renderer->SetSortingOrder(renderer->sortingOrder() + lift);
    for (platform::Canvas* inner : copy->GetComponentsInChildren<platform::Canvas>(true))
        inner->SetSortingOrder(inner->sortingOrder() + lift);
}

void DialogUnlockSkin::OnClick(platform::Transform& target) {
    if (target.gameObject().name() == "Btn_Close") Close();
}
