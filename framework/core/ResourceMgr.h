#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/SingletonMono.h"
#include "platform/core/Vec.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Loads templates of the built-in resources and keeps the ones asked to be cached for the run.
class ResourceMgr : public SingletonMono<ResourceMgr> {
  public:
    using Asset = std::shared_ptr<const platform::SceneObject>;

    // The template at `path` (from the cache when it holds it), or null after the warning
    // "Resources中找不到资源：", path. With `cache` a newly loaded template is kept under `path`.
    Asset LoadAsset(const std::string& path, bool cache);

    // An instance of the template at `path` under `parent` (null: the scene root), named without
    // "(Clone)"; T is platform::SceneObject or a component type on the template's root.
    template <class T>
    T* Load(const std::string& path, bool cache, platform::Transform* parent) {
        const Asset asset = LoadAsset(path, cache);
        return asset ? GetT<T>(*asset, parent) : nullptr;
    }
    // The same, placed at a world position with no rotation.
    template <class T>
    T* Load(const std::string& path, bool cache, platform::Vec3 position) {
        const Asset asset = LoadAsset(path, cache);
        return asset ? GetT<T>(*asset, position) : nullptr;
    }

    // Instantiates `asset` under `parent` keeping its local placement, and drops "(Clone)" from the name.
    template <class T>
    static T* GetT(const platform::SceneObject& asset, platform::Transform* parent) {
        return Typed<T>(Spawn(asset, parent));
    }
    template <class T>
    static T* GetT(const platform::SceneObject& asset, platform::Vec3 position) {
        return Typed<T>(Spawn(asset, position));
    }

    bool IsCached(const std::string& path) const { return hashtable.contains(path); }

  private:
    static platform::SceneObject* Spawn(const platform::SceneObject& asset, platform::Transform* parent);
    static platform::SceneObject* Spawn(const platform::SceneObject& asset, platform::Vec3 position);
    template <class T>
    static T* Typed(platform::SceneObject* instance) {
        if constexpr (std::is_same_v<T, platform::SceneObject>) {
            return instance;
        } else {
            return instance->GetComponent<T>();
        }
    }

    std::map<std::string, Asset, std::less<>> hashtable;
};
