#include "platform/tween/Sequence.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

class SequenceCore final : public TweenCore {
  public:
    explicit SequenceCore(const Living& owner) : TweenCore(owner, 0) { ease = Ease::Linear; }

    void Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> action,
             const Living* boundTo = nullptr) {
        const double end = start + (tween ? tween->FullDuration() : 0);
        if (tween) {
            tween->MarkNested();
            AdoptLives(*tween);
            lastStart_ = start;
        }
        items_.push_back(
            {start, end, std::move(tween), std::move(action), boundTo ? boundTo->Life() : nullptr});
        duration = std::max(duration, end);
    }
    void Kill() override {
        TweenCore::Kill();
        for (const Item& item : items_) {
            if (item.tween) item.tween->Kill();
        }
    }
    void Extend(double seconds) { duration += std::max(seconds, 0.0); }
    double lastStart() const { return lastStart_; }

  protected:
    void Startup() override {
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
    }

    // Members whose span meets the stretch of timeline crossed are put where the timeline now stands:
    // in order going forward, in reverse going back, so the earliest member has the last word on a
    // value that several share.
    void Render(double position, double previous, bool callbacks) override {
        if (position >= previous) {
            for (const Item& item : items_) {
                if (item.tween) {
                    if (position >= item.start && previous < item.end) {
                        item.tween->Seek(std::min(position, item.end) - item.start, callbacks);
                    }
                } else if (callbacks && previous < item.start && item.start <= position &&
                           (!item.bound || item.bound->alive)) {
                    Fire(item.action);
                }
                if (!TargetsAlive()) return;
            }
            return;
        }
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->tween && position <= it->end && previous > it->start) {
                it->tween->Seek(std::max(position, it->start) - it->start, callbacks);
            }
        }
    }

  private:
    struct Item {
        double start;
        double end;
        std::shared_ptr<TweenCore> tween;  // or, when null, a callback
        std::function<void()> action;
        std::shared_ptr<LifeFlag> bound;  // a callback's other object, or null
    };
    std::vector<Item> items_;
    double lastStart_ = 0;
};

SequenceCore* Building(const std::shared_ptr<TweenCore>& core, const char* what) {
    if (!core) return nullptr;
    if (core->started() || core->over()) {
        Log::Error(std::string("Sequence::") + what + ": the sequence has already started");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core.get());
}

// A tween that may join a sequence: live, not started, not held by another sequence, not the sequence.
std::shared_ptr<TweenCore> Joinable(const std::shared_ptr<TweenCore>& member, const TweenCore* sequence,
                                    const char* what) {
    if (!member) return nullptr;
    const bool free = !member->started() && !member->over() && !member->nested() && member.get() != sequence;
    if (!free) {
        Log::Error(std::string("Sequence::") + what + ": a tween joins one sequence, before it starts");
        return nullptr;
    }
    if (member->loops < 0) Log::Warning(std::string("Sequence::") + what + ": an endless member runs once");
    return member;
}

}  // namespace

Sequence Sequence::Create(const Living& owner) {
    return Sequence(Start(std::make_shared<SequenceCore>(owner)).core_);
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceCore* core = Building(core_, "Append");
    if (auto member = core ? Joinable(tween.core_, core, "Append") : nullptr) {
        core->Add(core->duration, std::move(member), nullptr);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceCore* core = Building(core_, "Join");
    if (auto member = core ? Joinable(tween.core_, core, "Join") : nullptr) {
        core->Add(core->lastStart(), std::move(member), nullptr);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    SequenceCore* core = Building(core_, "Insert");
    if (auto member = core ? Joinable(tween.core_, core, "Insert") : nullptr) {
        core->Add(std::max(time, 0.0f), std::move(member), nullptr);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* core = Building(core_, "AppendInterval")) core->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (SequenceCore* core = Building(core_, "AppendCallback"))
        core->Add(core->duration, nullptr, std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
    if (SequenceCore* core = Building(core_, "InsertCallback")) {
        core->Add(std::max(time, 0.0f), nullptr, std::move(action));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(const Living& boundTo, std::function<void()> action) {
    if (SequenceCore* core = Building(core_, "AppendCallback"))
        core->Add(core->duration, nullptr, std::move(action), &boundTo);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, const Living& boundTo, std::function<void()> action) {
    if (SequenceCore* core = Building(core_, "InsertCallback")) {
        core->Add(std::max(time, 0.0f), nullptr, std::move(action), &boundTo);
    }
    return *this;
}

}  // namespace platform
