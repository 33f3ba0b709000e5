/*
 * Builds a level's bubbles on the hexagonal grid and answers questions about them by cell.
 * InitBubbleBoard picks the level, loads its records, places the board by the camera and hands
 * over to UpdateLoadingMap, which turns the records into bubbles through CreateBubbleAt. The
 * bubble list and its index cells_ are the shared state and must stay in step: Appended follows an
 * addition here, BubbleListChanged a removal. Landing, neighbour and visibility rules live in free
 * functions, which receive the list or a look-up by cell. Level-specific answers come from the
 * installed services, so these should be set before InitBubbleBoard runs.
 */
#include "board/grid/BubbleBoard.h"

#include <algorithm>
#include <string>

#include "board/BubbleSetting.h"
#include "board/GameLayout.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/MapData.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace {

using Slot = ServiceSlot<BubbleBoard::Services>;

bool IsDailyChallenge() {
    const auto& s = Slot::Get();
    // The member is tested first because calling an empty std::function throws.
    return s.IsDailyChallenge && s.IsDailyChallenge();
}

std::string StrategyLetter() {
    const auto& s = Slot::Get();
    return s.StrategyLetter ? s.StrategyLetter() : "A";
}

// The rotation every new bubble takes: that of the bubble holder template.
platform::Vec3 HolderRotation() {
    const auto holder = BubbleSetting::Ins().TheBubbleHolder.Get();
    return holder ? holder->transform().localEulerAngles() : platform::Vec3{};
}

}  // namespace

std::optional<float> BubbleBoard::FitCamera() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return std::nullopt;
    const float ratio =
        static_cast<float>(platform::Screen::height()) / static_cast<float>(platform::Screen::width());
    // The orthographic size is half the view height, so multiplying the wanted width by
    // height/width gives the height that shows it. At 1080 x 2160 the ratio is 2 and exactly 11.11
    // diameters fit across. At 3:4 the ratio 1.33 is raised to 1.77, which keeps the height and
    // widens the view to about 14.7 diameters.
    camera->SetOrthographicSize(GlobalData::Bubble_Diameter * 11 * 1.01f * std::max(ratio, 1.77f) * 0.5f);
    // BottomPivotHeight acts as a fraction of the camera's pixel height. The conversion to world
    // space must follow the resize above, since it depends on the orthographic size.
    const float pixelY = GlobalData::BottomPivotHeight * static_cast<float>(camera->pixelHeight());
    return camera->ScreenToWorldPoint({0, pixelY, 0}).y - 1;
}

namespace {

// A colour 1-6, else green.
int ColourOrGreen(int c) {
    return c >= 1 && c <= 6 ? c : 1;
}

}  // namespace

BubbleBoard::BubbleBoard() = default;
BubbleBoard::~BubbleBoard() = default;

void BubbleBoard::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const BubbleBoard::Services& BubbleBoard::InstalledServices() {
    return Slot::Get();
}

MapData* BubbleBoard::getMapData() {
    return mapData_;
}

// The list is made at the first request, so callers never get null, even before a level is loaded.
IBubbleBoard::BubbleList* BubbleBoard::getBubbleList() {
    if (!_bubbleList) _bubbleList.emplace();
    return &*_bubbleList;
}

// Frees the data the board owned before, so pointers from an earlier getMapData to that data must
// not be kept. Null is accepted and leaves UpdateLoadingMap with an empty board.
void BubbleBoard::SetMapData(std::unique_ptr<MapData> data) {
    ownMapData_ = std::move(data);
    mapData_ = ownMapData_.get();
}

void BubbleBoard::InitBubbleBoard(platform::SceneObject* props) {
    const Services& services = Slot::Get();
    const bool daily = IsDailyChallenge();
    const int level =
        daily && services.CurChallengeLevel ? services.CurChallengeLevel() : GlobalData::CurrentLevel;
    const std::string letter = StrategyLetter();
    // The strategy is reset before any bubble is built, under the same letter that is logged
    // below.
    if (services.ResetStrategy) services.ResetStrategy(letter);
    DebugUtils::Log("Tips",
                    "进入关卡" + std::to_string(level) + "   策略：" + letter + "  是否是挑战：" +
                        (daily ? "True" : "False"),
                    "white");

    SpeedIncrease = 0;
    _LoadUpAddSpeed = 1;
    propParent = props;
    if (props) props->SetParent(&gameObject());

    // A direct reply loads into the shared instance, which the board only points at; otherwise it
    // owns fresh data. Either way mapData_ is set before the load.
    if (MapData::Instance().isDirectReply) {
        mapData_ = &MapData::Instance();
    } else {
        SetMapData(std::make_unique<MapData>());
    }
    int realLevel = level;
    const bool loaded = mapData_->LoadDataNew(level, realLevel);
    gameObject().SetName("Level_" + std::to_string(realLevel));
    MsgDispatcher::SendMsg(this, MsgName::MSG_FORT_UPDATE, {false});

    // Only the height changes. Without a main camera the board stays where it is.
    if (const std::optional<float> below = FitCamera()) {
        platform::Vec3 at = transform().position();
        at.y = *below;
        transform().SetPosition(at);
    }
    if (props) props->transform().SetLocalPosition({});

    if (loaded) {
        UpdateLoadingMap();
    } else {
        platform::Log::Error("BubbleBoard: level " + std::to_string(level) +
                             " could not be loaded; the board stays empty");
        getBubbleList()->clear();
    }
    if (TopBar) TopBar->SetActive(daily);
}

void BubbleBoard::UpdateLoadingMap() {
    getBubbleList()->clear();
    // Emptied because CreateBubbleAt collects the colours again. Records with ids 3, 1, 3 and 307
    // leave the list as 3, 1: first-seen order, no repeats, plain colours only.
    GlobalData::useColorList.clear();
    if (!mapData_) return;
    getBubbleList()->reserve(mapData_->BubbleData.size());
    // Starts the index from the emptied list, so that each bubble made below only has to be
    // appended to it.
    cells_.Rebuild(*getBubbleList());
    const Look look = CurrentLook();
    for (const CellRecord& record : mapData_->BubbleData)
        CreateBubbleAt(record.column, record.y, record.id, record.cover2, look);
}

BubbleBoard::Look BubbleBoard::CurrentLook() {
    return {HolderRotation(), GameLayout::Ins().BubbleLayout1};
}

Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int id, int cover) {
    return CreateBubbleAt(x, y, id, cover, CurrentLook());
}

Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int id, int cover, const Look& look) {
    Bubble* bubble = BubbleFactory::CreateBubble(id, &gameObject(), GlobalData::GetMapLocalPosition(x, y),
                                                 look.rotation, GlobalData::Bubble_Diameter, cover);
    if (!bubble) return nullptr;
    // Checked before the component is used and before the bubble joins the list, so a rejected
    // bubble is never indexed or linked.
    if (!bubble->component) {
        platform::Log::Error("BubbleBoard: bubble id " + std::to_string(id) + " at (" + std::to_string(x) +
                             ", " + std::to_string(y) + ") has no kind; the cell stays empty");
        bubble->Destroy();
        return nullptr;
    }
    platform::SceneObject& object = bubble->gameObject();
    object.SetName(object.name() + "_" + std::to_string(x) + "_" + std::to_string(y) + "_" +
                   std::to_string(id));
    bubble->component->SetBubbleColor(id, false, look.order, true);
    // The cell must be set before the bubble is indexed and linked, as both work from it.
    bubble->_positionX = x;
    bubble->_positionY = y;
    if (id >= 1 && id <= 6 &&
        std::ranges::find(GlobalData::useColorList, id) == GlobalData::useColorList.end())
        GlobalData::useColorList.push_back(id);
    getBubbleList()->push_back(bubble);
    cells_.Appended(*getBubbleList());
    // Finds only neighbours already on the list; while a level is being built, later bubbles meet
    // this one when their own turn comes.
    SetBubbleLinks(*bubble, false, false, nullptr);
    bubble->SetCircleColliderEnable(true);
    return bubble;
}

void BubbleBoard::SetBubbleLinks(Bubble& bubble, bool isArrow, bool isKill, const BubbleList* killList) {
    // A position of -1, -1 means the bubble has no cell and so no neighbours. Both values must be
    // -1 for the bubble to be skipped.
    if (bubble._positionX == -1 && bubble._positionY == -1) return;
    if (isKill) {
        // Kill mode looks for neighbours within killList instead of the whole board, and without a
        // list it does nothing. The leading :: is needed because the member of the same name hides
        // the free function.
        if (killList) ::SetBubbleLinks(*getBubbleList(), bubble, isArrow, true, killList);
        return;
    }
    LinkNeighbours(bubble, isArrow, false, [this](GridCell cell) { return GetBubbleAtGrid(cell.x, cell.y); });
}

void BubbleBoard::LinkKillList(const BubbleList& kills) {
    // One index serves the whole pass, so kills must not change until the loop below ends.
    killCells_.Rebuild(kills);
    // Room for all six neighbours first, so the links grow no list while a shot resolves.
    for (Bubble* b : kills) {
        if (b) b->killLinkedBubbles.reserve(6);
    }
    for (Bubble* b : kills) {
        if (!b || (b->_positionX == -1 && b->_positionY == -1)) continue;
        LinkNeighbours(*b, false, true,
                       [this, &kills](GridCell cell) { return killCells_.Find(kills, cell); });
    }
}

// Being const, it does not create the list; before the first getBubbleList every cell reads as
// empty.
Bubble* BubbleBoard::GetBubbleAtGrid(int x, int y) const {
    return _bubbleList ? cells_.Find(*_bubbleList, {x, y}) : nullptr;
}

IBubbleBoard::BubbleList* BubbleBoard::GetViewableAreaBubbles(int low, bool isOnlyOrdinary) {
    return ::GetViewableAreaBubbles(*getBubbleList(), low, isOnlyOrdinary, sortBubbles_, viewableBubbles_);
}

// Depends on lowestBubbleY, which must be up to date for the current bubbles. The previous result
// is replaced, and GetActiveMachineBubble takes its first entry.
void BubbleBoard::GetAllMachineBubble() {
    machineBubbleList = ::GetAllMachineBubble(*getBubbleList(), lowestBubbleY);
}

int BubbleBoard::GetRandomColor() {
    const auto& s = Slot::Get();
    return s.GetRandomID ? s.GetRandomID(StrategyLetter()) : 0;
}

void BubbleBoard::GetRandomColor(bool isForce, ColorCallback callback) {
    const auto& s = Slot::Get();
    if (s.GetRandomIDAsync) {
        s.GetRandomIDAsync(StrategyLetter(), isForce, std::move(callback));
    } else {
        IBubbleBoard::GetRandomColor(isForce, std::move(callback));
    }
}

void BubbleBoard::SetHighFalse() {
    for (Bubble* b : *getBubbleList()) {
        if (b) b->SetHightLightActive(false);
    }
}

std::optional<IBubbleBoard::BubbleList> BubbleBoard::GetGuideList() {
    const BubbleList* area = GetViewableAreaBubbles(11, false);
    if (!area) return std::nullopt;
    // Returned as a copy, because the next GetViewableAreaBubbles call reuses the list behind the
    // pointer.
    return *area;
}

std::array<int, 2> BubbleBoard::CheckPos(platform::Vec3 contact, Bubble* touched) {
    CurrentShootBubble = touched;
    // Contact, origin and touched bubble are all in world space. The board moves during play, so
    // its origin is read afresh for each landing.
    const platform::Vec3 origin = transform().position();
    LandingBoard board{origin.x, origin.y,
                       [this](GridCell cell) { return GetBubbleAtGrid(cell.x, cell.y) != nullptr; }};
    std::optional<LandingHit> hit;
    if (touched) {
        const platform::Vec3 at = touched->transform().position();
        hit = LandingHit{touched->Cell(), {at.x, at.y}};
    }
    const GridCell cell = ::CheckPos({contact.x, contact.y}, hit, board);
    return {cell.x, cell.y};
}

Bubble* BubbleBoard::GetBubbleBySite(Bubble* bubble, BubbleSiteType site, GridCell& pos) {
    if (!bubble) {
        // Resets the output too, so the caller does not read a cell left from an earlier search.
        pos = kNoCell;
        return nullptr;
    }
    return GetBubbleBySite(bubble->_positionX, bubble->_positionY, site, pos);
}

Bubble* BubbleBoard::GetBubbleBySite(int x, int y, BubbleSiteType site, GridCell& pos) {
    return ::GetBubbleBySite([this](GridCell cell) { return GetBubbleAtGrid(cell.x, cell.y); }, x, y, site,
                             pos);
}

Bubble* BubbleBoard::GetActiveMachineBubble() {
    return machineBubbleList.empty() ? nullptr : machineBubbleList.front();
}

// Drops only the machine bubbles and the moving flag; the bubble list and the map data remain.
void BubbleBoard::Destroy() {
    machineBubbleList.clear();
    IsDowing = false;
}

std::optional<IBubbleBoard::BubbleList> BubbleBoard::GetAllScreenBubbles(int rows) {
    return ::GetAllScreenBubbles(*getBubbleList(), rows, lowestBubbleY);
}

void BubbleBoard::ShowVisableHightBubble(bool show) {
    if (!DataManager::TestShowVisibleSwitch) return;
    for (Bubble* b : AllVisualBubble) {
        if (!b) continue;
        if (platform::SceneObject* high = b->HighLight())
            high->transform().SetLocalScale(show && !b->markedToKill ? 1.0f : 0.0f);
    }
}

Bubble* BubbleBoard::CreateNormalBubble(int x, int y, int c) {
    return CreateBubbleAt(x, y, ColourOrGreen(c), 0);
}

// Sniper ids are 11-16, so colour 3 gives 13. The fallback matters: an unchecked 7 would give 17,
// the id CreateMetalBubble uses, whereas here it becomes 11.
Bubble* BubbleBoard::CreateSniperBubble(int x, int y, int c) {
    return CreateBubbleAt(x, y, ColourOrGreen(c) + 10, 0);
}

// The colour goes in the hundreds and the kind in the last two digits: colour 4 gives 407 here and
// 408 for the double chain.
Bubble* BubbleBoard::CreateChainBubble(int x, int y, int c) {
    return CreateBubbleAt(x, y, ColourOrGreen(c) * 100 + 7, 0);
}

Bubble* BubbleBoard::CreateDoubleChainBubble(int x, int y, int c) {
    return CreateBubbleAt(x, y, ColourOrGreen(c) * 100 + 8, 0);
}

// Ids are 31-36. Without the fallback, colour 7 would give 37, the id of CreateAirFishBubble.
Bubble* BubbleBoard::CreateDeyBubble(int x, int y, int c) {
    return CreateBubbleAt(x, y, ColourOrGreen(c) + 30, 0);
}

void BubbleBoard::GetAirDumFishDirection(Bubble* fish, DirectionCallback callback) {
    const auto& s = Slot::Get();
    if (s.GetAirDumFishDirection) s.GetAirDumFishDirection(fish, std::move(callback));
}

namespace {

Bubble* CreatePropFor(int id, Bubble* myBubble) {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    return play ? play->CreatePropBubble(id, myBubble) : nullptr;
}

}  // namespace

Bubble* BubbleBoard::CreateBombPropBubble(Bubble* myBubble) {
    return CreatePropFor(1001, myBubble);
}

Bubble* BubbleBoard::CreatelightPropBubble(Bubble* myBubble) {
    return CreatePropFor(1002, myBubble);
}

Bubble* BubbleBoard::CreateRainbowPropBubble(Bubble* myBubble) {
    return CreatePropFor(1003, myBubble);
}

Bubble* BubbleBoard::CreateFriePropBubble(Bubble* myBubble) {
    return CreatePropFor(1004, myBubble);
}

// Takes the row as well, because on the offset grid a column's x depends on its row.
float BubbleBoard::GetPosXByX(int x, int y) {
    return GlobalData::GetMapLocalPosition(x, y).x;
}

// Column 0 can stand for the whole row, as a row's cells share one height.
float BubbleBoard::GetPosYByY(int y) {
    return GlobalData::GetMapLocalPosition(0, y).y;
}

void BubbleBoard::DisConnectBubble(Bubble* target) {
    if (!target) return;
    if (_bubbleList) {
        std::erase(*_bubbleList, target);
        // Erasing shifts the later entries, so the index must be invalidated. It is done before
        // the disconnect, so look-ups made from then on no longer find the target.
        BubbleListChanged();
    }
    target->DisconnectBubble(true);
}

std::optional<IBubbleBoard::BubbleList> BubbleBoard::GetViewableAreaColliderBubbles() {
    const auto& s = Slot::Get();
    if (!s.GetViewableAreaColliderBubbles) return std::nullopt;
    return s.GetViewableAreaColliderBubbles(StrategyLetter());
}
