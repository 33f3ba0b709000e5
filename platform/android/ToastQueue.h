#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

// One short system message and when it is on screen (seconds of the queue's clock).
struct Toast {
    std::string text;
    double shownAt = 0;
    double hiddenAt = 0;
};

// The desktop stand-in for the system toast: short messages shown one after another for about
// two seconds each. It records every toast; the UI draws Visible() and may listen for new ones.
class ToastQueue {
  public:
    static constexpr double kShowSeconds = 2.0;  // the system's short toast
    using Clock = std::function<double()>;
    using Listener = std::function<void(const Toast&)>;

    explicit ToastQueue(Clock clock) : clock_(std::move(clock)) {}

    // Queues `text` behind the toast on screen, as the system does, and tells the listeners.
    void Show(std::string text);
    // The toast on screen now, or null.
    const Toast* Visible() const;
    // Every toast asked for, in order.
    const std::vector<Toast>& shown() const { return shown_; }

    // A listener bound to `owner` is dropped, never called, once the owner is destroyed.
    int AddListener(const Living& owner, Listener listener);
    int AddListener(Unbound, Listener listener);
    void RemoveListener(int id);

  private:
    struct Entry {
        int id;
        std::shared_ptr<LifeFlag> owner;  // null: unbound
        Listener fn;
        bool OwnerGone() const { return owner && !owner->alive; }
    };
    int Add(std::shared_ptr<LifeFlag> owner, Listener listener);
    Clock clock_;
    std::vector<Toast> shown_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
