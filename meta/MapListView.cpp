/*
 * Runs the home's long level list on a recycling list control, so pages are built only when the
 * control asks for them. InitMapListView sets the item sizes and drag listeners, starts the
 * control with MakeItem as its source and then jumps to the current level. Nevigate scrolls a card
 * to the middle with a tween, and shares dragged_ and centring_ with the drag handler, which stops
 * it.
 */
#include "meta/MapListView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/backend/CommHttpManager.h"
#include "framework/core/AnyArgs.h"
#include "meta/MapListItem.h"
#include "meta/MapListItemCard.h"
#include "meta/MapListViewItem.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"

namespace {

std::string TemplateName(int32_t type) {
    return "MapListViewItem" + std::to_string(type);
}

// The centre of a rectangle in world space.
platform::Vec3 WorldCentre(const platform::RectTransform& rect) {
    const platform::Vec3 local = rect.transform().localPosition();
    const platform::Vec2 size = rect.size();
    const platform::Vec2 pivot = rect.pivot();
    // The local position is that of the pivot, so it is moved to the middle: a width of 100 with
    // pivot 0.2 adds (0.5 - 0.2) * 100 = 30 to x.
    const platform::Vec3 centre{local.x + (0.5f - pivot.x) * size.x, local.y + (0.5f - pivot.y) * size.y,
                                local.z};
    const platform::SceneObject* parent = rect.gameObject().parent();
    return parent ? parent->transform().TransformPoint(centre) : centre;
}

}  // namespace

void MapListView::RegisterComponents() {
    platform::RegisterComponent<MapListView>();
    platform::RegisterComponent<MapListViewItem>();
    platform::RegisterComponent<MapListItemCard>();
}

MapListView* MapListView::Create(platform::SceneObject& parent) {
    const auto original = platform::Resources().LoadTemplate(kPrefab);
    if (!original) {
        platform::Log::Error(std::string("MapListView: no list template ") + kPrefab);
        return nullptr;
    }
    platform::SceneObject* object = platform::Instantiate(*original, &parent);
    object->SetName("MapListView");
    return object->GetComponent<MapListView>();
}

void MapListView::InitMapListView(int32_t mapPageCount) {
    platform::RecyclingList* control = list();
    if (!control) {
        platform::Log::Error("MapListView " + gameObject().name() + ": no list control");
        return;
    }
    // A second call ends here, before the drag listeners could be added twice.
    if (control->isInitialized()) return;
    if (mapPageCount <= 0) {
        platform::Log::Error("MapListView: " + std::to_string(mapPageCount) + " levels to an item; " +
                             std::to_string(kDefaultPageCount) + " are used");
        mapPageCount = kDefaultPageCount;
    }
    // Stored before InitListView, because MakeItem reads it when the control asks for items.
    pageCount_ = mapPageCount;
    const bool vertical = control->direction == platform::RecyclingList::Direction::TopToBottom ||
                          control->direction == platform::RecyclingList::Direction::BottomToTop;
    const auto extent = [&](int32_t type) {
        const auto size = control->TemplateSize(TemplateName(type));
        return size ? static_cast<double>(vertical ? size->y : size->x) : 0.0;
    };
    // Items 1 to 4 use templates 2, 3, 4 and 1, so the repeating sizes are gathered in that order
    // and not by template number; item 0 stands apart with its own size.
    std::vector<double> cycle;
    for (int32_t index = 1; index <= MapListItem::kTemplateCycle; ++index)
        cycle.push_back(extent(MapListItem::TypeOf(index)));
    control->SetItemSizes({extent(0)}, std::move(cycle));
    control->onBeginDrag.AddListener(*this, [this] { OnPlayerDrag(true); });
    control->onDrag.AddListener(*this, [this] { OnPlayerDrag(false); });

    // The control keeps this callback, so it holds a reference that can be tested instead of a
    // bare pointer; once the view is gone, it answers with no item.
    const platform::Ref<const MapListView> self(this);
    control->InitListView(kItemCount, [self](platform::RecyclingList& list, int index) {
        return self ? self->MakeItem(list, index) : nullptr;
    });
    control->MovePanelToItemIndex(MapListItem::IndexOfLevel(CommHttpManager::CurrentLevel(), pageCount_), 0);
}

platform::RecyclingListItem* MapListView::MakeItem(platform::RecyclingList& control, int32_t index) const {
    // Read anew on every draw, so results saved since show.
    MapListItem item = MapListItem::Build(index, CommHttpManager::GetUserInfo().Levels, pageCount_);
    platform::RecyclingListItem* view = control.NewListItem(TemplateName(item.type));
    if (!view) return nullptr;
    auto* page = view->GetComponent<MapListViewItem>();
    if (!page) {
        platform::Log::Error("MapListView: the item template " + TemplateName(item.type) +
                             " has no MapListViewItem");
        return view;
    }
    page->Init();
    page->SetItemData(std::move(item.list), index);
    return view;
}

void MapListView::OnPlayerDrag(bool begins) {
    // Both the start of a drag and its later moves stop a running centring, so the tween doesn't
    // work against the player's hand.
    centring_.Kill();
    if (begins) dragged_ = true;
}

void MapListView::SlideToSpecificPoint(const VoidDelegate::Params& params) {
    if (platform::RectTransform* rect = ArgOrLog<platform::RectTransform*>(params, 0, nullptr, "MapListView"))
        Nevigate(*rect);
}

void MapListView::Nevigate(const platform::RectTransform& card) {
    if (dragged_) return;
    platform::RecyclingList* control = list();
    const platform::RectTransform* view = control ? control->viewportRect() : nullptr;
    if (!view) return;
    const platform::Transform& area = transform();
    // Only the difference of the two centres is used, so converting them as vectors, which leaves
    // out this object's position, gives the same gap.
    const platform::Vec3 cardCentre = area.InverseTransformVector(WorldCentre(card));
    const platform::Vec3 viewCentre = area.InverseTransformVector(WorldCentre(*view));
    const platform::Vec2d content = control->contentSize();
    const platform::Vec2d viewport = control->viewportSize();
    const platform::Vec2d from = control->normalizedPosition();
    platform::Vec2d target = from;
    // The gap is divided by the length that doesn't fit in the view: at 0.5, with a gap of -100
    // and 1000 hidden, the target is 0.6. The clamp stops cards near the ends from pulling the
    // list past its edge, and an axis with nothing hidden stays put, which also avoids a division
    // by zero.
    const auto aim = [](double current, double gap, double hidden) {
        return hidden > 0 ? std::clamp(current - gap / hidden, 0.0, 1.0) : current;
    };
    target.x = aim(from.x, static_cast<double>(viewCentre.x) - cardCentre.x, content.x - viewport.x);
    target.y = aim(from.y, static_cast<double>(viewCentre.y) - cardCentre.y, content.y - viewport.y);

    // The older centring would otherwise keep pulling against the new one.
    centring_.Kill();
    // Both callbacks outlive this call and share the progress, so it lives on the heap. The end
    // points are captured by value, which fixes the path at the start.
    auto progress = std::make_shared<float>(0.0f);
    centring_ = platform::Tween::To<float>(
        *this, [progress] { return *progress; },
        [this, progress, from, target](float t) {
            *progress = t;
            if (platform::RecyclingList* l = list())
                l->SetNormalizedPosition(
                    {from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
        },
        1.0f, kCentringSeconds);
}
