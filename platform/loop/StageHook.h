#pragma once

#include <memory>
#include <utility>

namespace platform {

// Points in the frame where the other platform modules plug in, in frame order.
enum class Stage { Input, Tweens, Physics, FrameEnd, Render };

struct StageHooks;

// A hook on one stage of an engine's frame; it removes itself when it goes (also after its engine).
class StageHook {
  public:
    StageHook() = default;
    StageHook(StageHook&& other) noexcept;
    StageHook& operator=(StageHook&& other) noexcept;
    ~StageHook() { Remove(); }
    void Remove();
    bool IsActive() const { return !hooks_.expired(); }

  private:
    friend class Engine;
    StageHook(std::weak_ptr<StageHooks> hooks, int id) : hooks_(std::move(hooks)), id_(id) {}
    std::weak_ptr<StageHooks> hooks_;
    int id_ = 0;
};

}  // namespace platform
