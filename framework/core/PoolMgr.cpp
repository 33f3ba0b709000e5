/*
 * Hands out scene objects by pool name and takes them back for reuse. A request tries the named
 * queue first, and TakeOrCopy instantiates the prefab only when that yields nothing; a returned
 * object is switched off, parked under the holder, reset and queued. A queue comes into being on
 * the first return under its name. The one-argument FreeObj files an object under its current
 * name, so the name given on the way out decides which pool it goes back to.
 */
#include "framework/core/PoolMgr.h"

#include <utility>

#include "framework/core/IDisposable.h"
#include "platform/scene/Instantiate.h"

namespace {

// Built on first use, so a source can be installed whatever the order of static initialisation.
PoolMgr::EffectSource& StoredEffectSource() {
    static PoolMgr::EffectSource source;
    return source;
}

}  // namespace

platform::SceneObject* PoolMgr::GetObj(std::string_view objName) {
    const auto pool = objPool.find(objName);
    if (pool == objPool.end()) return nullptr;
    platform::SceneObject* obj = pool->second.Alloc().object.Get();
    if (!obj) return nullptr;
    obj->SetActive(true);
    obj->SetName(std::string(objName));
    return obj;
}

platform::SceneObject* PoolMgr::GetObj(std::string_view objName, const platform::SceneObject& prefab,
                                       platform::SceneObject* parent) {
    return TakeOrCopy(objName, prefab, parent, objName);
}

platform::SceneObject* PoolMgr::GetObj(std::string_view objName, const platform::SceneObject& prefab,
                                       platform::SceneObject* parent, platform::Vec3 pos, int scale) {
    platform::SceneObject* obj = TakeOrCopy(objName, prefab, parent, prefab.name());
    // Placed after parenting, because both paths leave a pose of their own: the old world pose or
    // the template's local one.
    obj->transform().SetPosition(pos);
    obj->transform().SetLocalScale(static_cast<float>(scale));
    return obj;
}

platform::SceneObject* PoolMgr::TakeOrCopy(std::string_view objName, const platform::SceneObject& prefab,
                                           platform::SceneObject* parent, std::string_view copyName) {
    if (platform::SceneObject* pooled = GetObj(objName)) {
        pooled->SetParent(parent, true);
        return pooled;
    }
    platform::SceneObject* copy = platform::Instantiate(prefab, parent);
    copy->SetName(std::string(copyName));
    return copy;
}

void PoolMgr::FreeObj(platform::SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    FreeObj(obj->name(), obj);
}

void PoolMgr::FreeObj(std::string_view objName, platform::SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    // By the time Dispose runs, the object is already inactive and under the holder.
    obj->SetActive(false);
    obj->SetParent(&Holder(), true);
    if (auto* disposable = obj->GetComponent<IDisposable>()) disposable->Dispose();
    auto pool = objPool.find(objName);
    if (pool == objPool.end()) pool = objPool.emplace(std::string(objName), kPoolCapacity).first;
    // Nothing else holds a refused object, so parking it would only let it pile up.
    if (pool->second.Free({obj}) == MemoryPool<Pooled>::FreeResult::Full) platform::Destroy(obj);
}

void PoolMgr::SetEffectSource(EffectSource source) {
    StoredEffectSource() = std::move(source);
}

void PoolMgr::Preloading() {
    const EffectSource& source = StoredEffectSource();
    if (!source) return;
    for (const std::string_view effect : {"FireKill", "RainbowKill", "Drop"}) {
        const auto prefab = source(effect);
        if (!prefab) continue;
        for (int i = 0; i < kPreloadCount; ++i) {
            // Each copy goes through FreeObj like a returned object, so it ends up inactive, reset
            // and parked. Starting from empty pools, 30 copies fit well within the capacity of
            // 100.
            platform::SceneObject* copy = platform::Instantiate(*prefab);
            copy->SetName(prefab->name());
            FreeObj(prefab->name(), copy);
        }
    }
}

platform::SceneObject& PoolMgr::Holder() {
    if (!objParent) objParent = platform::SceneObject::Create("ObjPool");
    return *objParent;
}
