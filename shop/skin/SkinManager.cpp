/*
 * Keeps the unlock record, the skins in use and a cache of atlases for the skin screens and the
 * sprites drawn from them. Unlocking edits the record in memory and saves it as JSON text; putting
 * a skin in use saves its id through DataManager, which the sprite lookups read back. Atlases and
 * preview templates are sought in the skin bundle first and in SkinResources second. The reward
 * methods pass their work on to ShopManager.
 */
#include "shop/skin/SkinManager.h"

#include <string>
#include <utility>

#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "shop/ShopManager.h"
#include "shop/skin/SkinResources.h"

namespace {

std::string AtlasName(int id) {
    return "skin_" + std::to_string(id);
}

}  // namespace

void SkinManager::OnStart() {
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD,
                               [this](const VoidDelegate::Params& args) { RewardAd(args); });
}

// The handler registered in OnStart captures this, so it must not outlive the object.
void SkinManager::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REWARD);
}

SkinLock& SkinManager::SkinLock() {
    if (!mSkinLock) mSkinLock = ::SkinLock::Parse(DataManager::CurUnlockSkin());
    return *mSkinLock;
}

bool SkinManager::HasSkin(std::string_view kind, int id) {
    const std::vector<int32_t>* list = SkinLock().List(kind);
    return list && id >= 0 && id < static_cast<int>(list->size());
}

// HasSkin comes first because it guarantees that List returns a list and that the id lies inside
// it; the write below checks neither.
bool SkinManager::UnlockSkin(std::string_view kind, int id) {
    if (!HasSkin(kind, id)) {
        platform::Log::Warning("SkinManager: no " + std::string(kind) + " skin " + std::to_string(id) +
                               " to unlock");
        return false;
    }
    (*SkinLock().List(kind))[id] = 0;
    DataManager::SetCurUnlockSkin(platform::ToJsonText(SkinLock()));
    return true;
}

void SkinManager::SelectSkin(std::string_view kind, int id) {
    MsgDispatcher::SendMsg(this, MsgName::SELECT_SKINS, {std::string(kind), id});
}

void SkinManager::ChangeSkin(std::string_view kind, int id) {
    if (kind == kBubble) ChangeSkinBubble(id);
    if (kind == kBg) ChangeSkinBg(id);
}

void SkinManager::ChangeSkinBubble(int id) {
    DataManager::SetCurSkinBubbleId(id);
    CurSkinBubbleAtlas = GetAtlas(AtlasName(id));
}

// The id is saved before the message goes out, so a listener that asks for GetBgSprite(-1) already
// gets the new background.
void SkinManager::ChangeSkinBg(int id) {
    DataManager::SetCurSkinBgId(id);
    CurSkinBgAtlas = GetAtlas(AtlasName(id));
    MsgDispatcher::SendMsg(this, MsgName::CHANGE_SKINS, {});
}

// Goes through the normal change path with the saved ids, so the atlases are loaded and
// CHANGE_SKINS is sent once, by the background.
void SkinManager::EnterNormalSkin() {
    ChangeSkinBg(DataManager::CurSkinBgId());
    ChangeSkinBubble(DataManager::CurSkinBubbleId());
}

std::shared_ptr<const platform::SpriteAtlas> SkinManager::GetAtlas(std::string_view name) {
    if (auto it = atlases_.find(name); it != atlases_.end()) return it->second;
    std::shared_ptr<const platform::SpriteAtlas> atlas;
    if (const auto bundle = DataManager::SkinBundle())
        atlas = platform::SpriteLibrary::LoadAtlas(*bundle, name);
    if (!atlas)
        if (const SkinResources::SkinAtlas* entry = SkinResources::Ins().GetSkinAtlas(name))
            atlas = entry->Get();
    if (!atlas) platform::Log::Warning("SkinManager: no skin atlas " + std::string(name));
    // A null result is stored too, so a missing atlas is searched for and logged once per name,
    // and later calls return null from the cache.
    atlases_.emplace(std::string(name), atlas);
    return atlas;
}

// Lets a missing atlas pass through as a null sprite, so the callers below need no check of their
// own.
platform::SpritePtr SkinManager::SpriteOf(const std::shared_ptr<const platform::SpriteAtlas>& atlas,
                                          const std::string& sprite) {
    return atlas ? atlas->GetSprite(sprite) : nullptr;
}

// Id 3 gives sprite "3_bj-game" of atlas "skin_3". A preview of a skin not in use also replaces
// CurSkinBgAtlas, but the saved id stays.
platform::SpritePtr SkinManager::GetBgSprite(int id) {
    if (id == -1) id = DataManager::CurSkinBgId();
    CurSkinBgAtlas = GetAtlas(AtlasName(id));
    return SpriteOf(CurSkinBgAtlas, std::to_string(id) + "_bj-game");
}

platform::SpritePtr SkinManager::GetBubbleSprite(std::string_view name) {
    const int id = DataManager::CurSkinBubbleId();
    CurSkinBubbleAtlas = GetAtlas(AtlasName(id));
    return SpriteOf(CurSkinBubbleAtlas, std::to_string(id) + "_" + std::string(name));
}

// Takes the skin from the tag instead of the saved id, so a bubble of any skin can be drawn
// without putting that skin in use.
platform::SpritePtr SkinManager::GetBubbleSprite(std::string_view name, std::string_view tag) {
    const std::string prefix(tag);
    CurSkinBubbleAtlas = GetAtlas("skin_" + prefix);
    return SpriteOf(CurSkinBubbleAtlas, prefix + "_" + std::string(name));
}

platform::SpritePtr SkinManager::GetSmallSprite(std::string_view name) {
    return SpriteOf(GetAtlas("SmallPic"), "img_skin_bubble_" + std::string(name));
}

// Unlike atlases, templates are not cached here; each call asks the bundle again.
std::shared_ptr<const platform::SceneObject> SkinManager::GetCenterObj(std::string_view name) {
    std::shared_ptr<const platform::SceneObject> found;
    if (const auto bundle = DataManager::SkinBundle()) found = bundle->LoadTemplate(name);
    if (!found)
        if (const SkinResources::SkinCenterObj* entry = SkinResources::Ins().GetSkinObj(name))
            found = entry->centerObj.Get();
    return found;
}

void SkinManager::RewardAd(const VoidDelegate::Params& args) {
    if (args.empty()) return;
    [[maybe_unused]] const std::any& reward = args[0];
}

int SkinManager::GetCoin() {
    return ShopManager::RollCoin().amount;
}

int SkinManager::GetDiamond() {
    return ShopManager::RollDiamond().amount;
}

void SkinManager::ShowRv(RewardLocation rewardLocation, int amount, AdServices::RewardCallback callback) {
    ShopManager::ShowRv(rewardLocation, amount, std::move(callback));
}

// One roll serves both the video and the return value, so the amount a caller shows is the amount
// offered. Calling GetCoin separately would roll again and could give another number.
int SkinManager::GetCoinByRv(AdServices::RewardCallback callback) {
    const ShopManager::RvRoll roll = ShopManager::RollCoin();
    ShopManager::ShowRolledRv(RewardLocation::SkinGetCoin, roll, std::move(callback));
    return roll.amount;
}

int SkinManager::GetDiamondByRv(AdServices::RewardCallback callback) {
    const ShopManager::RvRoll roll = ShopManager::RollDiamond();
    ShopManager::ShowRolledRv(RewardLocation::SkinGetDiamond, roll, std::move(callback));
    return roll.amount;
}
