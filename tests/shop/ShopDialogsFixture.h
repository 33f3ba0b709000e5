#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/MyUtilities.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogMgr.h"
#include "platform/ui/PointerEventData.h"
#include "screens/AdServices.h"
#include "shell/ShopServices.h"
#include "shop/ShopLayer.h"
#include "shop/ShopManager.h"
#include "shop/ShopScreens.h"
#include "tests/meta/HomeFixture.h"

// The home and the shop with their real dialogs, the chests drawn, and rewarded videos that wait to
// be earned.
struct ShopDialogsFixture : HomeFixture {
    std::vector<std::pair<Reward, AdServices::RewardCallback>> videos;

    ShopDialogsFixture() {
        ShopLayer::Install();
        ShopScreens::Register();
        AdServices ads;
        ads.ShowRv = [this](const Reward& reward, AdServices::RewardCallback callback) {
            videos.emplace_back(reward, std::move(callback));
        };
        AdServices::Set(std::move(ads));
        ShopManager::Init();
    }
    ~ShopDialogsFixture() override {
        AdServices::Set({});
        ShopServices::Set({});
    }

    static ShopManager& Shop() { return ShopManager::Instance(); }
    // The open dialog of that name as its class; null when none is open.
    template <class D>
    static D* Showing(DialogName name) {
        for (const auto& [open, dialog] : DialogMgr::Instance().dialogs())
            if (open == ToString(name) && !DialogMgr::Instance().IsClosing(open))
                return dynamic_cast<D*>(dialog.Get());
        return nullptr;
    }
    // As the ad layer ends an earned video: the count goes up, then the requester hears it.
    void Earn() {
        ASSERT_FALSE(videos.empty());
        DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
        auto [reward, callback] = videos.back();
        callback(reward);
    }
    static void Tap(platform::SceneObject& object) {
        MyUtilities::mLastClickTime = -100000;  // long ago
        auto* button = object.GetComponent<ButtonEx>();
        ASSERT_NE(button, nullptr) << object.name();
        platform::PointerEventData data;
        data.clickCount = 1;
        button->OnPointerClick(data);
    }
};
