#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Signal.h"

namespace platform {

// A point or size of a list that may be millions of pixels long: float steps there are whole pixels.
struct Vec2d {
    double x = 0, y = 0;
    bool operator==(const Vec2d&) const = default;
};

// Marks an item view of a RecyclingList: the template it was made from and the index it shows.
class RecyclingListItem : public Copyable<RecyclingListItem> {
  public:
    int itemIndex() const { return itemIndex_; }
    const std::string& templateName() const { return templateName_; }
    RectTransform* rect() const { return GetComponent<RectTransform>(); }
    // For the item provider: set once it has done the one-time set-up of this view, which is kept
    // while the view is reused for other indices.
    bool isInitialized = false;

  private:
    friend class RecyclingList;
    int itemIndex_ = -1;
    std::string templateName_;
};

// A scroll list of any number of items along one axis that keeps views only for the items in view
// and a margin beyond each edge. An item provider makes the view of an index by asking NewListItem
// for a view of a template by name; views that leave the range go back to their template's pool.
// Item offsets come in closed form from the item sizes (leading items, then sizes repeating), and the
// scroll position is kept in double, so a long list places, jumps and centres to the pixel. The item
// views sit near the viewport whatever the position: the list moves them, not one long content.
// Dragging the viewport scrolls (with inertia and an elastic pull back at the ends); a pager snaps
// to the item nearest its snap point once the speed falls below a threshold.
class RecyclingList : public FieldCopyable<RecyclingList>,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IScrollHandler {
  public:
    enum class Direction { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
    using ItemProvider = std::function<RecyclingListItem*(RecyclingList& list, int index)>;

    // The first item starts at the start edge: the top, bottom, left or right of the viewport.
    Direction direction = Direction::TopToBottom;
    // The visible area (its own rectangle when not set) and the parent of the item views (the
    // viewport when not set; it spans the viewport).
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    // Where the item templates are among the resources: folder + template name.
    std::string templateFolder;
    // Pixels between items; pixels beyond each edge of the viewport whose items are kept alive.
    float spacing = 0;
    float margin = 200;
    // Whether a drag or the wheel scrolls the list (a pager moved only from code switches it off).
    bool dragEnabled = true;
    bool inertia = true;
    // Share of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Seconds the pull back from beyond an end takes, roughly.
    float elasticity = 0.1f;
    float scrollSensitivity = 30;
    // A pager: once the speed (pixels per second) is below the threshold after a drag, the list
    // moves the nearest item's snap point (a share of its size from its start edge) onto the
    // viewport's (a share of the viewport's size from the start edge).
    bool snapEnabled = false;
    float snapVelocityThreshold = 50;
    float snapItemAnchor = 0.5f;
    float snapViewportAnchor = 0.5f;
    // Pixels per second of an animated snap.
    float snapSpeed = 3000;

    PLATFORM_JSON_FIELDS(direction, viewport, content, templateFolder, spacing, margin, dragEnabled, inertia,
                         decelerationRate, elasticity, scrollSensitivity, snapEnabled, snapVelocityThreshold,
                         snapItemAnchor, snapViewportAnchor, snapSpeed)

    // Raised as a drag of the primary pointer begins, at every step of it, and as it ends (with the
    // content's velocity in the viewport's axes, pixels per second).
    Signal<> onBeginDrag;
    Signal<> onDrag;
    Signal<Vec2> onEndDrag;
    // The item nearest the snap point changed; a snap arrived at its item.
    Signal<int> onSnapNearestChanged;
    Signal<int> onSnapFinished;

    // Shows `count` items from the top of the list, made by `provider`. Once only: later calls are
    // logged and ignored.
    void InitListView(int count, ItemProvider provider);
    bool isInitialized() const { return static_cast<bool>(provider_); }
    int itemCount() const { return count_; }
    // The same items at the same position, now `count` of them (the position is kept within the new
    // length); the shown views are bound again.
    void SetItemCountKeepPosition(int count);
    // Binds every shown view again through the provider.
    void RefreshAllShownItems();

    // Sizes along the axis: `head` for the first items, then `cycle` repeating. Without any, every
    // item is as long as the viewport (a pager). Sizes that are not positive are refused (logged).
    void SetItemSizes(std::vector<double> head, std::vector<double> cycle);
    // The size of the template's rectangle; none (logged) when there is no such template.
    std::optional<Vec2> TemplateSize(std::string_view templateName) const;
    double ItemOffset(int index) const;
    double ItemSize(int index) const;
    // The item whose extent holds `offset` from the start of the list (clamped to the items).
    int IndexAtOffset(double offset) const;

    // For the provider: a view of the template, from its pool or made new; null (logged) when the
    // template is missing.
    RecyclingListItem* NewListItem(std::string_view templateName);
    // The view shown for `index`, or null.
    RecyclingListItem* ShownItemByIndex(int index) const;
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    // Views made so far, shown and pooled.
    int createdItemCount() const { return created_; }

    // Puts item `index`'s start edge `offset` pixels inside the viewport's start edge (as far as the
    // list's ends allow) at once, stopping any movement.
    void MovePanelToItemIndex(int index, double offset = 0);
    // Distance from the start of the list to the viewport's start edge.
    double scrollPosition() const { return scroll_; }
    void SetScrollPosition(double position);
    double maxScrollPosition() const;

    // As a scroll rect has them: 0 at the bottom or left end, 1 at the top or right; the axis across
    // the list always fits (0). The sizes are the list's whole length and the viewport's.
    Vec2d normalizedPosition() const;
    void SetNormalizedPosition(Vec2d position);
    Vec2d contentSize() const;
    Vec2d viewportSize() const;
    // The content's velocity in the viewport's axes (pixels per second).
    Vec2 velocity() const;
    bool dragging() const { return dragging_; }
    RectTransform* viewportRect() const;

    // The item whose snap point is nearest the viewport's, or -1 with no items.
    int CurSnapNearestItemIndex() const;
    // Moves item `index`'s snap point onto the viewport's, animated or at once.
    void SnapTo(int index, bool animated);
    // Forgets a snap under way and the reported nearest item.
    void ClearSnapData();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Shown {
        int index;
        Ref<RecyclingListItem> item;
    };

    int axis() const;
    // +1 when the content moves along the positive axis as the scroll position grows.
    double sign() const;
    double viewExtent() const;
    double contentExtent() const;
    double SizeOf(int index) const;
    double SnapOffset(int index) const;
    double ClampScroll(double position) const;
    void UpdateShownItems();
    void Recycle(Shown& shown);
    RecyclingListItem* Bind(int index);
    void Place(RecyclingListItem& item, int index) const;
    void ReportNearest();

    int count_ = 0;
    ItemProvider provider_;
    std::vector<double> head_, cycle_;
    std::vector<double> headPrefix_, cyclePrefix_;  // sizes before each, one entry more than sizes
    std::vector<Shown> shown_;                      // ascending by index
    std::map<std::string, std::vector<Ref<RecyclingListItem>>, std::less<>> pools_;
    int created_ = 0;
    double scroll_ = 0;
    double speed_ = 0;  // of the scroll position, per second
    double prevScroll_ = 0;
    bool dragging_ = false;
    double dragStartScroll_ = 0;
    double dragStartPointer_ = 0;
    std::optional<double> snapTarget_;
    int snapIndex_ = -1;
    int reportedNearest_ = -1;
    bool snapAfterDrag_ = false;
};

template <>
struct EnumNames<RecyclingList::Direction> {
    static constexpr std::array<std::string_view, 4> kNames{"TopToBottom", "BottomToTop", "LeftToRight",
                                                            "RightToLeft"};
};

}  // namespace platform
