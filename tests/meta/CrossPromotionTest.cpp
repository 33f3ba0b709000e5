/*
 * Drives MoreGamesManager through a click on a cross-promotion banner, the return to the game and
 * the reward, with the real DialogMoreGame registered. A click asks the device to open a link and,
 * if that works, stores the banner's index under one profile key. The next return reads that key,
 * calls the reward service and either ends the resume sequence or lets it go on. The tests watch
 * the recorded link requests, the stored index, the analytics events and a counter of granted
 * chests.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "framework/core/ProfileMgr.h"
#include "meta/DialogMoreGame.h"
#include "meta/MoreGamesManager.h"
#include "platform/android/AndroidDevice.h"

namespace {

// Cross-promotion on with two links, the real dialog, and a link opener that only records.
struct CrossPromotionTest : HomeFixture {
    // The command "true" does nothing and succeeds, so an accepted link counts as opened without
    // starting a browser.
    platform::AndroidDevice device{{.dataFolder = {}, .linkOpener = "true"}};
    int chests = 0;
    bool chestDrawn = true;

    CrossPromotionTest() {
        DialogMgr::Instance().RegisterDialog<DialogMoreGame>(DialogName::DialogMoreGame);
        Configure([](CommConfigBean& config) {
            config.MoreGames.IsOpen = true;
            config.MoreGames.URLS = {"https://example.org/one", "market://details?id=two"};
        });
        // The feature stays off at a login count of 1, so the fixture starts from 2.
        DataManager::SetLoginCount(2);
        MoreGamesManager::SetServices({.GetMoreGameRaward = [this] {
            // The bool adds 1 or 0, so chests counts only successful grants; the returned value
            // tells the manager whether the reward was given or has to keep waiting.
            chests += chestDrawn;
            return chestDrawn;
        }});
    }
    static MoreGamesManager& More() { return MoreGamesManager::Instance(); }
    static int Waiting() { return ProfileMgr::GetInt(MoreGamesManager::MoreGamesWaitGetKey); }
    std::vector<std::string> Links() {
        std::vector<std::string> urls;
        for (const platform::LinkRequest& request : device.links().requests()) urls.push_back(request.url);
        return urls;
    }
    // One return to the game; true when the resume sequence went on.
    bool Return() {
        bool continued = false;
        // The callback has to run before the call returns, since it writes to a local.
        More().CheckHaveWaitGetReward([&] { continued = true; });
        return continued;
    }
};

TEST_F(CrossPromotionTest, OffOnTheFirstStartWhateverTheSwitch) {
    EXPECT_TRUE(More().IsOpen());
    DataManager::SetLoginCount(1);
    EXPECT_FALSE(More().IsOpen());
    EXPECT_FALSE(More().IsShowRed());
    EXPECT_FALSE(More().IsHaveNotReceive());
    EXPECT_TRUE(More().CheckHaveReward(1)) << "the reward marks do not depend on the switch";
}

TEST_F(CrossPromotionTest, OpeningTheDialogClearsTheHomesRedDot) {
    SetLevel(3);
    Open(false);
    EXPECT_TRUE(Shown("img_SettingRed"));
    Press("Btn_MoreGames");
    EXPECT_FALSE(Shown("img_SettingRed"));
    EXPECT_TRUE(Shown("img_MoreGames_Box")) << "both rewards still to earn";
    EXPECT_EQ(LastEventOf("mg_page_show").value("from", 0), 1);
}

TEST_F(CrossPromotionTest, OnlyTheLastBannerOpenedBeforeTheReturnIsRewarded) {
    auto* dialog =
        dynamic_cast<DialogMoreGame*>(DialogMgr::Instance().ShowDialog(DialogName::DialogMoreGame, {2}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Img_Box_Game1->activeSelf());
    EXPECT_TRUE(dialog->Img_Box_Game2->activeSelf());
    More().ClickBanner(1);
    More().ClickBanner(2);
    EXPECT_EQ(Links(), (std::vector<std::string>{"https://example.org/one", "market://details?id=two"}));
    // One index is stored, so the second click replaces 1 with 2 and banner 1 loses its pending
    // reward.
    EXPECT_EQ(Waiting(), 2);

    EXPECT_FALSE(Return()) << "a paid reward ends the resume sequence";
    EXPECT_EQ(chests, 1);
    EXPECT_EQ(LastEventOf("mg_reward").value("from", 0), 2);
    EXPECT_FALSE(More().CheckHaveReward(2));
    EXPECT_TRUE(More().CheckHaveReward(1));
    EXPECT_TRUE(dialog->Img_Box_Game1->activeSelf()) << "the open dialog redraws its badges";
    EXPECT_FALSE(dialog->Img_Box_Game2->activeSelf());

    EXPECT_TRUE(Return()) << "nothing waiting: the sequence goes on";
    EXPECT_EQ(chests, 1);

    // A rewarded banner still opens its link, and earns nothing more.
    More().ClickBanner(2);
    // The event's game value changes once the reward is taken: banner 2 reports 4 here, while the
    // unrewarded banner 1 still reports 1 below.
    EXPECT_EQ(LastEventOf("mg_page_click").value("game", 0), 4);
    EXPECT_EQ(Waiting(), 0);
    More().ClickBanner(1);
    EXPECT_EQ(LastEventOf("mg_page_click").value("game", 0), 1);
    EXPECT_EQ(Waiting(), 1);
}

TEST_F(CrossPromotionTest, AFailedGrantKeepsTheRewardWaiting) {
    More().ClickBanner(1);
    chestDrawn = false;
    EXPECT_TRUE(Return()) << "the resume sequence goes on";
    EXPECT_EQ(Waiting(), 1);
    EXPECT_TRUE(More().CheckHaveReward(1));
    EXPECT_EQ(CountEvent("mg_reward"), 0);
    chestDrawn = true;
    EXPECT_FALSE(Return());
    EXPECT_EQ(chests, 1);
    EXPECT_FALSE(More().CheckHaveReward(1));
}

TEST_F(CrossPromotionTest, ALinkThatDoesNotOpenLeavesNothingWaiting) {
    Configure([](CommConfigBean& config) { config.MoreGames.URLS = {"file:///etc/passwd"}; });
    More().ClickBanner(1);  // a scheme the opener refuses
    More().ClickBanner(2);  // no link
    // The refused link is still recorded, while the click with no link makes no request, so the
    // list has one entry.
    EXPECT_EQ(Links(), std::vector<std::string>{"file:///etc/passwd"});
    EXPECT_EQ(More().GetUrlByIndex(1), "");
    {
        // A second device takes over link opening while it lives, so the request lands in its own
        // list; the scope ends it before the final checks.
        platform::AndroidDevice broken{{.dataFolder = {}, .linkOpener = "/nonexistent/opener"}};
        Configure([](CommConfigBean& config) { config.MoreGames.URLS = {"https://example.org/one"}; });
        More().ClickBanner(1);  // the opener cannot start
        ASSERT_EQ(broken.links().requests().size(), 1u);
        EXPECT_FALSE(broken.links().requests()[0].opened);
    }
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(CountEvent("mg_page_click"), 0);
    EXPECT_TRUE(Return());
}

}  // namespace
