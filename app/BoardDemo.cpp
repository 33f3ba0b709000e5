/*
 * Turns the mouse into aims and shots on a playable board. Update drives it: the Home key calls
 * ShowBoard, after which a moved mouse leads to Aim, a click to Fire, and a finished flight to
 * Land. The cell a shot will take is read from the ghost bubble at the moment of firing and kept
 * in landing_ until Land uses it. One shot flies at a time, held in shot_, and Fire refuses while
 * it is set.
 */
#include "app/BoardDemo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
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
constexpr int kFirstColor = 3;                                        // the first bubble the demo aims
constexpr platform::Vec3 kLauncher{0, -3.4f, 0};                      // where the launcher stands
// Columns 0 to 10 have column 5 in the middle, so shifting the board five column steps to the left
// brings that column to x 0.
constexpr float kBoardX = -5 * GlobalData::BubbleRadiusAddReduceX();  // the 11 columns centred
constexpr float kMinAngle = 8;  // aims flatter than this are not offered

}  // namespace

BoardDemo::BoardDemo() : loaded_(kFirstColor), play_(std::make_unique<IGamePlayCtr>()) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// IGamePlayCtr type, which the header only declares.
BoardDemo::~BoardDemo() = default;

BoardDemo* BoardDemo::Open() {
    return platform::SceneObject::Create("_BoardDemo")->AddComponent<BoardDemo>();
}

void BoardDemo::ShowBoard() {
    if (board_) return;
    if (auto* canvas = platform::Engine::Current().scene().Find("Canvas")) canvas->SetActive(false);

    // InitBubbleBoard is handed no level number, so the global one has to be set before the board
    // is built.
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
    // Rows count downward from 0 as negative numbers. With the lowest row at -10, depth is ten row
    // steps, and the board is raised that far above BotLimit.
    const float depth = -GlobalData::BubbleRadiusAddReduceY() * static_cast<float>(lowest);
    object->transform().SetPosition({kBoardX, lowest < -7 ? depth + global.BotLimit : global.TopLimit, 0});

    Bubble* ghost = BubbleFactory::CreateBubble(-1, object, {}, {}, GlobalData::Bubble_Diameter);
    if (ghost) {
        if (ghost->component) ghost->component->SetBubbleColor(-1, false, 0, true);
        ghost->SetHightLightActive(true);
        // The ghost starts hidden, and Fire does nothing as long as it is inactive.
        ghost->gameObject().SetActive(false);
    }
    ghost_ = ghost;

    ArrowController& arrow = ArrowController::Instance();
    arrow.Init(kLauncher);
    arrow.SetBoard(board, ghost);
    arrow.UpdateDotColor(loaded_);
    play_->_bubbleBoard = board;
    play_->_shootArrow = &arrow;
    play_->SetCurrentStatus(GameStatus::gameStarted);
    arrow._displayingArrow = true;
    Aim({360, 0});  // straight up until the mouse moves
    platform::Log::Info("BoardDemo: level " + std::to_string(kLevel) + " with " +
                        std::to_string(board->getBubbleList()->size()) + " bubbles");
}

void BoardDemo::Aim(platform::Vec2 screen) {
    // Kept even when there is no camera: Update compares against it to notice a moved mouse, and
    // aims again from it after a landing.
    lastMouse_ = screen;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The angle runs counterclockwise from the right: 90 is straight up, and a point level with
    // the launcher on its right gives 0, which the clamp below raises to 8.
    const float degrees =
        std::atan2(world.y - kLauncher.y, world.x - kLauncher.x) * 180 / std::numbers::pi_v<float>;
    ArrowController& arrow = ArrowController::Instance();
    arrow.SetAngleBegan(std::clamp(degrees, kMinAngle, 180 - kMinAngle));
    arrow.UpdateArrow(loaded_);
}

void BoardDemo::Fire() {
    if (!board_ || shot_ || !ghost_ || !ghost_->gameObject().activeSelf()) return;
    Bubble* shot = BubbleFactory::CreateBubble(loaded_, nullptr, kLauncher, {}, GlobalData::Bubble_Diameter);
    if (!shot || !shot->component) return;
    shot->component->SetBubbleColor(loaded_, false, 0, true);
    // Fixed now, because the mouse can still move the aim, and the ghost with it, while the shot
    // is in flight.
    landing_ = ghost_->Cell();
    shot->ShootBubble();
    shot_ = shot;
    // The next colour: one of the level's, in turn.
    const auto& colours = GlobalData::useColorList;
    // With colours {1, 3, 5}, 3 is followed by 5 and 5 by 1; a loaded colour that is not in the
    // list also gives 1. An empty list leaves the colour as it is.
    if (!colours.empty()) {
        const auto at = std::ranges::find(colours, loaded_);
        loaded_ = at == colours.end() || at + 1 == colours.end() ? colours.front() : *(at + 1);
    }
    ArrowController::Instance().UpdateDotColor(loaded_);
}

// Settles a finished shot in three stages: find the matching group around landing_, pop it or
// place the shot, then drop what has lost its hold.
void BoardDemo::Land(Bubble& shot) {
    BubbleBoard& board = *board_;
    BubbleBoard::BubbleList& onBoard = *board.getBubbleList();
    auto at = [&](GridCell cell) { return board.GetBubbleAtGrid(cell.x, cell.y); };
    // Taken from the shot, since loaded_ already moved on to the next colour when it was fired.
    // The copy also outlives the Destroy call below.
    const int colour = shot.ID;

    // The group of the shot's colour that the landing cell touches, with each member's distance.
    std::vector<std::pair<Bubble*, int>> group;
    std::vector<GridCell> frontier{landing_};
    std::set<std::pair<int, int>> seen{{landing_.x, landing_.y}};
    // Spreads outward one ring at a time: matches touching the landing cell get 1, matches first
    // reached through those get 2, and so on. The landing cell is in seen from the start, so the
    // search never returns to it.
    for (int ring = 1; !frontier.empty(); ++ring) {
        std::vector<GridCell> next;
        for (const GridCell cell : frontier) {
            for (const GridCell near : LinkCells(cell)) {
                Bubble* b = at(near);
                if (!b || b->ID != colour || !b->IsNormalBubble() || !seen.insert({near.x, near.y}).second)
                    continue;
                group.emplace_back(b, ring);
                next.push_back(near);
            }
        }
        frontier = std::move(next);
    }
    // The group leaves out the shot itself, so two members mean three bubbles in all. With one
    // match or none, the shot is replaced by a board bubble in the landing cell.
    if (group.size() < 2) {
        shot.Destroy();
        board.CreateBubbleAt(landing_.x, landing_.y, colour, 0);
        return;
    }

    auto remove = [&](Bubble* b) {
        std::erase(onBoard, b);
        b->DisconnectBubble(true);
    };
    StartRoutine(shot.Kill(0, EliminateType::Normal, nullptr));
    for (const auto& [b, ring] : group) {
        remove(b);
        b->hitBubble.Reset();
        // The ring goes to Kill as its first argument, where the shot itself passed 0, so the
        // value grows with the distance from the landing cell.
        StartRoutine(b->Kill(static_cast<float>(ring), EliminateType::Normal, nullptr));
    }
    // What the pops shake: their neighbours left on the board.
    for (const auto& [popped, ring] : group) {
        for (Bubble* near : popped->linkedBubbles) {
            if (!near || near->markedToKill) continue;
            near->hitBubble = popped;
            near->Shaking();
        }
    }
    // What no longer hangs from the top row falls.
    std::set<Bubble*> held;
    std::vector<Bubble*> reach;
    // The search starts from the top row and marks whatever is linked to it. The popped bubbles
    // have already left the list, so one from the top row cannot count as a hold.
    for (Bubble* b : onBoard) {
        if (b && b->_positionY == 0 && held.insert(b).second) reach.push_back(b);
    }
    while (!reach.empty()) {
        Bubble* b = reach.back();
        reach.pop_back();
        for (const GridCell near : LinkCells(b->Cell())) {
            Bubble* n = at(near);
            if (n && held.insert(n).second) reach.push_back(n);
        }
    }
    // Walks a copy, because remove erases from the board's own list during the loop.
    for (Bubble* b : std::vector<Bubble*>(onBoard)) {
        if (!b || held.contains(b)) continue;
        remove(b);
        StartRoutine(b->drop(0));
    }
}

void BoardDemo::Update() {
    if (!platform::Input::HasCurrent()) return;
    const platform::Input& input = platform::Input::Current();
    if (!board_) {
        if (input.GetKeyDown(platform::Key::Home)) ShowBoard();
        return;
    }
    const platform::Vec2 mouse = input.mousePosition();
    // Aiming comes before the click is handled, so a shot fired in this frame follows the current
    // mouse position.
    if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) Aim(mouse);
    if (input.GetMouseButtonDown(0)) Fire();
    if (Bubble* shot = shot_.Get()) {
        shot->UpdateMove();
        if (shot->isMoveOver) {
            shot_.Reset();
            shot->isMoving = false;
            shot->RemoveTrailObj();
            Land(*shot);
            // The landing changed the board, so the aim is worked out again even if the mouse has
            // not moved.
            Aim(lastMouse_);
        }
    }
}
