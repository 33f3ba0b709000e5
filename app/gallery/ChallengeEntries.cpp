#include <any>
#include <functional>
#include <vector>

#include "app/gallery/Gallery.h"
#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "meta/DailyChallengeManager.h"
#include "meta/challenge/DialogDailyChallenge.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

namespace {

// A player at level 30 with the challenge switched on, two tickets and the day drawn at `stage`.
void ChallengeDay(int stage) {
    CommConfigBean config = DataManager::CommConfig();
    config.DailyChallenge = true;
    DataManager::SetCommConfig(config);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 30;
    CommHttpManager::SaveUserInfo(info, false);
    DailyChallengeManager& challenge = DailyChallengeManager::Instance();
    challenge.GetData();  // the day's first read starts it afresh
    DataManager::SetDailyChallengeLevel(stage);
}

DialogDailyChallenge* OpenChallenge(int stage) {
    ChallengeDay(stage);
    DailyChallengeManager& challenge = DailyChallengeManager::Instance();
    return dynamic_cast<DialogDailyChallenge*>(DialogMgr::Instance().ShowDialog(
        DialogName::DialogDailyChallenge, {challenge.curChallengeLevel(), challenge.GetData()}));
}

const GalleryRegistrar kChallenge("DialogDailyChallenge", [] { return OpenChallenge(3) != nullptr; });

// The pointer on the challenge's start button with its text window shown, once the dialog has slid
// in, as the tutorial's second step comes.
const GalleryRegistrar kGuide("DialogDailyChallengeGuide", [] {
    DialogDailyChallenge* dialog = OpenChallenge(1);
    if (!dialog) return false;
    platform::Engine::Current().timers().After(
        0.5, *dialog, [button = platform::Ref<platform::SceneObject>(dialog->GetStartButton())] {
            const std::function<void()> none;
            DialogMgr::Instance().ShowDialog(
                DialogName::DialogDailyChallengeGuide,
                {button, 2, none, none, 0.0f, -211.0f, ChallengeGuideType::Guide2, true});
        });
    return true;
});

// Stage 4's reward: coins, a light and a frozen booster.
const GalleryRegistrar kReward("DialogDailyClgReward", [] {
    ChallengeDay(5);
    std::vector<ChallengeRewardData> rewards{
        {GlobalData::Gold, 200}, {GlobalData::PropLight, 1}, {GlobalData::PropFrozen, 1}};
    DailyChallengeManager::Instance().lastChallengeRewards = rewards;
    DataManager::SetIsReceiveChallengeReward(true);
    return DialogMgr::Instance().ShowDialog(DialogName::DialogDailyClgReward, {rewards}) != nullptr;
});

const GalleryRegistrar kTicket("DialogTicketBuy", [] {
    ChallengeDay(1);
    return DialogMgr::Instance().ShowDialog(DialogName::DialogTicketBuy, {}) != nullptr;
});

const GalleryRegistrar kHelp("DialogCommonHelp", [] {
    return DialogMgr::Instance().ShowDialog(DialogName::DialogCommonHelp, {}) != nullptr;
});

}  // namespace
