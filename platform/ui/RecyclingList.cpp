/*
 * Shows a long run of items with only as many live objects as the view and its margin need. The
 * central state is scroll_, the distance from the list's start to the view's start edge; drags,
 * the wheel, snaps and the motion in LateUpdate all change it. UpdateShownItems turns it into an
 * index range, returns items outside that range to the pools, asks the provider for the missing
 * ones and places them all. The provider can get its objects from NewListItem, which reuses pooled
 * ones first.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

float At(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

double& At(Vec2d& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a pull of `over` beyond an end is drawn out, for an elastic feel.
double RubberDelta(double over, double viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: in a view of 500, a pull of 100 is drawn as
    // about 50.
    return (1 - (1 / ((std::fabs(over) * 0.55 / viewSize) + 1))) * viewSize * (over < 0 ? -1.0 : 1.0);
}

// A critically damped spring towards `target`.
double SmoothDamp(double current, double target, double& velocity, double smoothTime, double dt) {
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2 / smoothTime;
    const double x = omega * dt;
    // Approximates e^-x without calling exp: x = 1 gives about 0.368.
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double change = current - target;
    const double temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    double output = target + (change + temp) * decay;
    // True once the step reaches or passes the target; stopping there keeps the spring from
    // swinging to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// One entry longer than the input: {10, 20} gives {0, 10, 30}, so entry i is where item i starts
// without gaps and the last entry is the total.
std::vector<double> Prefix(const std::vector<double>& sizes) {
    std::vector<double> prefix(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); ++i) prefix[i + 1] = prefix[i] + sizes[i];
    return prefix;
}

}  // namespace

int RecyclingList::axis() const {
    return direction == Direction::TopToBottom || direction == Direction::BottomToTop ? 1 : 0;
}

// Positive where the content moves towards larger coordinates as the scroll position grows:
// scrolling a top-to-bottom list forward moves its content up.
double RecyclingList::sign() const {
    return direction == Direction::TopToBottom || direction == Direction::RightToLeft ? 1 : -1;
}

RectTransform* RecyclingList::viewportRect() const {
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

double RecyclingList::viewExtent() const {
    const RectTransform* view = viewportRect();
    return view ? At(view->size(), axis()) : 0;
}

void RecyclingList::InitListView(int count, ItemProvider provider) {
    if (isInitialized()) {
        Log::Warning("RecyclingList " + gameObject().name() + ": initialised once already; ignored");
        return;
    }
    if (!provider) {
        Log::Error("RecyclingList " + gameObject().name() + ": no item provider");
        return;
    }
    provider_ = std::move(provider);
    count_ = std::max(0, count);
    scroll_ = 0;
    UpdateShownItems();
}

void RecyclingList::SetItemSizes(std::vector<double> head, std::vector<double> cycle) {
    // Written as !(size > 0) so that NaN fails too. One bad size rejects both lists, and the old
    // sizes stay in force.
    const auto bad = [](double size) { return !(size > 0) || !std::isfinite(size); };
    if (std::any_of(head.begin(), head.end(), bad) || std::any_of(cycle.begin(), cycle.end(), bad)) {
        Log::Error("RecyclingList " + gameObject().name() +
                   ": item sizes must be positive; kept as they were");
        return;
    }
    head_ = std::move(head);
    cycle_ = std::move(cycle);
    headPrefix_ = Prefix(head_);
    cyclePrefix_ = Prefix(cycle_);
}

std::optional<Vec2> RecyclingList::TemplateSize(std::string_view templateName) const {
    const auto original = Resources().LoadTemplate(templateFolder + std::string(templateName));
    if (!original) {
        Log::Error("RecyclingList: no item template " + templateFolder + std::string(templateName));
        return std::nullopt;
    }
    const auto* rect = original->GetComponent<RectTransform>();
    return rect ? std::optional<Vec2>(rect->size()) : std::nullopt;
}

// Head sizes are used once, then the cycle repeats: head {50, 60} and cycle {10, 20} give item 5
// the size at (5 - 2) % 2 = 1, which is 20. Without a cycle the last head size repeats; with
// neither, an item fills the view. The index must not be negative.
double RecyclingList::SizeOf(int index) const {
    if (index < static_cast<int>(head_.size())) return head_[index];
    if (cycle_.empty()) return head_.empty() ? viewExtent() : head_.back();
    return cycle_[(index - head_.size()) % cycle_.size()];
}

double RecyclingList::ItemSize(int index) const {
    return SizeOf(std::max(0, index));
}

// Finds the start of an item without a loop. With head {50}, cycle {10, 20} and spacing 5, item 4
// has k = 3: the head takes 55, one whole round 40, and one more cycle item 10 + 5, so it starts
// at 110.
double RecyclingList::ItemOffset(int index) const {
    index = std::max(0, index);
    const double gap = spacing;
    const int headCount = static_cast<int>(head_.size());
    // The index just past the head is covered too, since the prefix list has one more entry than
    // the head.
    if (index <= headCount && !head_.empty()) return headPrefix_[index] + index * gap;
    const double headLength = head_.empty() ? 0 : headPrefix_.back() + headCount * gap;
    const int k = index - headCount;
    if (cycle_.empty()) {
        const double each = (head_.empty() ? viewExtent() : head_.back()) + gap;
        return headLength + k * each;
    }
    const int n = static_cast<int>(cycle_.size());
    const double round = cyclePrefix_.back() + n * gap;
    return headLength + static_cast<double>(k / n) * round + cyclePrefix_[k % n] + (k % n) * gap;
}

// Finds the last item that starts at or before the offset, so the gap after an item belongs to it.
// Offsets outside the content give the first or last item, and an empty list gives -1. In the
// ItemOffset example, offset 100 gives floor(45 / 40) = 1 round, hence item 3, which starts at 95.
int RecyclingList::IndexAtOffset(double offset) const {
    if (count_ <= 0) return -1;
    const double gap = spacing;
    const int headCount = static_cast<int>(head_.size());
    int index = 0;
    const double headLength = head_.empty() ? 0 : headPrefix_.back() + headCount * gap;
    if (offset < headLength) {
        while (index + 1 < headCount && ItemOffset(index + 1) <= offset) ++index;
    } else {
        const int n = cycle_.empty() ? 1 : static_cast<int>(cycle_.size());
        const double round = cycle_.empty() ? SizeOf(headCount) + gap : cyclePrefix_.back() + n * gap;
        const double rounds = round > 0 ? std::floor((offset - headLength) / round) : 0;
        // Clamped before the cast, so a far offset cannot exceed the range of int. The loop below
        // then only has to walk within one round.
        index = headCount + static_cast<int>(std::clamp(rounds, 0.0, static_cast<double>(count_))) * n;
        while (index + 1 < count_ && ItemOffset(index + 1) <= offset) ++index;
    }
    return std::clamp(index, 0, count_ - 1);
}

double RecyclingList::contentExtent() const {
    // No spacing follows the last item.
    return count_ > 0 ? ItemOffset(count_ - 1) + SizeOf(count_ - 1) : 0;
}

double RecyclingList::maxScrollPosition() const {
    return std::max(0.0, contentExtent() - viewExtent());
}

double RecyclingList::ClampScroll(double position) const {
    return std::clamp(position, 0.0, maxScrollPosition());
}

Vec2d RecyclingList::contentSize() const {
    Vec2d size = viewportSize();
    At(size, axis()) = contentExtent();
    return size;
}

Vec2d RecyclingList::viewportSize() const {
    const RectTransform* view = viewportRect();
    return view ? Vec2d{view->size().x, view->size().y} : Vec2d{};
}

Vec2d RecyclingList::normalizedPosition() const {
    Vec2d position;
    const double hidden = maxScrollPosition();
    const double share = hidden > 0 ? scroll_ / hidden : 0;
    // Normalised values grow with the axis while the scroll position grows from the list's start,
    // so a top-to-bottom list at its start reads 1. If everything fits, the share is 0 and the
    // start is reported.
    At(position, axis()) = sign() > 0 ? 1 - share : share;
    return position;
}

void RecyclingList::SetNormalizedPosition(Vec2d position) {
    const double hidden = maxScrollPosition();
    if (hidden <= 0) return;
    const double value = std::clamp(At(position, axis()), 0.0, 1.0);
    SetScrollPosition((sign() > 0 ? 1 - value : value) * hidden);
}

void RecyclingList::SetScrollPosition(double position) {
    scroll_ = ClampScroll(position);
    speed_ = 0;
    UpdateShownItems();
}

Vec2 RecyclingList::velocity() const {
    Vec2 v;
    (axis() == 0 ? v.x : v.y) = static_cast<float>(sign() * speed_);
    return v;
}

// Takes an item from the pool of its template, or instantiates one when the pool is empty. A
// reused item still has the content of its last use, so the provider must fill it in again.
RecyclingListItem* RecyclingList::NewListItem(std::string_view templateName) {
    const auto pool = pools_.find(templateName);
    if (pool != pools_.end()) {
        while (!pool->second.empty()) {
            RecyclingListItem* item = pool->second.back().Get();
            pool->second.pop_back();
            // A pooled object may have been destroyed in the meantime; its empty reference is
            // dropped and the next one tried.
            if (!item) continue;
            item->gameObject().SetActive(true);
            return item;
        }
    }
    const auto original = Resources().LoadTemplate(templateFolder + std::string(templateName));
    if (!original) {
        Log::Error("RecyclingList " + gameObject().name() + ": no item template " + templateFolder +
                   std::string(templateName));
        return nullptr;
    }
    RectTransform* parent = content ? content.Get() : viewportRect();
    SceneObject* object = Instantiate(*original, parent ? &parent->gameObject() : &gameObject());
    object->SetName(std::string(templateName));
    object->SetActive(true);
    auto* item = object->GetOrAddComponent<RecyclingListItem>();
    // Recycle looks up the pool by this name, so it must match the one asked for here.
    item->templateName_ = std::string(templateName);
    ++created_;
    return item;
}

RecyclingListItem* RecyclingList::ShownItemByIndex(int index) const {
    for (const Shown& s : shown_) {
        if (s.index == index) return s.item.Get();
    }
    return nullptr;
}

// Leaves the entry in shown_; callers must remove it afterwards, or the item would count as shown
// and free at once.
void RecyclingList::Recycle(Shown& shown) {
    RecyclingListItem* item = shown.item.Get();
    if (!item) return;
    item->itemIndex_ = -1;
    item->gameObject().SetActive(false);
    pools_[item->templateName_].push_back(item);
}

// If the provider returns null, the index stays without an item and is asked for again at the next
// update.
RecyclingListItem* RecyclingList::Bind(int index) {
    RecyclingListItem* item = provider_(*this, index);
    if (!item) return nullptr;
    item->itemIndex_ = index;
    return item;
}

void RecyclingList::Place(RecyclingListItem& item, int index) const {
    RectTransform* rect = item.rect();
    if (!rect) return;
    // Anchored at the start edge, so only the distance from it changes as the list scrolls.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    // Subtracted as doubles and only then narrowed, so items far down a long list keep their
    // precision. An item at 110 with scroll position 100 lies 10 in from the start edge.
    const float along = static_cast<float>(ItemOffset(index) - scroll_);
    switch (direction) {
        case Direction::TopToBottom:
            anchor = {0.5f, 1};
            position = {0, -along};
            break;
        case Direction::BottomToTop:
            anchor = {0.5f, 0};
            position = {0, along};
            break;
        case Direction::LeftToRight:
            anchor = {0, 0.5f};
            position = {along, 0};
            break;
        case Direction::RightToLeft:
            anchor = {1, 0.5f};
            position = {-along, 0};
            break;
    }
    // Checked first because setting the rectangle's fields walks everything below it. With the
    // pivot on the anchor, the position is the distance between the item's start edge and the
    // view's.
    if (rect->anchorMin() != anchor || rect->anchorMax() != anchor || rect->pivot() != anchor) {
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(anchor);
    }
    if (rect->anchoredPosition() != position) rect->SetAnchoredPosition(position);
}

void RecyclingList::UpdateShownItems() {
    if (!isInitialized()) return;
    // Entries whose object was destroyed go first, so their indices are bound anew below.
    std::erase_if(shown_, [](const Shown& s) { return !s.item; });
    int first = 0, last = -1;
    if (count_ > 0) {
        first = IndexAtOffset(scroll_ - margin);
        last = IndexAtOffset(scroll_ + viewExtent() + margin);
    }
    for (Shown& s : shown_) {
        // Recycled before anything is bound, so the provider can reuse these objects in the same
        // pass.
        if (s.index < first || s.index > last) Recycle(s);
    }
    std::erase_if(shown_, [&](const Shown& s) { return s.index < first || s.index > last; });
    std::vector<Shown> next;
    next.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
    size_t kept = 0;
    for (int index = first; index <= last; ++index) {
        // Both sequences ascend, so one cursor is enough: with 3, 4, 5 shown and a new range of 4
        // to 6, item 3 was recycled, 4 and 5 are kept without calling the provider, and 6 is
        // bound.
        if (kept < shown_.size() && shown_[kept].index == index) {
            next.push_back(shown_[kept++]);
        } else if (RecyclingListItem* item = Bind(index)) {
            next.push_back({index, item});
        }
    }
    shown_ = std::move(next);
    for (const Shown& s : shown_) Place(*s.item, s.index);
}

void RecyclingList::SetItemCountKeepPosition(int count) {
    count_ = std::max(0, count);
    scroll_ = ClampScroll(scroll_);
    // Everything is recycled, even indices that stay in view, so that the provider fills them from
    // the current data.
    for (Shown& s : shown_) Recycle(s);
    shown_.clear();
    UpdateShownItems();
}

void RecyclingList::RefreshAllShownItems() {
    if (!isInitialized()) return;
    for (Shown& s : shown_) Recycle(s);
    shown_.clear();
    UpdateShownItems();
}

void RecyclingList::MovePanelToItemIndex(int index, double offset) {
    if (count_ <= 0) return;
    // A snap still under way would pull the list off again in the next LateUpdate.
    ClearSnapData();
    SetScrollPosition(ItemOffset(std::clamp(index, 0, count_ - 1)) - offset);
}

// The scroll position at which the item's anchor point meets the view's: an item at 300 of size
// 100 in a view of 400, both anchors 0.5, needs 300 + 50 - 200 = 150. Near the ends this can lie
// out of range, so callers clamp it.
double RecyclingList::SnapOffset(int index) const {
    return ItemOffset(index) + SizeOf(index) * snapItemAnchor - viewExtent() * snapViewportAnchor;
}

int RecyclingList::CurSnapNearestItemIndex() const {
    if (count_ <= 0) return -1;
    const int around = IndexAtOffset(scroll_ + viewExtent() * snapViewportAnchor);
    int best = around;
    // The item under the view's anchor need not be the nearest when sizes differ or the anchor
    // falls in a gap, so its neighbours are compared too; a tie keeps the earlier choice.
    for (int index = std::max(0, around - 1); index <= std::min(count_ - 1, around + 1); ++index) {
        if (std::fabs(SnapOffset(index) - scroll_) < std::fabs(SnapOffset(best) - scroll_)) best = index;
    }
    return best;
}

void RecyclingList::SnapTo(int index, bool animated) {
    if (count_ <= 0) return;
    index = std::clamp(index, 0, count_ - 1);
    snapAfterDrag_ = false;
    speed_ = 0;
    if (!animated) {
        snapTarget_.reset();
        SetScrollPosition(SnapOffset(index));
        ReportNearest();
        onSnapFinished.Invoke(index);
        return;
    }
    // Clamped, or a snap near an end would run past the content and be sprung back. LateUpdate
    // does the moving.
    snapTarget_ = ClampScroll(SnapOffset(index));
    snapIndex_ = index;
}

void RecyclingList::ClearSnapData() {
    snapTarget_.reset();
    snapIndex_ = -1;
    snapAfterDrag_ = false;
    reportedNearest_ = -1;
}

void RecyclingList::ReportNearest() {
    const int nearest = CurSnapNearestItemIndex();
    if (nearest == reportedNearest_) return;
    // Stored even when it is -1, which is not announced, so an item that appears later counts as a
    // change.
    reportedNearest_ = nearest;
    if (nearest >= 0) onSnapNearestChanged.Invoke(nearest);
}

void RecyclingList::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left) speed_ = 0;
}

void RecyclingList::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !dragEnabled || !isActiveAndEnabled() || !viewportRect())
        return;
    dragging_ = true;
    snapTarget_.reset();
    // OnDrag measures from this starting pair instead of adding up deltas, so the damping beyond
    // an end is applied to the whole pull and not compounded with each event.
    dragStartScroll_ = scroll_;
    dragStartPointer_ = At(viewportRect()->ScreenToLocalPoint(data.position), axis());
    prevScroll_ = scroll_;
    onBeginDrag.Invoke();
}

void RecyclingList::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    const double pointer = At(viewportRect()->ScreenToLocalPoint(data.position), axis());
    double position = dragStartScroll_ + sign() * (pointer - dragStartPointer_);
    const double limit = maxScrollPosition();
    if (position < 0) position = -RubberDelta(-position, viewExtent());
    if (position > limit) position = limit + RubberDelta(position - limit, viewExtent());
    // Set directly, because SetScrollPosition would clamp away the pull beyond the end and clear
    // the speed that LateUpdate measures.
    scroll_ = position;
    UpdateShownItems();
    onDrag.Invoke();
}

void RecyclingList::OnEndDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left) return;
    dragging_ = false;
    // The snap waits for LateUpdate to see the glide slow down; the speed from the drag is kept
    // for that glide.
    snapAfterDrag_ = snapEnabled;
    onEndDrag.Invoke(velocity());
}

void RecyclingList::OnScroll(PointerEventData& data) {
    if (!dragEnabled || !isActiveAndEnabled() || !isInitialized()) return;
    const float wheel = std::fabs(data.scrollDelta.y) >= std::fabs(data.scrollDelta.x) ? data.scrollDelta.y
                                                                                       : data.scrollDelta.x;
    // The wheel turned away moves the content down (or left), showing what lies before it.
    const double contentMove = -wheel * scrollSensitivity;
    // In a top-to-bottom list a wheel value of 1 with sensitivity 20 gives a content move of -20,
    // so the scroll position drops by 20 towards the start.
    SetScrollPosition(scroll_ + sign() * contentMove);
    snapAfterDrag_ = snapEnabled;
}

void RecyclingList::OnDisable() {
    // A drag left marked as running would keep LateUpdate from gliding, snapping or springing back
    // once enabled again.
    dragging_ = false;
    speed_ = 0;
}

// One kind of motion runs per frame: a drag only has its speed measured; otherwise a snap comes
// before the spring back from beyond an end, and that before the glide.
void RecyclingList::LateUpdate() {
    if (!isInitialized()) return;
    const double dt = Engine::Current().time().unscaledDeltaTime();
    const double limit = maxScrollPosition();
    if (dragging_) {
        if (dt > 0 && inertia) {
            const double measured = (scroll_ - prevScroll_) / dt;
            // Blends the new measurement in to steady the speed: a frame of 0.02 s takes a fifth
            // of the difference, one of 0.1 s or longer takes all of it.
            speed_ += (measured - speed_) * std::min(1.0, dt * 10);
        }
    } else if (dt > 0) {
        if (snapTarget_) {
            const double step = snapSpeed * dt;
            const double left = *snapTarget_ - scroll_;
            if (std::fabs(left) <= step) {
                scroll_ = *snapTarget_;
                // Cleared before the handlers run, so a snap that one of them starts is not wiped
                // out.
                snapTarget_.reset();
                UpdateShownItems();
                ReportNearest();
                onSnapFinished.Invoke(snapIndex_);
            } else {
                scroll_ += left > 0 ? step : -step;
            }
        } else if (scroll_ < 0 || scroll_ > limit) {
            const double bound = scroll_ < 0 ? 0 : limit;
            scroll_ = SmoothDamp(scroll_, bound, speed_, elasticity, dt);
            if (std::fabs(speed_) < 1) speed_ = 0;
        } else if (inertia && speed_ != 0) {
            // The power makes the slowdown independent of the frame rate: a rate of 0.1 leaves a
            // tenth of the speed after one second, however many frames that took.
            speed_ *= std::pow(static_cast<double>(decelerationRate), dt);
            if (std::fabs(speed_) < 1) speed_ = 0;
            scroll_ += speed_ * dt;
        } else {
            speed_ = 0;
        }
        // Snapping starts only once the list is slow and within its range, so it neither cuts a
        // glide short nor competes with the spring.
        if (snapAfterDrag_ && !snapTarget_ && std::fabs(speed_) < snapVelocityThreshold && scroll_ >= 0 &&
            scroll_ <= limit) {
            snapAfterDrag_ = false;
            SnapTo(CurSnapNearestItemIndex(), true);
        }
    }
    // Taken after the motion, so a drag's next measurement covers only what the pointer moved
    // since this frame.
    prevScroll_ = scroll_;
    UpdateShownItems();
    ReportNearest();
}

}  // namespace platform
