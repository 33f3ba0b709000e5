#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/IBubbleBoard.h"
#include "board/grid/GridModel.h"
#include "framework/core/IMsgSender.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class IEliminateAction;
class IGamePlayCtr;
class MapData;

// The one concrete board: one level's bubbles on the offset hexagonal grid, built from the level's
// cell records. The grid is the list of bubbles itself (GridModel.h holds the rules); look-ups by cell
// go through an index of the list kept for the whole level. Main thread only.
class BubbleBoard : public IBubbleBoard, public IMsgSender {
  public:
    // What the board asks of the level play, installed by it; an empty member answers as shown.
    struct Services {
        std::function<bool()> IsDailyChallenge;                        // false
        std::function<int()> CurChallengeLevel;                        // GlobalData::CurrentLevel
        std::function<std::string()> StrategyLetter;                   // "A"
        std::function<void(const std::string& letter)> ResetStrategy;  // nothing
        std::function<int(const std::string& letter)> GetRandomID;     // 0
        // Hands the colour to the callback exactly once; empty: at once with GetRandomID's answer.
        std::function<void(const std::string& letter, bool isForce, ColorCallback cb)> GetRandomIDAsync;
        // The colour strategies' choice for the puffer fish, handed to the callback before it
        // returns (1 left, 2 right); empty: no answer (the fish swims right).
        std::function<void(Bubble* fish, DirectionCallback cb)> GetAirDumFishDirection;
        // The strategy's bubbles a shot can reach; empty: none.
        std::function<std::optional<BubbleList>(const std::string& letter)> GetViewableAreaColliderBubbles;
    };
    static void SetServices(Services services);
    // What is installed now, for a layer that fills in its own members.
    static const Services& InstalledServices();
    // Sizes the main camera so that eleven bubbles and 1 % fill the width of a tall screen, and returns
    // the world y one unit below the bottom edge of the screen (the board's place before it slides in);
    // none without a main camera. The level scene fits it before its interface is placed.
    static std::optional<float> FitCamera();

    BubbleBoard();
    ~BubbleBoard() override;

    platform::Ref<platform::SceneObject> TopBar;
    platform::Ref<platform::SceneObject> propParent;
    float SpeedIncrease = 0;
    float lowestBubblePos = 0;
    bool IsDowing = false;
    BubbleList _nextProcessList;
    BubbleList _connectedList;
    BubbleList propHighList;
    platform::Ref<Bubble> CurrentShootBubble;

    MapData* getMapData() override;
    BubbleList* getBubbleList() override;
    void SetPropConnect() override { _connectedList = propHighList; }
    // Loads the level of GlobalData::CurrentLevel (the daily challenge's in the daily challenge) and
    // builds its bubbles; a level that cannot be loaded leaves the board empty (logged).
    void InitBubbleBoard(platform::SceneObject* propParent) override;
    int GetRandomColor() override;
    void GetRandomColor(bool isForce, ColorCallback callback) override;
    // Gives the ghost fresh links, one way, and previews what the loaded prop would remove (or, in the
    // rainbow tutorial, what an ordinary shot matches) in propHighList, highlighted.
    void GetArrowHigh(Bubble* ghost) override;
    // The fire prop's line through start and end: its removable bubbles, lowest row first, each
    // marked with its pop order; it becomes the preview. Every bubble's highlight shows the line.
    std::optional<BubbleList> GetFireList(platform::Vec3 start, platform::Vec3 end) override;
    void GetAirDumFishDirection(Bubble* fish, DirectionCallback callback) override;
    void SetHighFalse() override;
    std::optional<BubbleList> GetGuideList() override;
    std::array<int, 2> CheckPos(platform::Vec3 contact, Bubble* touched) override;
    Bubble* GetBubbleBySite(Bubble* bubble, BubbleSiteType site, GridCell& pos) override;
    Bubble* GetBubbleBySite(int x, int y, BubbleSiteType site, GridCell& pos) override;
    Bubble* GetActiveMachineBubble() override;
    void Destroy() override;
    std::optional<BubbleList> GetAllScreenBubbles(int rows) override;

    // Builds every cell record of the loaded level, in order, on an emptied board.
    void UpdateLoadingMap();
    // One bubble of the id in cell (x, y), linked with its neighbours; null when the factory made none
    // or the id selects no kind (logged; the cell stays empty).
    Bubble* CreateBubbleAt(int x, int y, int id, int cover);
    void SetBubbleLinks(Bubble& bubble, bool isArrow, bool isKill, const BubbleList* killList);
    // SetBubbleLinks in kill mode for every bubble of `kills`, through one index of that list.
    void LinkKillList(const BubbleList& kills);
    Bubble* GetBubbleAtGrid(int x, int y) const;
    // After bubbles were taken off the list: the cell index is rebuilt at its next look-up, even
    // when bubbles were added since and the list's size is back where it was.
    void BubbleListChanged() { cells_.Invalidate(); }
    // The lowest `low` rows, top rows first; the board's reused list (do not keep it across calls).
    BubbleList* GetViewableAreaBubbles(int low, bool isOnlyOrdinary);
    void GetAllMachineBubble();
    // Debug display behind DataManager::TestShowVisibleSwitch: the highlight of each bubble the
    // reachability scanner last found, at scale 1 (show) or 0; those marked to be killed at 0.
    void ShowVisableHightBubble(bool show);

    // One bubble in cell (x, y) with cover 0. A colour c outside 1-6 falls back to green where the
    // operation has a fallback; the others use it unchanged.
    Bubble* CreateNormalBubble(int x, int y, int c);
    Bubble* CreateSniperBubble(int x, int y, int c);
    Bubble* CreateMetalBubble(int x, int y) { return CreateBubbleAt(x, y, 17, 0); }
    Bubble* CreateDiamondBubble(int x, int y) { return CreateBubbleAt(x, y, 18, 0); }
    Bubble* CreateBlackHoleBubble(int x, int y) { return CreateBubbleAt(x, y, 19, 0); }
    Bubble* CreateChainBubble(int x, int y, int c);
    Bubble* CreateDoubleChainBubble(int x, int y, int c);
    Bubble* CreateSlimeBubble(int x, int y, int c) { return CreateBubbleAt(x, y, c * 100 + 9, 0); }
    Bubble* CreateWaterBubble(int x, int y, int c) { return CreateBubbleAt(x, y, c * 100 + 10, 0); }
    Bubble* CreateIceBubble(int x, int y, int c) { return CreateBubbleAt(x, y, c * 100 + 11, 0); }
    Bubble* CreateDoubleColorBubble(int x, int y, int c, int c2) {
        return CreateBubbleAt(x, y, c * 100 + c2, 0);
    }
    Bubble* CreateDeyBubble(int x, int y, int c);
    Bubble* CreateAirFishBubble(int x, int y) { return CreateBubbleAt(x, y, 37, 0); }
    Bubble* CreateChangeBubble(int x, int y) { return CreateBubbleAt(x, y, 38, 0); }
    Bubble* CreateFlashBubble(int x, int y) { return CreateBubbleAt(x, y, 39, 0); }
    Bubble* CreatePlaneBubble(int x, int y, int c) { return CreateBubbleAt(x, y, c * 100 + 12, 0); }
    Bubble* CreateMirrorBubble(int x, int y) { return CreateBubbleAt(x, y, 40, 0); }
    // The four boosters, made by the level controller in `myBubble`'s cell and place; none without one.
    static Bubble* CreateBombPropBubble(Bubble* myBubble);
    static Bubble* CreatelightPropBubble(Bubble* myBubble);
    static Bubble* CreateRainbowPropBubble(Bubble* myBubble);
    static Bubble* CreateFriePropBubble(Bubble* myBubble);

    // One coordinate of cell (x, y)'s local position under the board.
    static float GetPosXByX(int x, int y);
    static float GetPosYByY(int y);
    // Takes the bubble off the list and disconnects it as killed.
    void DisConnectBubble(Bubble* target);
    // The current strategy's bubbles a shot can reach, through the installed services.
    std::optional<BubbleList> GetViewableAreaColliderBubbles();

    // A shot's resolution: the arrival watch (once per frame while bubbles fly), the seat of a
    // landed shot, its resolution, and the drop of everything cut off from the top row.
    void UpdateFlyingBubble();
    void AddFlyingBubble(Bubble* b);
    void UpdateProcessList();
    void DropClear();
    // The elimination-action manager's way to start an action.
    void CalculateBubbleEliminate(IEliminateAction* action);
    // The ring search from `cells`, `times` rings deep: bubbles a prop may remove are appended to
    // `bubbles` (when given, repeats included) and highlighted when isShowHigh.
    void GetBoomHigh(Bubble* bubble, const std::vector<GridCell>& cells, int times, int tempid,
                     bool isShowHigh, BubbleList* bubbles);
    // The range search: bubbles of id 1-10 (not the shot) within `depth` rings, repeats included.
    void GetRangeBubbles(Bubble* bubble, const std::vector<GridCell>& cells, int depth, BubbleList& result,
                         const BubbleList* exclusions);

    // The shot being resolved and the state it leaves for the pops' end.
    platform::Ref<Bubble> _lastFlyingBubble;
    bool needShake = false;            // the shot's neighbours shake when its pops start
    bool needFireDestroy = false;      // the fire prop in flight left the field
    bool fireTouchTheBall = false;     // the fire prop touched a bubble in this shot
    bool FireEliminateFinish = false;  // the fire's touch was resolved in this flight

    // Matching: a colour shot's benefic neighbours act, or its colour group is taken. The walks set
    // each bubble reached its root and grid distance from it (the pop delays).
    void UpdateNormalAndBenificBubbles(Bubble& shot);
    void UpdateNormalBubble(Bubble& shot);
    void UpdateUniversalBubbleFilter(Bubble& shot);
    // The colour walk `times` deep (-1 no limit) into `container`; false when it had to stop at a
    // bubble it could not ask (logged), keeping what it found.
    bool GetConnectedBubble(Bubble& bubble, BubbleList& container, int times);
    void GetConnectedBubbleByColor(Bubble& bubble, BubbleList& container, int color, int times);
    // The combo; a miss also shakes the shot's neighbours and spreads water and ice.
    void ShootCompleted(bool isEliminate);
    void Proliferation();

    // Props: the light's row above the bubble, the rainbow's matches in the lowest 11 rows, and the
    // landing of a prop shot (its targets join the removals).
    BubbleList GetRowBubbleList(const Bubble& bubble, bool isArrow);
    BubbleList GetRainbowList(const Bubble& bubble);
    void UpdatePropsBubble(int id);

    // The benefic neighbours and the possessions of a group: each prepares what its kind or its
    // elimination action will do.
    void UpdateAirFish(const BubbleList& fishList);
    // The fish's swim up its column and along the turning row: the bubbles it bursts (dyes also in
    // `dyes`) and its three path points in world space.
    std::array<platform::Vec3, 3> GetAirDrumFishPathBubble(Bubble& fish, bool left, BubbleList& path,
                                                           BubbleList& dyes);
    void UpdateDeyBubbles(const BubbleList& dyeList);
    void OnDeyRoundBubblesBehavior(Bubble& dye);
    void UpdateFlashBubbles(const BubbleList& flashList);
    void OnFlashBehaviour(const BubbleList& flashList);
    void UpdateMirrorBubbles(const BubbleList& mirrorList);
    void UpdatePlaneBubbles(const BubbleList& planes, const BubbleList& exclusions);
    void UpdateMysteryBubbles(const BubbleList& mysteries);

    // The loaded level's data in place of a file (tests and tools).
    void SetMapData(std::unique_ptr<MapData> data);

    // The board's movement: the entry slide, the settling after a shot, and the daily challenge's
    // timed descent with its warning, defeat and the clock and frozen props (BoardMovement.cpp).
    static constexpr float IceTime = 6;  // seconds the frozen prop holds the descent
    bool IsIceSkillTime = false;
    float _time = 0;                // the descent countdown's one-second accumulator
    float _countTimeChallenge = 0;  // whole seconds left to the next descent step

    // Finds the lowest bubble (lowestBubblePos, lowestBubbleY, GlobalData::LowestBubblePos).
    void UpdateBoardedBubbles();
    // One frame of the move to the resting height; at the target the move ends.
    void UpdateMoving();
    // The entry move is over (only while Loading): "MSG_FORT_UPDATE" {true, a std::function<void()>
    // that the in-level panel calls to start play}.
    void AdmissionMoveEnd();
    // The settling after a shot is over (only in gameStarted): the shot ends.
    void CheckerboardComplete();
    // Pulls a lowest row that rose above the screen's limit back into view, unless a step runs.
    void CheckOutScreen();
    // One frame of the descent countdown; it stands still while the frozen prop holds it.
    void UpdateTimeMoveDown();
    // One descent step; when it completes with the lowest row at or below moveLowestLimit, the level
    // is lost.
    void UpdateTimeMoveDownStart();
    // The warning on at or below moveWarningLimit, off above it.
    void CheckWarningLimit();
    // Stops a running step or lift (a stopped step checks no defeat) and lifts the board from there.
    void UpdateTimeMoveUp();
    // "MSG_SHOW_CLOCK_EFFECT_UI", then UpdateTimeMoveUp.
    void ClockSkill() override;
    // A second call during a hold restarts it and drops the first call's onEnd.
    void IceSkill(std::function<void()> onEnd) override;

  protected:
    void Update() override;

  private:
    // World y of the lowest row.
    float LowestRowHeight() const;

    bool _isFirst = true;  // the next move step starts a new move
    float _moveDis = 0;    // the distance of the current move at its first step
    platform::TimerHandle idisposable;
    platform::Tween moveTween;

    // What every bubble of a build shares, looked up once per build: the holder's rotation and the
    // layer order of bubbles at rest.
    struct Look {
        platform::Vec3 rotation;
        int order = 0;
    };
    static Look CurrentLook();
    Bubble* CreateBubbleAt(int x, int y, int id, int cover, const Look& look);

    // Part of a shot's resolution.
    bool SeatInLandingCell(Bubble& b, IGamePlayCtr* play);
    void RemoveProcessList(Bubble& shot, IGamePlayCtr& play, bool finishing);
    static void SendRemoveEvent(int size);
    Bubble* GetConnectedSpreadBubble(Bubble& b, const BubbleList& area);
    // Every cell of each of `times` rings around `cells`, ring by ring (repeats across rings); the
    // board's reused list.
    const std::vector<GridCell>& RingCells(const std::vector<GridCell>& cells, int times);

    // The bubble list by cell (look-ups are logically const), and the kill list's while it is linked.
    mutable CellIndex<Bubble> cells_;
    CellIndex<Bubble> killCells_;
    std::unique_ptr<MapData> ownMapData_;
    MapData* mapData_ = nullptr;
    BubbleList sortBubbles_;
    BubbleList viewableBubbles_;
    // Reused by every shot's resolution, so a warm board resolves without allocating.
    BubbleList dyeNeighbours_, fishNeighbours_, flashNeighbours_, mirrorNeighbours_;
    BubbleList planeMembers_, mysteryMembers_;
    std::array<BubbleList, 6> colourGroups_;
    BubbleList spreaders_, newCovers_, spreadFinished_;
    std::vector<std::pair<Bubble*, std::size_t>> dropWalk_;
    BubbleList dropSet_;
    std::vector<GridCell> ring_, nextRing_, ringCells_;
    std::unordered_set<long long> ringKeys_;
};
