#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

// A list of listeners called in the order they were added. Listeners are run-time wiring: a copy
// of a signal (a cloned component's) starts empty. A listener may add or remove listeners while
// the signal runs; one removed during a run is not called by it. A listener is bound to its owner:
// once the owner is destroyed it is dropped, never called.
template <class... Args>
class Signal {
  public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // The id removes the listener again.
    int AddListener(const Living& owner, std::function<void(Args...)> listener) {
        return Add(owner.Life(), std::move(listener));
    }
    // A listener that reaches into nothing that can go before the signal.
    int AddListener(Unbound, std::function<void(Args...)> listener) {
        return Add(nullptr, std::move(listener));
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.OwnerGone(); });
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            const bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                             [&](const Entry& e) { return e.id == entry.id; });
            if (present && !entry.OwnerGone()) entry.fn(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<LifeFlag> owner;  // null: unbound
        std::function<void(Args...)> fn;
        bool OwnerGone() const { return owner && !owner->alive; }
    };
    int Add(std::shared_ptr<LifeFlag> owner, std::function<void(Args...)> listener) {
        listeners_.push_back({nextId_, std::move(owner), std::move(listener)});
        return nextId_++;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
