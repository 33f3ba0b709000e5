/*
 * Turns the level record, the saved user record and the configuration tables into grid positions,
 * free prop charges, unlock tests and icons. Charges come by two paths: reading a button's
 * fraction turns a full combo into a fire or clock charge, while the number of fallen bubbles
 * earns the frozen and bomb charges. The combo and the charge counts are shared statics, so a
 * grant stays until the level record is reset or the count is written elsewhere. Score and
 * remaining shots are stored first and announced by message afterwards.
 */
#include "board/GlobalData.h"

#include "board/BoardSource.h"
#include "board/GameSetting.h"
#include "board/GridCell.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kComboForCharge = 8;
constexpr int kDropsForCharge = 9;
constexpr int kBombTutorialType = 1001;
constexpr int kLastTutorialLevel = 12;

int SavedCurrentLevel() {
    return BoardSource::Current().GetUserInfo().CurrentLevel;
}

// The saved record's flag of a booster, 1 when it is unlocked; 0 for any other id.
int SavedPropLock(int id) {
    const UserNetInfo& record = BoardSource::Current().GetUserInfo();
    switch (id) {
        case GlobalData::PropBomb:
            return record.lockBomb;
        case GlobalData::PropLight:
            return record.lockLight;
        case GlobalData::PropRainbow:
            return record.lockRainbow;
        case GlobalData::PropFire:
            return record.lockFire;
        default:
            return 0;
    }
}

// The grey share of a combo-charged button; the call that finds a full combo grants the charge.
float ComboPro(int& charge) {
    // A held charge returns before the combo is looked at, so the combo is neither spent nor reset
    // while the charge waits.
    if (charge != 0) return 1;
    // Each combo step removes an eighth of the grey: a combo of 3 gives 1 - 0.375 = 0.625, and 7
    // gives 0.125.
    if (GlobalData::ComboCount < kComboForCharge)
        return 1 - 0.125f * static_cast<float>(GlobalData::ComboCount);
    // Fire and clock draw on this one combo, so whichever getter first finds it full takes it; the
    // other then sees 0 and returns 1.
    GlobalData::ComboCount = 0;
    charge = 1;
    return 0;
}

}  // namespace

float GlobalData::BUBBLE_FIRE_RADIUS() {
    return GameSetting::Ins().AccurateFire + 0.3f;
}

float GlobalData::FlyingSpeedDiv() {
    return GameSetting::Ins().BubbleSpeed;
}

float GlobalData::FireFlyingSpeedDiv() {
    return GameSetting::Ins().FireBubbleSpeed;
}

float GlobalData::FlyingAddSpeedDiv() {
    return GameSetting::Ins().BubbleAddSpeed;
}

void GlobalData::SetFlyingAddSpeedDiv(float speed) {
    GameSetting::Ins().BubbleAddSpeed = speed;
}

float GlobalData::movingSpeed() {
    return GameSetting::Ins().BoardSpeed;
}

platform::Vec3 GlobalData::GetMapLocalPosition(int x, int y) {
    // Cell (2, -1) lies on an odd row: x = 0.455 * 2 + 0.225 = 1.135 and y = -0.40, so lower rows
    // get lower positions.
    const float shift = IsOddRow(y) ? Bubble_Radius : 0;
    return {BubbleRadiusAddReduceX() * static_cast<float>(x) + shift,
            BubbleRadiusAddReduceY() * static_cast<float>(y), 0};
}

void GlobalData::SetRemainBubbleShoot(int value) {
    if (value < 0) return;
    remainBubbleShoot = value;
    MsgDispatcher::SendMsg(this, MsgName::REFRESHUD, {value});
}

void GlobalData::SetScore(int score, bool cover) {
    CurrentScore = cover ? score : CurrentScore + score;
    // The message carries the new total, not the amount added: at 100, SetScore(30, false) sends
    // 130.
    MsgDispatcher::SendMsg(&Instance(), MsgName::MSG_SCORE_UPDATE, {CurrentScore, cover});
}

float GlobalData::GetFirePro() {
    return ComboPro(fireCount);
}

float GlobalData::GetClockPro() {
    return ComboPro(clockCount);
}

void GlobalData::ImmediateFirePro() {
    ComboCount = kComboForCharge;
    fireCount = 1;
}

void GlobalData::ImmediateBombPro() {
    // Grants the charge without the drop count and unlock test of CheckBomb, and leaves
    // IsActiveBomb as it was.
    bombCount = 1;
    Instance().IsGetBomb = true;
}

void GlobalData::ImmediateFrozenPro() {
    frozenCount = 1;
    Instance().IsGetFrozen = true;
}

void GlobalData::CheckPropDrop(int count) {
    // The two tests are independent, so one shot that drops 9 bubbles can earn both charges.
    CheckFrozen(count);
    CheckBomb(count);
}

void GlobalData::CheckFrozen(int count) {
    GlobalData& self = Instance();
    // Cleared before the early return, so the flag speaks for the latest call only: a following
    // shot that drops 4 bubbles turns it off even though the charge is still held.
    self.IsGetFrozen = false;
    if (count < kDropsForCharge || frozenCount != 0) return;
    frozenCount = 1;
    self.IsGetFrozen = true;
}

void GlobalData::CheckBomb(int count) {
    GlobalData& self = Instance();
    self.IsGetBomb = false;
    self.IsActiveBomb = false;
    if (count < kDropsForCharge || bombCount != 0) return;
    const bool bombTutorial = BoardSource::Current().CurrentGuideType() == kBombTutorialType;
    // The running tutorial stands in for the unlock; the saved flag is read only outside it.
    if (!bombTutorial && SavedPropLock(PropBomb) != 1) return;
    bombCount = 1;
    self.IsGetBomb = true;
}

bool GlobalData::IsUnlockProps(int id) {
    // These two have no case in SavedPropLock, which would return 0 and make them look locked, so
    // they are answered first.
    if (id == Gold || id == Diamond) return true;
    return SavedPropLock(id) == 1;
}

bool GlobalData::IsUnlockSkinLevel() {
    return SavedCurrentLevel() <= DataManager::SkinConfig().SkinLevel;
}

bool GlobalData::IsPassGuide() {
    // Level 12 itself still counts as tutorial; the test first holds at a saved level of 13.
    return SavedCurrentLevel() > kLastTutorialLevel;
}

bool GlobalData::IsOpenChallenge() {
    return DataManager::CommConfig().DailyChallenge;
}

bool GlobalData::IsUnlockChallengeLevel() {
    return SavedCurrentLevel() >= DailyChallengeUnlockLevel && IsOpenChallenge();
}

const GuideConfig* GlobalData::GetGuideByType(int type) {
    const std::string& letter = DataManager::CommConfig().generatetype;
    for (const GuideConfig& row : GuideConfig::Datas()) {
        // GenerateType is searched as text, so one row can serve several letters: "b" matches a
        // row holding "abc".
        if (row.GuideType == type && row.GenerateType.find(letter) != std::string::npos) return &row;
    }
    return nullptr;
}

bool GlobalData::IsFirstPlayLevel() {
    // With a saved level of 20, playing 20 is a first play and replaying 19 is not.
    return CurrentLevel >= SavedCurrentLevel();
}

bool GlobalData::isCanSkinGuide() {
    return !EnterSkinGuide && !EnterChallengeGuide && !BoardSource::Current().IsAutoChanllenge();
}

bool GlobalData::IsNoNetwork() {
    return !platform::Reachability::IsReachable();
}

bool GlobalData::IsGoogleChannel() {
    return Config::Current().channel == "Google";
}

bool GlobalData::IsNoChannel() {
    const std::string& channel = Config::Current().channel;
    return channel == "Google" || channel == "AppStore";
}

bool GlobalData::IsShowAppStore() {
    return DataManager::CommConfig().crtStore && IsNoChannel();
}

void GlobalData::Quit() {
    if (platform::Engine::HasCurrent()) platform::Engine::Current().Quit();
}

const M_SpritesNoKey& GlobalData::PropIconSprites() {
    // Static, so the reference returned when the list cannot be loaded stays valid after the call.
    static const M_SpritesNoKey empty;
    // The resource cache keeps the list, so it is read once.
    const auto sprites = platform::Resources().LoadRecord<M_SpritesNoKey>("Data/PropIconSprites");
    return sprites ? *sprites : empty;
}

platform::SpritePtr GlobalData::GetPropIcon(std::string_view name) {
    for (const platform::SpritePtr& sprite : PropIconSprites().spriteTags) {
        // The list may hold null entries; they are skipped before the name is read.
        if (sprite && sprite->name() == name) return sprite;
    }
    return nullptr;
}

bool GlobalData::CheckLeftDisplacement(int y) {
    return !IsOddRow(y);
}

void GlobalData::GetShopRewardIcon(platform::Image& image, int type) {
    static constexpr std::array<std::string_view, 3> kIcons{"icon_jinbi4", "ic_shop_diamond4",
                                                            "ic_shop_box3"};
    // Both bounds are tested before indexing, so -1 or 3 gives the empty name instead of reading
    // outside the array.
    const std::string_view name = type >= 0 && type < static_cast<int>(kIcons.size()) ? kIcons[type] : "";
    image.SetSprite(BoardSource::Current().GetIcon(name));
    // Must follow SetSprite, because the native size is that of the sprite being shown.
    image.SetNativeSize();
}
