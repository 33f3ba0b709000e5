#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonGetMono.h"
#include "framework/core/VoidDelegate.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/SceneObject.h"
#include "screens/AdServices.h"
#include "shop/skin/SkinLock.h"

// The bubble ("Bubble") and background ("Bg") skins: which are unlocked, which of each kind is in use,
// and their sprites and preview templates, from the skin bundle or else the built-in skin sets. Unlock,
// select and change trust their caller: the skin screens check the price and the unlock state first.
// Main thread only.
class SkinManager : public SingletonGetMono<SkinManager>, public IMsgReceiver, public IMsgSender {
  public:
    static constexpr std::string_view kBubble = "Bubble";
    static constexpr std::string_view kBg = "Bg";

    // The unlock state, read from "CurUnlockSkin" on first use; every unlock writes it back whole.
    ::SkinLock& SkinLock();
    // Whether the lock list of the kind has an entry for the id: only such skins can be unlocked.
    bool HasSkin(std::string_view kind, int id);
    // "Bubble" or "Bg"; false (nothing changed or saved) for another kind or an id outside its list.
    bool UnlockSkin(std::string_view kind, int id);
    bool UnLockBubbleSkin(int id) { return UnlockSkin(kBubble, id); }
    bool UnLockBgSkin(int id) { return UnlockSkin(kBg, id); }

    // A preview choice: sends "SELECT_SKINS" [kind, id]; nothing is saved.
    void SelectSkin(std::string_view kind, int id);
    // Puts the skin in use; another kind changes nothing.
    void ChangeSkin(std::string_view kind, int id);
    void ChangeSkinBubble(int id);
    // Also sends "CHANGE_SKINS" [], on which the backgrounds follow.
    void ChangeSkinBg(int id);
    // Both kinds as saved, background first.
    void EnterNormalSkin();

    // The atlas of that name in the skin bundle, else among the built-in sets; null when neither has it.
    std::shared_ptr<const platform::SpriteAtlas> GetAtlas(std::string_view name);
    // The background "<id>_bj-game" of atlas "skin_<id>"; -1 is the skin in use.
    platform::SpritePtr GetBgSprite(int id);
    // "<n>_<name>" of atlas "skin_<n>", n the bubble skin in use.
    platform::SpritePtr GetBubbleSprite(std::string_view name);
    // "<tag>_<name>" of atlas "skin_<tag>".
    platform::SpritePtr GetBubbleSprite(std::string_view name, std::string_view tag);
    // "img_skin_bubble_<name>" of atlas "SmallPic".
    platform::SpritePtr GetSmallSprite(std::string_view name);
    // The preview template of that name, bundle first; null when neither has it.
    std::shared_ptr<const platform::SceneObject> GetCenterObj(std::string_view name);

    // The shop's rewarded-video amounts. GetCoin and GetDiamond only roll an amount: what a roll
    // changes (the video count, the day's diamond count) comes with an earned video of ...ByRv.
    static int GetCoin();
    static int GetDiamond();
    // A rewarded video of that placement and amount; `callback` hears the earned reward.
    static void ShowRv(RewardLocation rewardLocation, int amount, AdServices::RewardCallback callback);
    // Rolls an amount and offers a video of it; returns the amount.
    int GetCoinByRv(AdServices::RewardCallback callback);
    int GetDiamondByRv(AdServices::RewardCallback callback);

    // "MSG_REWARD": takes the reward and does nothing further.
    void RewardAd(const VoidDelegate::Params& args);

    // The atlas last used for each kind; nothing reads them.
    std::shared_ptr<const platform::SpriteAtlas> CurSkinBgAtlas;
    std::shared_ptr<const platform::SpriteAtlas> CurSkinBubbleAtlas;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    static platform::SpritePtr SpriteOf(const std::shared_ptr<const platform::SpriteAtlas>& atlas,
                                        const std::string& sprite);

    std::optional<::SkinLock> mSkinLock;
    // Answers of GetAtlas, misses included: sprite lookups come per bubble, files are read once.
    std::map<std::string, std::shared_ptr<const platform::SpriteAtlas>, std::less<>> atlases_;
};
