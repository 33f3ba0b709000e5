#pragma once

#include <algorithm>
#include <deque>

// A bounded first-in first-out pool that never holds one item twice.
template <class T>
class MemoryPool {
  public:
    enum class FreeResult { Queued, AlreadyQueued, Full };

    explicit MemoryPool(int maxSize) : mMaxSize(maxSize) {}

    int Count() const { return static_cast<int>(mobjs.size()); }

    // The oldest item, or an empty T when the pool is empty.
    T Alloc() {
        if (mobjs.empty()) return T{};
        T item = std::move(mobjs.front());
        mobjs.pop_front();
        return item;
    }

    FreeResult Free(T t) {
        if (std::find(mobjs.begin(), mobjs.end(), t) != mobjs.end()) return FreeResult::AlreadyQueued;
        if (Count() >= mMaxSize) return FreeResult::Full;
        mobjs.push_back(std::move(t));
        return FreeResult::Queued;
    }

    void Dispose() { mobjs.clear(); }

  private:
    std::deque<T> mobjs;
    int mMaxSize = 10;
};
