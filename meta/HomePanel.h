#pragma once

#include <any>
#include <vector>

#include "board/GlobalData.h"
#include "framework/ui/ViewBase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

// What the two home panels (the live one and the retired paged one) share.
namespace HomePanel {

// The view's template centred at the scene canvas's size.
inline void FitToCanvas(ViewBase& view) {
    auto* rect = view.skin() ? view.skin()->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(view.CanvasSizeDelta());
}

// The first argument, when there is one, says whether start-up ended on the home.
inline void StoreIsStartGame(const std::vector<std::any>& args) {
    if (args.empty()) return;
    if (const bool* isStart = std::any_cast<bool>(&args[0])) GlobalData::isStartGame = *isStart;
}

}  // namespace HomePanel
