/*
 * Keeps copies of one template object and lends them out by switching them on. A copy is free when
 * it is inactive, so recycling just switches it off and the pool entry stays. Entries pair a
 * stored name with a reference that turns empty once its object is destroyed.
 */
#include "framework/core/PoolManager.h"

#include <algorithm>

#include "platform/scene/Instantiate.h"

using platform::SceneObject;

void PoolManager::init(SceneObject* parent, SceneObject* object, bool supplement) {
    _root = parent;
    _object = object;
    _supplement = supplement;
    // Switched off before copying, because an active copy would not count as free.
    if (object && object->activeSelf()) object->SetActive(false);
    for (int i = 0; i < count; ++i) createObject(i);
}

SceneObject* PoolManager::createObject(int i) {
    if (!_object) return nullptr;
    SceneObject* copy = platform::Instantiate(*_object, _root.Get());
    // A template named "Pop" gives "Pop@Pool0", "Pop@Pool1" and so on.
    copy->SetName(_object->name() + "@Pool" + std::to_string(i));
    _pool.emplace_back(copy->name(), copy);
    return copy;
}

SceneObject* PoolManager::TakeObject(std::string_view newName) {
    // Must come first, since the search below dereferences each entry.
    std::erase_if(_pool, [](const auto& entry) { return !entry.second; });
    auto free = std::find_if(_pool.begin(), _pool.end(),
                             [](const auto& entry) { return !entry.second->activeSelf(); });
    SceneObject* object = nullptr;
    if (free != _pool.end()) {
        object = free->second.Get();
        if (!newName.empty()) {
            // Lookups use the stored name, so a rename needs a new entry. It goes to the back, and
            // the erase invalidates the iterator, which is why the object was fetched earlier.
            _pool.erase(free);
            object->SetName(std::string(newName));
            _pool.emplace_back(object->name(), object);
        }
    } else if (_supplement) {
        object = createObject(static_cast<int>(_pool.size()));
    } else {
        // Busy pools hand out their first copy unchanged: the newest request cuts the oldest sound.
        return _pool.empty() ? nullptr : _pool.front().second.Get();
    }
    if (object) object->SetActive(true);
    return object;
}

void PoolManager::recyTargetObject(SceneObject* object, SceneObject* parent) {
    if (!object) return;
    object->SetActive(false);
    // Without a parent the object stays where it is in the scene.
    if (parent) object->SetParent(parent, false);
}

void PoolManager::recyTargetObject(std::string_view name, SceneObject* parent) {
    recyTargetObject(Find(name), parent);
}

void PoolManager::recyAllObject(SceneObject* parent) {
    for (const auto& [name, object] : _pool) recyTargetObject(object.Get(), parent);
}

bool PoolManager::checkObjectActivity(std::string_view name) const {
    const SceneObject* object = Find(name);
    return object && object->activeSelf();
}

void PoolManager::deleteObject(const std::vector<std::string>& names) {
    std::erase_if(_pool, [&names](const auto& entry) {
        // Every entry with a listed name goes, even if its object is already gone.
        if (std::find(names.begin(), names.end(), entry.first) == names.end()) return false;
        if (entry.second) platform::Destroy(entry.second.Get());
        return true;
    });
}

SceneObject* PoolManager::Find(std::string_view name) const {
    // Emptied entries are passed over, so a living object with the same name is still found.
    const auto entry = std::find_if(_pool.begin(), _pool.end(),
                                    [name](const auto& e) { return e.first == name && e.second; });
    return entry == _pool.end() ? nullptr : entry->second.Get();
}
