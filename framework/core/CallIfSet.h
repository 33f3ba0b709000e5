#pragma once

#include <utility>

// Calls f with args when it is set: an empty call-out means nothing is asked.
template <class F, class... A>
void CallIfSet(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
