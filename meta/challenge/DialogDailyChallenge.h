#pragma once

#include <any>
#include <optional>
#include <vector>

#include "framework/core/VoidDelegate.h"
#include "framework/ui/DialogBase.h"
#include "meta/DailyChallengeManager.h"
#include "platform/scene/Ref.h"

class ChallengeLevelItem;

namespace platform {
class Text;
}

// The day's challenge: the five stages with their states, the gold and ticket counters that follow
// their bus messages while open, and the way to start the current stage, buy tickets or watch a
// video for one. Arguments: [current stage 1..6, the day's ChallengeMainData]; with any other count
// the stages stay unset and the counters keep the template's values.
class DialogDailyChallenge : public DialogBase {
  public:
    static constexpr int kArgCount = 2;

    DialogDailyChallenge();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDailyChallenge"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

    void RefreshUI();
    void ChangeGold(const VoidDelegate::Params& params);
    void ChangeTickets(const VoidDelegate::Params& params);
    platform::SceneObject* GetStartButton() const { return Btn_Start.Get(); }

    platform::Ref<platform::Text> Text_Ticket, Text_Gold;
    platform::Ref<ChallengeLevelItem> _levelItem1, _levelItem2, _levelItem3, _levelItem4, _levelItem5;
    std::vector<platform::Ref<ChallengeLevelItem>> levelItemLst;
    platform::Ref<platform::SceneObject> Btn_Start;
    std::optional<ChallengeMainData> _mChallengeMainData;
    int challengeLevel = 0;
};
