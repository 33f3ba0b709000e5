#pragma once

#include <type_traits>
#include <vector>

#include "platform/core/Random.h"
#include "platform/loop/Engine.h"

class ListEx {
  public:
    // The items in a uniformly random order, the first `count` of them; a negative count (the game
    // passes -1) or one beyond the size means all. Draws from the engine's seeded source unless
    // given another one.
    template <class T>
    static std::vector<T> Random(std::vector<T> items, int count,
                                 platform::Random& random = platform::Engine::Current().random()) {
        random.Shuffle(items);
        if (count >= 0 && static_cast<size_t>(count) < items.size())
            items.erase(items.begin() + count, items.end());
        return items;
    }

    // True when the list holds this very object; the objects' own equality is not asked.
    template <class T>
    static bool CustomContains(const std::vector<T*>& list, std::type_identity_t<const T*> t) {
        for (const T* item : list) {
            if (item == t) return true;
        }
        return false;
    }
};
