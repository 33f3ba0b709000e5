#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// A pool of copies of one template object, kept by name in the order they were made: the sound
// players. A copy is free while its object is inactive.
class PoolManager : public platform::Component {
  public:
    // How many copies init makes.
    int count = 10;

    // Keeps the parent and template, deactivates the template and makes `count` copies of it.
    void init(platform::SceneObject* parent, platform::SceneObject* object, bool supplement);
    // A copy of the template under the parent, named template name + "@Pool" + i.
    platform::SceneObject* createObject(int i);
    // The first free copy, activated (and renamed to `newName` when one is given). When none is free:
    // with the supplement flag a further copy, otherwise the first copy as it is, busy or not; none
    // when the pool is empty.
    template <class T>
    T* getObject(std::string_view newName = {}) {
        platform::SceneObject* object = TakeObject(newName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Gives a copy back: it is deactivated, and moved under `parent` when one is given.
    void recyTargetObject(platform::SceneObject* object, platform::SceneObject* parent);
    // The same for the copy of that name; nothing when the pool has none.
    void recyTargetObject(std::string_view name, platform::SceneObject* parent);
    // Gives every copy back.
    void recyAllObject(platform::SceneObject* parent);
    // The copy of that name is out of the pool (active); false when the pool has none.
    bool checkObjectActivity(std::string_view name) const;
    // Destroys the copies of these names and forgets them.
    void deleteObject(const std::vector<std::string>& names);

  private:
    platform::SceneObject* TakeObject(std::string_view newName);
    platform::SceneObject* Find(std::string_view name) const;

    platform::Ref<platform::SceneObject> _object;
    platform::Ref<platform::SceneObject> _root;
    bool _supplement = false;
    std::vector<std::pair<std::string, platform::Ref<platform::SceneObject>>> _pool;
};
