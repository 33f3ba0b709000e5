/*
 * Creates the UI layers on demand and gives the canvases of each placed view their sorting orders.
 * SetLayer is the entry: it makes sure the layers exist, moves the view under one and passes each
 * of its canvases to Sort. For dialogs, lastSortingOrder carries the running top from one
 * placement to the next.
 */
#include "framework/ui/LayerMgr.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "framework/core/DebugUtils.h"
#include "platform/loop/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

using platform::Canvas;
using platform::SceneObject;

namespace {

// SetLayer and LayerInit both work from this table; a layer type left out of it would never get an
// object, and SetLayer would have no parent for its views.
constexpr std::array<std::pair<LayerType, const char*>, 4> kLayers{{
    {LayerType::Panel, "Panel"},
    {LayerType::Dialog, "Dialog"},
    {LayerType::Tips, "Tips"},
    {LayerType::Notice, "Notice"},
}};
constexpr int kDialogStep = 20;
constexpr const char* kMaskName = "DialogMask";

// Layers and the views on them cover the whole root canvas, so a template anchored to its edges
// fills the screen.
void Stretch(SceneObject& object) {
    auto* rect = object.GetOrAddComponent<platform::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

void ResetLocalPose(SceneObject& object) {
    object.transform().SetLocalPosition({});
    object.transform().SetLocalEulerAngles({});
    object.transform().SetLocalScale(1);
}

}  // namespace

LayerMgr& LayerMgr::GetInstance() {
    if (!mInstance) mInstance = SceneObject::Create("_LayerMgr")->AddComponent<LayerMgr>();
    return *mInstance;
}

SceneObject* LayerMgr::Layer(LayerType type) const {
    const auto it = mLayerDic.find(type);
    return it == mLayerDic.end() ? nullptr : it->second.Get();
}

void LayerMgr::LayerInit() {
    mParent = platform::Engine::Current().scene().Find("Canvas");
    if (!mParent) DebugUtils::LogError({std::string("Tip"), std::string("场景中不存在Canvas ,请创建！")});
    for (const auto& [type, name] : kLayers) {
        // Layers that still exist are kept, so a repeated call adds only the missing ones.
        if (Layer(type)) continue;
        SceneObject* layer = SceneObject::Create(name, mParent.Get());
        layer->AddComponent<platform::GraphicRaycaster>();
        auto* canvas = layer->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(static_cast<int>(type));
        Stretch(*layer);
        ResetLocalPose(*layer);
        mLayerDic[type] = layer;
    }
}

void LayerMgr::SetLayer(SceneObject& current, LayerType type) {
    const bool complete =
        std::ranges::all_of(kLayers, [this](const auto& entry) { return Layer(entry.first); });
    if (!complete) LayerInit();
    current.SetParent(Layer(type));
    auto* own = current.GetOrAddComponent<Canvas>();
    current.GetOrAddComponent<platform::GraphicRaycaster>();
    Stretch(current);
    own->SetOverrideSorting(true);
    // Sort adds to the order a canvas already has, so the dialog's own canvas starts from 0 each
    // time; otherwise showing it again would pile on its previous order.
    if (type == LayerType::Dialog) own->SetSortingOrder(0);
    if (type == LayerType::Notice) own->SetSortingLayerName("UI");
    for (Canvas* canvas : current.GetComponentsInChildren<Canvas>(true)) Sort(*canvas, *own, type);
    // Leaves a gap for the next dialog. From 0, a dialog with only its own canvas gets 400 and
    // leaves 200 + 20 = 220; the next one gets 200 + 220 = 420 and leaves 240.
    if (type == LayerType::Dialog) lastSortingOrder += kDialogStep;
}

void LayerMgr::Sort(Canvas& canvas, const Canvas& own, LayerType type) {
    canvas.SetSortingOrder(canvas.sortingOrder() + static_cast<int>(type));
    const bool isMask = canvas.gameObject().name() == kMaskName;
    if (type == LayerType::Dialog) {
        // Raised before it is added below, so the first dialog already counts its own 200: 200 +
        // 200 = 400.
        lastSortingOrder = std::max(lastSortingOrder, canvas.sortingOrder());
        // The mask goes directly beneath its dialog, 399 under 400. That needs the dialog's own
        // canvas to have been sorted before the mask.
        canvas.SetSortingOrder(isMask ? own.sortingOrder() - 1 : canvas.sortingOrder() + lastSortingOrder);
        DebugUtils::Log("lastSortingOrder",
                        canvas.gameObject().name() + "----" + std::to_string(canvas.sortingOrder()), "white");
    } else if (type == LayerType::Notice && isMask) {
        canvas.SetSortingOrder(own.sortingOrder() - 1);
    }
    // A renderer on the same object has its own order, which has to follow the canvas.
    if (auto* renderer = canvas.GetComponent<platform::Renderer>())
        renderer->SetSortingOrder(canvas.sortingOrder());
}
