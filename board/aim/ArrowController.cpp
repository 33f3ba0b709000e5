#include "board/aim/ArrowController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "board/BubbleColor.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/Bubble.h"
#include "board/effects/TweenScaleController.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kDotSize = 0.1f;  // world units across a dot
// The arrow just beyond the loaded bubble; round, so it reads the same at every angle.
constexpr std::string_view kArrowTemplate = "Prefab/ArrowNew";

// The dot's sprite sits under its pulsing "Show" child, so the pulse scales the sprite's own size.
platform::SpriteRenderer* DotRenderer(platform::SceneObject& dot) {
    platform::SceneObject* sprite = dot.Find("Show/Sprite");
    return sprite ? sprite->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

void ArrowController::SetBoard(IBubbleBoard* board, Bubble* ghost) {
    board_ = board;
    ghost_ = ghost;
}

void ArrowController::Init(platform::Vec3 loadPos) {
    // The dot template names the pulse, so its type must be known before the template is read.
    platform::RegisterComponent<TweenScaleController>();
    needUpdateArrowPosition = true;
    _displayingArrow = false;
    transform().SetPosition(loadPos);
    mleftWall = GlobalData::LeftWall() - 0.1f;
    mrightWall = GlobalData::RightWall() + 0.1f;
    platform::SceneObject* arrow = gameObject().Find("newArrow");
    if (!arrow) {
        // The line turns about the view axis, so the arrow's local x is the aim.
        if (const auto asset = platform::TemplateRef(std::string(kArrowTemplate)).Get()) {
            arrow = platform::Instantiate(*asset, &gameObject());
            arrow->SetName("newArrow");
        }
    }
    newArrow = arrow ? arrow->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (newArrow) newArrow->SetSortingOrder(GameLayout::Ins().BubbleLayout7);
    // A second Init (a new level in the same scene) rebuilds the line rather than adding to it.
    for (auto& segment : arrowParts) platform::Destroy(segment.Get());
    arrowParts.clear();
    allArrowParts.clear();
    const auto segmentAsset = Parts.Get();
    const auto dotAsset = part.Get();
    for (int i = 0; i < mfoldIndex; ++i) {
        platform::SceneObject* segment = segmentAsset ? platform::Instantiate(*segmentAsset, &gameObject())
                                                      : platform::SceneObject::Create("", &gameObject());
        segment->SetName("Parts_" + std::to_string(i));
        segment->transform().SetLocalPosition({});
        segment->SetActive(true);
        arrowParts.emplace_back(segment);
        auto& dots = allArrowParts.emplace_back();
        for (int j = 0; dotAsset && j < dotLength; ++j) {
            platform::SceneObject* dot = platform::Instantiate(*dotAsset, segment);
            dot->SetName("Part_" + std::to_string(j));
            dot->transform().SetPosition({});
            if (platform::SpriteRenderer* sprite = DotRenderer(*dot)) {
                sprite->SetSortingOrder(GameLayout::Ins().BubbleLayout7);
            }
            if (platform::SceneObject* show = dot->Find("Show")) {
                auto* pulse = show->GetComponent<TweenScaleController>();
                if (!pulse) pulse = show->AddComponent<TweenScaleController>();
                // Neighbouring dots pulse against each other.
                pulse->from = j % 2 == 0 ? 0.8f : 0.5f;
                pulse->to = j % 2 == 0 ? 0.5f : 0.8f;
                pulse->Play();
            }
            dots.emplace_back(dot);
        }
    }
    UpdateDotColor(1);  // the dots are made here, so they also get their first sprite here
}

void ArrowController::SetAngleBegan(float value, Bubble* bubble) {
    angle = value;
    transform().SetLocalEulerAngles({0, 0, value});
    if (bubble) bubble->transform().SetLocalEulerAngles({0, 0, value - 90});
}

void ArrowController::SetAngle(float value, Bubble* bubble) {
    const float a2 = std::trunc(value * 100) / 100;
    transform().SetLocalEulerAngles({0, 0, a2});
    auto tween = platform::Tween::To<float>(
        *this, [this] { return angle; }, [this](float v) { angle = v; }, a2,
        GameSetting::Ins().AccurateLineSight);
    if (!bubble) return;
    tween.OnUpdate([this, turned = platform::Ref<Bubble>(bubble)] {
        if (turned) turned->transform().SetLocalEulerAngles({0, 0, angle - 90});
    });
}

void ArrowController::UpdateArrow(int id) {
    arrowPath.clear();
    if (id == GlobalData::PropFire) {
        UpdateFirePath();
        return;
    }
    IBubbleBoard::BubbleList* list = board_ ? board_->getBubbleList() : nullptr;
    if (!list) {
        HideGhost();
        return;
    }
    // Lowest rows first, kept by the board; stable, so bubbles of a row keep their order. The order
    // holds from one trace to the next until the board changes, and a stable sort of a sorted list
    // changes nothing, so only a list out of order pays for it.
    const auto row = [](const Bubble* b) { return b ? b->_positionY : 1; };
    if (!std::ranges::is_sorted(*list, {}, row)) std::ranges::stable_sort(*list, {}, row);
    std::vector<AimBubble> bubbles;
    bubbles.reserve(list->size());
    // The bubbles share a parent or a few: each parent's pose is composed once, not once a bubble.
    const platform::SceneObject* posed = nullptr;
    platform::Mat4 posedToWorld;
    for (Bubble* b : *list) {
        if (!b) {
            bubbles.push_back({{0, 0}, 99});  // never met
            continue;
        }
        const platform::SceneObject* parent = b->gameObject().parent();
        if (parent && parent != posed) {
            posed = parent;
            posedToWorld = parent->transform().localToWorldMatrix();
        }
        const platform::Vec3 local = b->transform().localPosition();
        const platform::Vec3 at = parent ? posedToWorld.TransformPoint(local) : local;
        bubbles.push_back({{at.x, at.y}, static_cast<int>(b->linkedBubbles.size())});
    }
    const AimHitIndex index(bubbles);
    const platform::Vec3 start = transform().position();
    const AimTraceResult result = TraceAim(
        angle, {start.x, start.y}, board_->transform().position().y,
        [&index](platform::Vec2 p) { return index.Meet(p); }, Settings());
    ShowTrace(result);
    isMeet = result.valid;
    if (result.meetLine) MeetLineID = *result.meetLine;
    if (!result.valid) {
        HideGhost();
        return;
    }
    Bubble* hit = result.hit ? (*list)[*result.hit] : nullptr;
    const std::array<int, 2> cell = board_->CheckPos({result.contact.x, result.contact.y, 0}, hit);
    if (GridCell{cell[0], cell[1]} == kNoCell) {
        HideGhost();
        return;
    }
    SetNullPos({cell[0], cell[1]});
}

AimSettings ArrowController::Settings() const {
    AimSettings settings;
    settings.dotLength = dotLength;
    settings.dotDistance = dotDistance;
    settings.dotShow = dotShow;
    settings.segments = mfoldIndex;
    settings.leftWall = mleftWall;
    settings.rightWall = mrightWall;
    return settings;
}

void ArrowController::UpdateFirePath() {
    const platform::Vec3 start = transform().position();
    const float boardY = board_ ? board_->transform().position().y : 0;
    const FireTraceResult result = TraceFire(angle, {start.x, start.y}, boardY, Settings());
    arrowPath = result.path;
    for (int k = 0; k < static_cast<int>(arrowParts.size()); ++k) {
        if (arrowParts[k]) arrowParts[k]->SetActive(k == 0);
    }
    if (arrowParts.empty() || !arrowParts[0]) return;
    arrowParts[0]->transform().SetPosition(start);
    PlaceDots(*arrowParts[0], allArrowParts[0], result.dots);
    if (board_ && !result.dots.empty()) {
        const platform::Vec2 last = result.dots.back().position;
        board_->GetFireList(start, {last.x, last.y, 0});
    }
}

void ArrowController::ShowTrace(const AimTraceResult& result) {
    arrowPath = result.path;
    const int used = result.meetLine.value_or(0);
    const float z = transform().position().z;
    for (int k = 0; k < static_cast<int>(arrowParts.size()); ++k) {
        platform::SceneObject* segment = arrowParts[k].Get();
        if (!segment) continue;
        segment->SetActive(k <= used);
        if (k >= static_cast<int>(result.segments.size())) continue;
        const AimSegment& traced = result.segments[k];
        segment->transform().SetPosition({traced.start.x, traced.start.y, k == 0 ? z : 0});
        PlaceDots(*segment, allArrowParts[k], traced.dots);
    }
}

void ArrowController::PlaceDots(const platform::SceneObject& segment,
                                const std::vector<platform::Ref<platform::SceneObject>>& dots,
                                std::span<const AimDot> placed) {
    // Every dot hangs from the segment, so one inverse of its pose places them all: the line is traced
    // again on every aim move, and a world placement per dot would walk the parents' poses each time.
    const platform::Mat4 toSegment = segment.transform().worldToLocalMatrix();
    for (int j = 0; j < static_cast<int>(dots.size()); ++j) {
        platform::SceneObject* dot = dots[j].Get();
        if (!dot) continue;
        dot->SetActive(true);
        const bool reached = j < static_cast<int>(placed.size());
        if (reached) {
            const platform::Vec2 at = placed[j].position;
            dot->transform().SetLocalPosition(toSegment.TransformPoint({at.x, at.y, 0}));
        }
        dot->transform().SetLocalScale(reached && placed[j].shown ? 1.0f : 0.0f);
    }
}

void ArrowController::SetNullPos(GridCell cell) {
    validTrace_ = true;
    Bubble* ghost = ghost_.Get();
    if (!ghost) return;
    ghost->gameObject().SetActive(true);
    ghost->transform().SetLocalPosition(GlobalData::GetMapLocalPosition(cell.x, cell.y));
    // The trace runs on every aim move and mostly lands in the cell it found before: the name is built
    // only when it would read differently.
    const GhostName name{ghost_, cell, ghost->ID};
    if (!(name == ghostName_)) {
        ghost->gameObject().SetName("BubbleHolder_" + std::to_string(cell.x) + "_" + std::to_string(cell.y) +
                                    "_" + std::to_string(ghost->ID));
        ghostName_ = name;
    }
    ghost->_positionX = cell.x;
    ghost->_positionY = cell.y;
    if (board_) board_->GetArrowHigh(ghost);
}

void ArrowController::HideGhost() {
    validTrace_ = false;
    if (Bubble* ghost = ghost_.Get()) ghost->gameObject().SetActive(false);
}

void ArrowController::UpdateDotColor(int id) {
    const BubbleColor& colors = BubbleColor::Ins();
    int sprite = id;
    platform::Color tint = platform::Color::White();
    switch (id) {
        case GlobalData::UniversalId:
            sprite = 7;
            break;
        case GlobalData::PropBomb:
        case GlobalData::PropFrozen:
            sprite = 3;
            break;
        case GlobalData::PropLight:
            sprite = 5;
            break;
        case GlobalData::PropFire:
        case GlobalData::PropClock:
            sprite = 2;
            break;
        case GlobalData::PropRainbow:
            break;
        default:
            tint = colors.GetColor(id);
    }
    if (newArrow) newArrow->SetColor(tint);
    if (Bubble* ghost = ghost_.Get(); ghost && ghost->highLight) {
        if (auto* ring = ghost->highLight->GetComponent<platform::SpriteRenderer>()) ring->SetColor(tint);
    }
    int cycle = 0;
    for (auto& dots : allArrowParts) {
        for (auto& dot : dots) {
            platform::SpriteRenderer* renderer = dot ? DotRenderer(*dot) : nullptr;
            if (!renderer) continue;
            // The rainbow's dots step through the six colours.
            renderer->SetSprite(colors.GetSprite(id == GlobalData::PropRainbow ? cycle++ % 6 + 1 : sprite));
            renderer->SetColor(tint);
            const float width = renderer->localBounds().width;
            renderer->transform().SetLocalScale(width > 0 ? kDotSize / width : 1);
        }
    }
}
