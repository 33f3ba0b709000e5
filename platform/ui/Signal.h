#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners called in the order they were added. Listeners are run-time wiring: a copy
// of a signal (a cloned component's) starts empty. A listener may add or remove listeners while
// the signal runs; one removed during a run is not called by it.
template <class... Args>
class Signal {
  public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // The id removes the listener again.
    int AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            const bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                             [&](const Entry& e) { return e.id == entry.id; });
            if (present) entry.fn(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
