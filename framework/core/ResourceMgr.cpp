/*
 * Turns resource paths into templates and templates into scene instances. LoadAsset looks in the
 * path cache before the built-in resources, and the Load templates in the header pass its result
 * to Spawn.
 */
#include "framework/core/ResourceMgr.h"

#include <any>

#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "platform/data/Resources.h"
#include "platform/scene/Instantiate.h"

using platform::SceneObject;

ResourceMgr::Asset ResourceMgr::LoadAsset(const std::string& path, bool cache) {
    // A cached template is returned whatever `cache` says. Failed loads are not remembered, so the
    // next call for that path tries again.
    if (const auto cached = hashtable.find(path); cached != hashtable.end()) return cached->second;
    Asset asset = platform::Resources().LoadTemplate(path);
    if (!asset) {
        DebugUtils::LogWarn({std::string("Resources中找不到资源："), path});
        return nullptr;
    }
    if (cache) {
        hashtable.emplace(path, asset);
        DebugUtils::Log("Asset对象被缓存,Resource'path=", path, "white");
    }
    return asset;
}

SceneObject* ResourceMgr::Spawn(const SceneObject& asset, platform::Transform* parent) {
    SceneObject* instance = platform::Instantiate(asset, parent ? &parent->gameObject() : nullptr);
    return ComponentEx::nameReplace(instance);
}

SceneObject* ResourceMgr::Spawn(const SceneObject& asset, platform::Vec3 position) {
    SceneObject* instance = platform::Instantiate(asset, position);
    // Overrides any rotation carried over from the template.
    instance->transform().SetEulerAngles({});
    return ComponentEx::nameReplace(instance);
}
