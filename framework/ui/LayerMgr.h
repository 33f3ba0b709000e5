#pragma once

#include <cstdint>
#include <map>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

// The UI's sorting layers; each value is its layer's base sorting order.
enum class LayerType : int32_t { Panel = 50, Dialog = 200, Tips = 800, Notice = 1000 };

// Owns the four layer objects under the root canvas "Canvas" and gives every view placed on a layer
// its canvas sorting orders. Dialogs stack: each one placed on the Dialog layer sorts above the
// running top `lastSortingOrder`, which then rises by 20 (DialogMgr lowers it again as they close).
class LayerMgr : public platform::Component {
  public:
    int lastSortingOrder = 0;

    // The manager on the object "_LayerMgr", made with it on first use.
    static LayerMgr& GetInstance();

    // Moves `current` under the layer of `type` (making the layers first when they are missing) and
    // sorts every canvas on it and below it.
    void SetLayer(platform::SceneObject& current, LayerType type);
    // The layer object of `type`, or null before the first placement.
    platform::SceneObject* Layer(LayerType type) const;

  private:
    void LayerInit();
    void Sort(platform::Canvas& canvas, const platform::Canvas& own, LayerType type);

    static inline platform::Ref<LayerMgr> mInstance;
    std::map<LayerType, platform::Ref<platform::SceneObject>> mLayerDic;
    platform::Ref<platform::SceneObject> mParent;
};
