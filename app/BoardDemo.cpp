#include "app/BoardDemo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/GlobalData.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/grid/BubbleBoard.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr int kLevel = 1;
constexpr int kLoadedColor = 3;                                       // the bubble the demo aims
constexpr platform::Vec3 kLauncher{0, -3.4f, 0};                      // where the launcher stands
constexpr float kBoardX = -5 * GlobalData::BubbleRadiusAddReduceX();  // the 11 columns centred
constexpr float kMinAngle = 8;  // aims flatter than this are not offered

}  // namespace

void BoardDemo::Open() {
    platform::SceneObject::Create("_BoardDemo")->AddComponent<BoardDemo>();
}

void BoardDemo::ShowBoard() {
    if (board_) return;
    if (auto* canvas = platform::Engine::Current().scene().Find("Canvas")) canvas->SetActive(false);

    GlobalData::CurrentLevel = kLevel;
    platform::SceneObject* object = platform::SceneObject::Create("BubbleBoard");
    object->transform().SetPosition({kBoardX, 0, 0});
    BubbleBoard* board = object->AddComponent<BubbleBoard>();
    board->InitBubbleBoard(platform::SceneObject::Create("PropsParent"));
    board_ = board;

    // The board's slide into view is not built yet: put it straight at its resting place, the lowest
    // row at its limit once the level has 8 rows or more, else the top row at the top limit.
    int lowest = 0;
    for (const Bubble* b : *board->getBubbleList()) lowest = std::min(lowest, b->_positionY);
    const GlobalData& global = GlobalData::Instance();
    const float depth = -GlobalData::BubbleRadiusAddReduceY() * static_cast<float>(lowest);
    object->transform().SetPosition({kBoardX, lowest < -7 ? depth + global.BotLimit : global.TopLimit, 0});

    Bubble* ghost = BubbleFactory::CreateBubble(-1, object, {}, {}, GlobalData::Bubble_Diameter);
    if (ghost) {
        if (ghost->component) ghost->component->SetBubbleColor(-1, false, 0, true);
        ghost->SetHightLightActive(true);
        ghost->gameObject().SetActive(false);
    }
    ghost_ = ghost;

    ArrowController& arrow = ArrowController::Instance();
    arrow.Init(kLauncher);
    arrow.SetBoard(board, ghost);
    arrow.UpdateDotColor(kLoadedColor);
    arrow._displayingArrow = true;
    Aim({360, 0});  // straight up until the mouse moves
    platform::Log::Info("BoardDemo: level " + std::to_string(kLevel) + " with " +
                        std::to_string(board->getBubbleList()->size()) + " bubbles");
}

void BoardDemo::Aim(platform::Vec2 screen) {
    lastMouse_ = screen;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const float degrees =
        std::atan2(world.y - kLauncher.y, world.x - kLauncher.x) * 180 / std::numbers::pi_v<float>;
    ArrowController& arrow = ArrowController::Instance();
    arrow.SetAngleBegan(std::clamp(degrees, kMinAngle, 180 - kMinAngle));
    arrow.UpdateArrow(kLoadedColor);
}

void BoardDemo::Update() {
    if (!platform::Input::HasCurrent()) return;
    const platform::Input& input = platform::Input::Current();
    if (!board_) {
        if (input.GetKeyDown(platform::Key::Home)) ShowBoard();
        return;
    }
    const platform::Vec2 mouse = input.mousePosition();
    if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) Aim(mouse);
}
