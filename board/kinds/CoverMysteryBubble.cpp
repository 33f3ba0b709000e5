/*
 * Colours a mystery bubble and, when its ability fires, turns it into a reward. OnAbility filters
 * the reward table by switch and tutorial level, draws one row by weight and passes its PropId to
 * CreateReward. Kinds 1-4 become a prop bubble announced by message; the others are built by the
 * board in this bubble's cell. That board is taken on the isInit colouring, so it has to come
 * before the ability.
 */
#include "board/kinds/CoverMysteryBubble.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/BubbleSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/MysteryAnimationComponent.h"
#include "data/player/DataManager.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/MysteryRewardConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/loop/Engine.h"

namespace {

int Weight(const MysteryRewardConfig& row) {
    // A negative weight would lower the running total and distort the share of the rows after it.
    return std::max(0, row.Weight);
}

}  // namespace

void CoverMysteryBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    Bubble& bubble = *_bubble;
    bubble.ID = id / 100;
    bubble.special = id % 100;
    colors[0] = bubble.ID;
    _sprite = BubbleSetting::Ins().GetBubbleSprite(bubble.ID, true);
    if (isInit) {
        bubble.killNum = 0;
        bubble.buffer = std::make_unique<BubbleBuffer>(&bubble);
        bubbleBoard = kinds::PlayedBoard();
        // An animation object already present is kept, and its idle effect is not started again.
        if (!bubble.animationCom) {
            bubble.animationCom = std::make_unique<MysteryAnimationComponent>();
            bubble.animationCom->bubble = &bubble;
            bubble.animationCom->PlayIdleAnimation();
        }
    }
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}

void CoverMysteryBubble::OnAbility(const Params& param) {
    BubbleComponent::OnAbility(param);
    platform::Random& random = platform::Engine::Current().random();
    const MysteryRewardConfig* row =
        DrawReward(GetConfigByGuideCondition(MysteryRewardConfig::Datas()), random);
    // With no eligible row nothing is made, even when a test reward is set, since the override
    // only replaces the drawn kind.
    if (!row) return;
    DebugUtils::Log("Tip", "获得  道具球  " + row->Description);
    CreateReward(DataManager::TestMysteryId > 0 ? DataManager::TestMysteryId : row->PropId, random);
    if (_bubble && _bubble->animationCom) _bubble->animationCom->PlayAbilityAnimation({});
}

CoverMysteryBubble::Rows CoverMysteryBubble::GetConfigByGuideCondition(
    const std::vector<MysteryRewardConfig>& rows) {
    const std::string& letter = DataManager::CommConfig().generatetype;
    Rows eligible;
    for (const MysteryRewardConfig& row : rows) {
        if (row.Switch != 1) continue;
        const GuideConfig* guide = GuideConfig::GetGuideConfigByBubbleId(row.PropId, letter);
        // The comparison is strict: a tutorial at level 20 admits its reward from level 21 on. The
        // result holds pointers into `rows`, so the table must outlive it.
        if (guide && guide->Level < GlobalData::CurrentLevel) eligible.push_back(&row);
    }
    return eligible;
}

CoverMysteryBubble::Rows CoverMysteryBubble::GetAllMysteryRewards(
    const std::vector<MysteryRewardConfig>& rows) {
    Rows on;
    for (const MysteryRewardConfig& row : rows) {
        // Looser than the guide filter, which wants exactly 1: a row with Switch 2 is listed here
        // but not there.
        if (row.Switch > 0) on.push_back(&row);
    }
    return on;
}

const MysteryRewardConfig* CoverMysteryBubble::PickReward(const Rows& rows, int r) {
    if (rows.empty()) return nullptr;
    int total = 0;
    for (const MysteryRewardConfig* row : rows) {
        total += Weight(*row);
        // With weights 10, 0 and 30, r from 1 to 10 picks the first row and 11 to 40 the third. A
        // row of weight 0 adds nothing to the total, so for r of 1 or more it is passed over.
        if (total >= r) return row;
    }
    // Reached when r exceeds the total, for example when all weights are 0 and r is 1.
    return rows.front();
}

const MysteryRewardConfig* CoverMysteryBubble::DrawReward(const Rows& rows, platform::Random& random) {
    int total = 0;
    for (const MysteryRewardConfig* row : rows) total += Weight(*row);
    // The upper bound is exclusive, hence the + 1 that lets r equal the total.
    return PickReward(rows, random.Range(1, total + 1));
}

int CoverMysteryBubble::GetColorFromRurroundingBall(platform::Random& random) const {
    BubbleBoard* board = bubbleBoard.Grid();
    if (!_bubble || !board) return 1;
    IBubbleBoard::BubbleList ring;
    board->GetRangeBubbles(_bubble, {_bubble->Cell()}, 1, ring, nullptr);
    std::vector<int> around;
    for (const Bubble* b : ring) {
        // Repeats stay in the list, so a colour is weighted by its count: two bubbles of ID 3 and
        // one of ID 5 give 3 two times in three.
        if (b->IsNormalBubble()) around.push_back(b->ID);
    }
    if (around.empty()) return 1;
    return around[static_cast<std::size_t>(random.Range(0, static_cast<int>(around.size())))];
}

int CoverMysteryBubble::GetColorIgnore(int colour, platform::Random& random) {
    std::vector<int> others;
    // For colour 3 the list is 1, 2, 4, 5, 6. A colour outside 1-6 leaves all six, so the list is
    // never empty.
    for (int c = 1; c <= 6; ++c) {
        if (c != colour) others.push_back(c);
    }
    return others[static_cast<std::size_t>(random.Range(0, static_cast<int>(others.size())))];
}

void CoverMysteryBubble::CreatePropReward(int kind) {
    static constexpr std::array kPropIds{GlobalData::PropBomb, GlobalData::PropFire, GlobalData::PropLight,
                                         GlobalData::PropRainbow};
    // The caller passes only 1-4. The default branch therefore stands for 4, and kind - 1 below
    // stays inside kPropIds.
    switch (kind) {
        case 1:
            GlobalData::ImmediateBombPro();
            break;
        case 2:
            GlobalData::ImmediateFirePro();
            break;
        case 3:
            DataManager::SaveLight(1);
            break;
        default:
            DataManager::SaveRainbow(1);
            break;
    }
    IGamePlayCtr* play = IGamePlayCtr::Current();
    // The prop call above has already run by now, so a failure here only skips the message.
    Bubble* prop =
        play ? play->CreatePropBubble(kPropIds[static_cast<std::size_t>(kind - 1)], _bubble) : nullptr;
    if (!prop) {
        platform::Log::Error("CoverMysteryBubble: no prop bubble of reward " + std::to_string(kind) +
                             " was made; the panel gets none");
        return;
    }
    MsgDispatcher::SendMsg(this, MsgName::MSG_PROP_BUBBLE_GET, {prop, kind});
}

void CoverMysteryBubble::CreateReward(int kind, platform::Random& random) {
    if (!_bubble) return;
    // Prop rewards branch off before the board lookup because they do not need the board.
    if (kind >= 1 && kind <= 4) {
        CreatePropReward(kind);
        return;
    }
    BubbleBoard* board = bubbleBoard.Grid();
    if (!board) {
        platform::Log::Error("CoverMysteryBubble: no board for reward " + std::to_string(kind));
        return;
    }
    const int x = _bubble->_positionX;
    const int y = _bubble->_positionY;
    // A lambda, so that the random source is used only by the kinds that take a surrounding
    // colour.
    const auto around = [&] { return GetColorFromRurroundingBall(random); };
    switch (kind) {
        case 5:
            board->CreateMetalBubble(x, y);
            return;
        case 6:
            board->CreateDiamondBubble(x, y);
            return;
        case 7: {
            // Drawn first because the second colour must differ from it: if c is 4, the other
            // comes from 1, 2, 3, 5 and 6.
            const int c = around();
            board->CreateDoubleColorBubble(x, y, c, GetColorIgnore(c, random));
            return;
        }
        case 8:
            board->CreateChainBubble(x, y, around());
            return;
        case 9:
            board->CreateBlackHoleBubble(x, y);
            return;
        case 10:
            board->CreateDoubleChainBubble(x, y, around());
            return;
        case 11:
            board->CreateSlimeBubble(x, y, around());
            return;
        case 12:
            board->CreateWaterBubble(x, y, around());
            return;
        case 13:
            board->CreateIceBubble(x, y, around());
            return;
        case 14:
            board->CreateSniperBubble(x, y, around());
            return;
        case 15:
            board->CreateAirFishBubble(x, y);
            return;
        case 16:
            board->CreateDeyBubble(x, y, around());
            return;
        case 17:
            board->CreateChangeBubble(x, y);
            return;
        case 18:
            board->CreateFlashBubble(x, y);
            return;
        case 19:
            board->CreatePlaneBubble(x, y, around());
            return;
        default:
            return;
    }
}
