#include "app/BubbleGalleryDemo.h"

#include <string>

#include "board/GameLayout.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/bubble/BubbleKindClass.h"
#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kColumns = 11;
constexpr float kCellWidth = 64;   // design pixels
constexpr float kCellHeight = 96;  // the bubble, its label below
constexpr float kTopMargin = 24;
constexpr float kPixelsPerUnit = 100;  // the demo camera: orthographic size 6.4 over 1280 pixels
constexpr int kLabelSize = 18;

// The centre of cell `index`'s bubble, in screen pixels from the bottom left.
platform::Vec2 CellCentre(int index) {
    const float left = (platform::Screen::kDesignSize.x - kColumns * kCellWidth) / 2;
    const int column = index % kColumns;
    const int row = index / kColumns;
    return {left + (column + 0.5f) * kCellWidth,
            platform::Screen::kDesignSize.y - kTopMargin - kCellWidth / 2 - row * kCellHeight};
}

bool KindIsBuilt(int id) {
    const auto kind = KindClassOf(id);
    return kind && BubbleFactory::MakeKind(*kind) != nullptr;
}

// A dimmed label marks an id whose kind is not built yet.
void AddLabel(platform::SceneObject& canvas, int id, platform::Vec2 centre, bool built) {
    platform::SceneObject* label = canvas.CreateChild("Label_" + std::to_string(id));
    label->SetLayer(5);
    auto* rect = label->AddComponent<platform::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta({kCellWidth, kLabelSize * 1.5f});
    rect->SetAnchoredPosition({centre.x, centre.y - kCellWidth / 2 - kLabelSize});
    auto* text = label->AddComponent<platform::Text>();
    text->SetText(std::to_string(id));
    text->SetColor(platform::Color::White().WithAlpha(built ? 0.9f : 0.35f));
    text->SetFontSize(kLabelSize);
    text->SetAlignment(platform::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
}

// A bubble of the id at the cell, coloured through its kind as the board colours its bubbles.
void AddBubble(platform::SceneObject& parent, int id, platform::Vec2 centre) {
    const platform::Vec2 half = platform::Screen::kDesignSize / 2;
    const platform::Vec3 pos{(centre.x - half.x) / kPixelsPerUnit, (centre.y - half.y) / kPixelsPerUnit, 0};
    Bubble* bubble = BubbleFactory::CreateBubble(id, &parent, pos, {}, GlobalData::Bubble_Diameter);
    if (!bubble) return;
    bubble->gameObject().SetName("Bubble_" + std::to_string(id));
    if (bubble->component)
        bubble->component->SetBubbleColor(id, false, GameLayout::Ins().BubbleLayout1, true);
}

}  // namespace

std::vector<int> BubbleGalleryDemo::GalleryIds() {
    std::vector<int> ids;
    for (int id = -1; id <= 1009; ++id) {
        const bool covered = id >= 101 && id <= 999;
        // Covered ids only for the six colours the level files use, with a cover code (not 0).
        if (covered && (BubbleColourOf(id) > 6 || id % 100 == 0)) continue;
        if (KindClassOf(id)) ids.push_back(id);
    }
    return ids;
}

BubbleGalleryDemo* BubbleGalleryDemo::Open() {
    return platform::SceneObject::Create("_BubbleGallery")->AddComponent<BubbleGalleryDemo>();
}

void BubbleGalleryDemo::Toggle() {
    if (shown()) {
        Hide();
    } else {
        Show();
    }
}

void BubbleGalleryDemo::Update() {
    if (!platform::Input::HasCurrent()) return;
    const std::string& typed = platform::Input::Current().inputString();
    // The engine's keys name no letters; B arrives as typed text.
    if (typed.find_first_of("bB") != std::string::npos) Toggle();
}

void BubbleGalleryDemo::Show() {
    platform::Scene& scene = platform::Engine::Current().scene();
    demoCanvas_ = scene.Find("Canvas");
    if (auto* canvas = demoCanvas_.Get()) canvas->SetActive(false);

    platform::SceneObject* view = platform::SceneObject::Create("BubbleGalleryView");
    view_ = view;
    platform::SceneObject* labels = view->CreateChild("Labels");
    labels->SetLayer(5);
    labels->AddComponent<platform::Canvas>();
    platform::SceneObject* bubbles = view->CreateChild("Bubbles");

    const std::vector<int> ids = GalleryIds();
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        const platform::Vec2 centre = CellCentre(i);
        const bool built = KindIsBuilt(ids[i]);
        AddLabel(*labels, ids[i], centre, built);
        if (built) AddBubble(*bubbles, ids[i], centre);
    }
}

void BubbleGalleryDemo::Hide() {
    platform::SceneObject* view = view_.Get();
    // The bubbles go back to their pool, as the board's do.
    for (Bubble* bubble : view->GetComponentsInChildren<Bubble>(true)) bubble->Destroy();
    platform::Destroy(view);
    view_.Reset();
    if (auto* canvas = demoCanvas_.Get()) canvas->SetActive(true);
    demoCanvas_.Reset();
}
