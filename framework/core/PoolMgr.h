#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/MemoryPool.h"
#include "framework/core/Singleton.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Recycles the effect and bubble objects by pool name ("Bubble", or an effect template's name).
// Returned objects wait inactive under the scene object "ObjPool".
class PoolMgr : public Singleton<PoolMgr> {
  public:
    static constexpr int kPoolCapacity = 100;
    static constexpr int kPreloadCount = 30;

    // A pooled object made active and named objName; null when the pool is missing or empty, or
    // when its oldest entry was destroyed meanwhile (that entry is dropped).
    platform::SceneObject* GetObj(std::string_view objName);
    // A pooled object moved under parent (world pose kept), else a copy of prefab under parent
    // (local pose of the template); named objName.
    platform::SceneObject* GetObj(std::string_view objName, const platform::SceneObject& prefab,
                                  platform::SceneObject* parent);
    // The same, then placed at a world position with a uniform local scale. A new copy is named after
    // the template.
    platform::SceneObject* GetObj(std::string_view objName, const platform::SceneObject& prefab,
                                  platform::SceneObject* parent, platform::Vec3 pos, int scale);

    // Deactivates obj, parks it under "ObjPool", lets its disposable component reset and queues it
    // under its own name or objName. An object that a full pool refuses is destroyed; one already
    // queued stays queued once.
    void FreeObj(platform::SceneObject* obj);
    void FreeObj(std::string_view objName, platform::SceneObject* obj);

    // The template of a named effect, null when there is none. The board's effect list hands it over
    // at start-up; until then nothing is preloaded.
    using EffectSource = std::function<std::shared_ptr<const platform::SceneObject>(std::string_view name)>;
    static void SetEffectSource(EffectSource source);

    // Fills the pools of the three most frequent effects ("FireKill", "RainbowKill", "Drop") with
    // copies of their templates from the effect source; an effect without a template is skipped.
    void Preloading();

  private:
    // An entry whose object was destroyed equals nothing, so a new object that reuses the address
    // is not mistaken for it.
    struct Pooled {
        platform::Ref<platform::SceneObject> object;
        bool operator==(const Pooled& other) const { return object && object == other.object; }
    };

    // A pooled object moved under parent keeping its world pose, else a copy of prefab named copyName.
    platform::SceneObject* TakeOrCopy(std::string_view objName, const platform::SceneObject& prefab,
                                      platform::SceneObject* parent, std::string_view copyName);
    platform::SceneObject& Holder();

    std::map<std::string, MemoryPool<Pooled>, std::less<>> objPool;
    platform::Ref<platform::SceneObject> objParent;
};
