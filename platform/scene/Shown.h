#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

namespace platform {

// Counts the changes that may alter what the scene shows: its structure, a pose, a rectangle, a
// drawn component's field. A frame that finds the count as the last drawn frame left it would draw
// the same picture, so it draws nothing.
class ShownChanges {
  public:
    static uint64_t count() { return count_; }
    static void Note() { ++count_; }

  private:
    static inline uint64_t count_ = 1;
};

// Assigns a field that is part of what the scene shows, noting a change only when the value differs,
// so a script that sets the same value every frame lets the picture rest.
template <class T, class U>
void AssignShown(T& field, U&& value) {
    if constexpr (std::equality_comparable<T>) {
        T next(std::forward<U>(value));
        if (field == next) return;
        field = std::move(next);
    } else {
        field = std::forward<U>(value);
    }
    ShownChanges::Note();
}

}  // namespace platform
