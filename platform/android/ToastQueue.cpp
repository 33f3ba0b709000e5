/*
 * Gives each toast a time slot after the one before it and tells the listeners at once, even if
 * the toast has to wait. Nothing runs on a timer: Visible compares the stored times with the clock
 * whenever it is asked.
 */
#include "platform/android/ToastQueue.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

void ToastQueue::Show(std::string text) {
    const double now = clock_();
    // With a toast on screen from 10 to 12, one asked for at 11 gets 12 to 14; one asked for at 15
    // starts at once.
    const double start = shown_.empty() ? now : std::max(now, shown_.back().hiddenAt);
    Log::Info("toast: " + text);
    shown_.push_back({std::move(text), start, start + kShowSeconds});
    const Toast toast = shown_.back();  // a listener may show another toast
    std::erase_if(listeners_, [](const Entry& e) { return e.OwnerGone(); });
    // Looping over a copy lets a listener add or remove entries; such changes count from the next
    // toast on.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& listener : listeners) {
        // Checked again because an earlier listener may have destroyed this owner.
        if (!listener.OwnerGone()) listener.fn(toast);
    }
}

const Toast* ToastQueue::Visible() const {
    const double now = clock_();
    // Slots never overlap and their ends only rise, so the search runs from the newest back, past
    // toasts still waiting. The returned pointer goes into shown_, and a later Show may invalidate
    // it.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->shownAt <= now && now < it->hiddenAt) return &*it;
        if (it->hiddenAt <= now) break;  // everything earlier is gone too
    }
    return nullptr;
}

int ToastQueue::AddListener(const Living& owner, Listener listener) {
    return Add(owner.Life(), std::move(listener));
}

int ToastQueue::AddListener(Unbound, Listener listener) {
    return Add(nullptr, std::move(listener));
}

int ToastQueue::Add(std::shared_ptr<LifeFlag> owner, Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(owner), std::move(listener)});
    return id;
}

void ToastQueue::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace platform
