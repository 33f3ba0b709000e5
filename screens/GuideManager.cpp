/*
 * Chooses the tutorial of the current level and carries it from its first show to the win.
 * CheckGuide looks up the row and copies it into CurrentGuide, which the other methods read, so it
 * has to run before them. IsFirstShow ties the two analytics events together: CheckGuide sets it
 * with the start and CloseGuideDialog clears it with the finish. ActivationProp writes the level
 * into the caller's info, and once the user info holds that level FindGuide returns no row for it.
 */
#include "screens/GuideManager.h"

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/DialogMgr.h"
#include "play/GamePlayCtr.h"

namespace {

const GuideConfig* FindGuide(int level) {
    const std::string& strategy = DataManager::CommConfig().generatetype;
    // Progress is a single number, so a pass covers the lower levels too: with 7 stored, levels 1
    // to 7 get no row and level 8 is searched.
    if (CommHttpManager::GetUserInfo().CurrentGuide >= level) return nullptr;
    for (const GuideConfig& row : GuideConfig::Datas()) {
        if (row.GuideSwitch && row.Level == level && row.GenerateType.find(strategy) != std::string::npos)
            return &row;
    }
    return nullptr;
}

}  // namespace

void GuideManager::CheckGuide() {
    isGuideDialogShow = false;
    isGuideTipShow = false;
    const GuideConfig* chosen = FindGuide(GlobalData::CurrentLevel);
    // The same row again (or none again) changes nothing: a lost level keeps its first show.
    const bool same = chosen ? CurrentGuide && CurrentGuide->Id == chosen->Id : !CurrentGuide;
    if (same) return;
    IsFirstShow = false;
    if (!chosen) {
        CurrentGuide.reset();
        return;
    }
    CurrentGuide = *chosen;
    const std::string key = FirstShowKey(chosen->Id);
    if (ProfileMgr::HasKey(key)) return;
    // HasKey tests presence, so the stored 0 is enough to stop a second start event for this row.
    ProfileMgr::SaveInt(key, 0);
    IsFirstShow = true;
    DotManager::Instance().sendEvent("tutorial_start", DottingType::Tga,
                                     DotManager::EventValues{{"type", chosen->Id}});
}

bool GuideManager::ShowGuide() {
    GamePlayCtr::Instance().ShowTips();
    return IsHaveGuide();
}

bool GuideManager::IsShowGuide() const {
    return CurrentType() == GuideType::NewGuide && !isGuideDialogShow;
}

void GuideManager::CloseGuideDialog() {
    if (!IsFirstShow) return;
    IsFirstShow = false;
    // CurrentGuide holds a row here: CheckGuide clears IsFirstShow before it drops a row and sets
    // it only after copying one.
    DotManager::Instance().sendEvent("tutorial_finish", DottingType::Tga,
                                     DotManager::EventValues{{"tutorial_type", CurrentGuide->Id}});
}

void GuideManager::ActivationProp(UserNetInfo& info) {
    if (!CurrentGuide) return;
    info.CurrentGuide = CurrentGuide->Level;
    switch (CurrentType()) {
        case GuideType::RainbowPropGuide:
            info.lockRainbow = 1;
            break;
        case GuideType::LightPropGuide:
            info.lockLight = 1;
            break;
        case GuideType::BombPropGuide:
            info.lockBomb = 1;
            break;
        default:
            // Fire unlocks on its first shot; the panel lets its button work from its level on.
            break;
    }
    if (DialogMgr::Instance().isShowDialog(CurrentGuide->DialogType))
        DialogMgr::Instance().HideDialog(CurrentGuide->DialogType);
}

GuideType GuideManager::CurrentType() const {
    return CurrentGuide ? static_cast<GuideType>(CurrentGuide->GuideType) : GuideType::None;
}
