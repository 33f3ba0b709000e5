/*
 * Opens the offer of extra shots and checks what it shows, what its buttons do and what they leave
 * behind. A test either passes the argument list (defeat flag, fail count) straight to the dialog
 * manager or loses a real level, then presses buttons or delivers a video reward. Results are read
 * from the dialog's fields, from the player's gold, shots and boosters, and from the recorded
 * events. Much of that state is global, so tests set the unlocks, gold and shots they depend on
 * first, and close one offer before opening the next. The choice of the bonus booster is also
 * tested alone, on its own user record and random generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "board/GameSetting.h"
#include "framework/text/LanguageManager.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "screens/defeat/BonusProp.h"
#include "tests/screens/defeat/DefeatFixture.h"

namespace {

// DefeatFixture is listed first, so it is constructed before the gtest base and destroyed after
// it. The engine, the log and the list of requested videos used below are inherited, not declared
// here.
class DialogBuyStepTest : public DefeatFixture, public ::testing::Test {
  protected:
    // Arguments are positional: the defeat flag, then the fail count. Each sits in a std::any,
    // which matches exact types only, so pass a real bool and int. The result can be null, hence
    // the ASSERT_NE in callers before they read fields.
    DialogBuyStep* Offer(std::vector<std::any> args) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogBuyStep, std::move(args));
        return Find<DialogBuyStep>(DialogName::DialogBuyStep);
    }
    // Writes through a reference into the live user record, so it must run before the offer that
    // should see it is opened. Despite the field names, 1 means the booster is available and 0
    // means it is not.
    static void Unlock(int bomb, int fire, int light, int rainbow) {
        UserNetInfo& info = CommHttpManager::GetUserInfo();
        info.lockBomb = bomb;
        info.lockFire = fire;
        info.lockLight = light;
        info.lockRainbow = rainbow;
    }
};

// Walks the fail count through its price steps. With a base price of 20 coins, which the purchase
// test below implies, counts 1, 2 and 3 cost 20, 40 and 80, and later ones stay at 80. The bonus
// comes at 2 and 3 only, and from 4 on coins are refused.
TEST_F(DialogBuyStepTest, TheFailCountSetsThePriceTextBonusAndCoinButton) {
    const GameSetting& setting = GameSetting::Ins();
    struct Case {
        int failCount;
        int factor;
        int des;
        bool bonus;
        bool coinOn;
    };
    // Count 4 is the first past the limit. Count 7 shows that the factor stays at 4 there and does
    // not go on doubling.
    for (const Case c :
         {Case{1, 1, 1331, false, true}, Case{2, 2, 1020, true, true}, Case{3, 4, 1020, true, true},
          Case{4, 4, 1020, false, false}, Case{7, 4, 1020, false, false}}) {
        SCOPED_TRACE(c.failCount);
        DialogBuyStep* offer = Offer({true, c.failCount});
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->_haveCoinCount, setting.BuyStepCoin * c.factor);
        EXPECT_EQ(offer->Text_Coin->text(), std::to_string(setting.BuyStepCoin * c.factor));
        EXPECT_EQ(offer->Text_Title->Key, 1319);
        EXPECT_EQ(offer->Text_Des->Key, c.des);
        EXPECT_EQ(offer->Text_Num1->text(), "+" + std::to_string(setting.BuyStepNum));
        EXPECT_EQ(offer->trs_rew2->activeSelf(), c.bonus);
        EXPECT_EQ(offer->_isHaveProps, c.bonus);
        // The coin button stays visible in every case. When coins are refused only its Button
        // component is disabled, so visibility alone does not tell whether it can be used.
        EXPECT_TRUE(offer->Btn_coin->activeSelf());
        EXPECT_TRUE(offer->trs_Ads->activeSelf());
        EXPECT_FALSE(offer->Btn_Ads->activeSelf()) << "the video-only button";
        EXPECT_EQ(offer->Btn_coin->GetComponent<platform::Button>()->enabled(), c.coinOn);
        const platform::Image* face = offer->Btn_coin->GetComponent<platform::Image>();
        const platform::Color tint = c.coinOn ? platform::Color::White() : platform::Color{0, 0, 0, 1};
        EXPECT_EQ(face->color(), tint);
        EXPECT_EQ(offer->img_coin->color(), tint);
        if (!c.coinOn) {
            EXPECT_EQ(face->material(), offer->img_coin->material()) << "the icon's material";
        }
        // The icon carries the grey material while coins are accepted too, so the tint is what
        // separates the two looks: white when on, opaque black when off.
        ASSERT_NE(offer->img_coin->material(), nullptr);
        EXPECT_EQ(offer->img_coin->material()->shader(), platform::Material::Shader::Grey);
        const auto* outline = offer->Text_Coin->GetComponent<platform::Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->enabled(), c.coinOn);
        // Events pile up over the passes of the loop, so the last entry is the one this offer
        // sent. The check for an empty list must come before back().
        const auto page = Events("game_add_steps_page");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.back()["page_type"], c.failCount);
        EXPECT_EQ(page.back()["add_steps_page_location"], "fail");
        offer->CloseImmediate();
    }
    // The debug options' video-only offer.
    DialogBuyStep* offer = Offer({false});
    // With the flag false the offer takes its shot count from BuyStepByRVNum instead of
    // BuyStepNum, shows the video-only button in place of the coin and video pair, and reports its
    // location as "game".
    EXPECT_EQ(offer->GetBuyStepNum, setting.BuyStepByRVNum);
    EXPECT_EQ(offer->Text_Title->Key, 1019);
    EXPECT_EQ(offer->Text_Des->Key, 1075);
    EXPECT_TRUE(offer->Btn_Ads->activeSelf());
    EXPECT_FALSE(offer->Btn_coin->activeSelf());
    EXPECT_FALSE(offer->trs_Ads->activeSelf());
    EXPECT_EQ(Events("game_add_steps_page").back()["add_steps_page_location"], "game");
}

// A wrong type is not converted: the string does not become true and 2.5 is not cut to 2. Each bad
// argument is logged with its index and replaced by its default, false for the flag and 1 for the
// count.
TEST_F(DialogBuyStepTest, AMissingOrMistypedArgumentReadsAsItsDefault) {
    DialogBuyStep* offer = Offer({std::string("yes"), 2.5});
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->_isFail);
    EXPECT_EQ(offer->_failCount, 1);
    EXPECT_TRUE(log.Contains("DialogBuyStep: argument 0 has another type"));
    EXPECT_TRUE(log.Contains("DialogBuyStep: argument 1 has another type"));
    offer->CloseImmediate();
    // Zero is a valid int, so no default steps in here. The price must still be that of a first
    // defeat, not a multiple of zero.
    offer = Offer({true, 0});
    EXPECT_EQ(offer->_haveCoinCount, GameSetting::Ins().BuyStepCoin) << "never free";
}

// Boosters count in the order bomb, fire, light, rainbow, and the first locked one ends the
// prefix. So {1, 0, 1, 1} can give only 0, the bomb, although light and rainbow are unlocked. With
// nothing unlocked the result is 2.
TEST(BonusPropChoice, IsUniformOverTheLongestUnlockedPrefix) {
    struct Case {
        std::array<int, 4> unlocked;  // bomb, fire, light, rainbow
        std::set<int> possible;
    };
    for (const Case& c :
         {Case{{0, 0, 0, 0}, {2}}, Case{{1, 0, 0, 0}, {0}}, Case{{1, 0, 1, 1}, {0}},
          Case{{1, 1, 0, 0}, {0, 1}}, Case{{1, 1, 1, 0}, {0, 1, 2}}, Case{{1, 1, 1, 1}, {0, 1, 2, 3}}}) {
        UserNetInfo info;
        info.lockBomb = c.unlocked[0];
        info.lockFire = c.unlocked[1];
        info.lockLight = c.unlocked[2];
        info.lockRainbow = c.unlocked[3];
        // The fixed seed makes the draws the same on every run. For four equally likely values the
        // chance of missing a given one in 200 draws is 0.75^200, about 1e-25. The set shows which
        // values occur, not how often.
        platform::Random random(7);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(BonusProp::Choose(info, 2, random));
        EXPECT_EQ(seen, c.possible) << c.unlocked[0] << c.unlocked[1] << c.unlocked[2] << c.unlocked[3];
    }
    // Valid indexes run from 0 to 3. The probes at 4 and -1 sit just outside each end and must
    // give a neutral value instead of reading past a table.
    EXPECT_EQ(BonusProp::PropId(1), 1004);
    EXPECT_EQ(BonusProp::IconName(2), "ui_icon_lightning");
    EXPECT_EQ(BonusProp::PropId(4), 0);
    EXPECT_EQ(BonusProp::IconName(-1), "");
}

TEST_F(DialogBuyStepTest, TheBonusIconComesFromTheLevelIconsOrIsLeftOut) {
    // With only the bomb unlocked the random choice has one possible outcome, so the icon name
    // expected below is certain.
    Unlock(1, 0, 0, 0);
    DialogBuyStep* offer = Offer({true, 2});
    EXPECT_FALSE(offer->Img_Rew2->enabled()) << "no icon source installed";
    EXPECT_EQ(offer->Text_Num2->text(), "x" + std::to_string(GameSetting::Ins().BuyProp));
    offer->CloseImmediate();
    std::string asked;
    const platform::SpritePtr sprite = platform::MakeSprite("ui_icon_bomb", {});
    // Assigning the view to a std::string copies the name, so it can still be compared after the
    // call has returned.
    DialogBuyStep::SetServices({.GetIcon = [&](std::string_view name) -> platform::SpritePtr {
        asked = name;
        return sprite;
    }});
    // The icon source is asked for while the offer opens, so a new offer is needed after
    // installing it. Count 3 still carries the bonus.
    offer = Offer({true, 3});
    EXPECT_EQ(asked, "ui_icon_bomb");
    EXPECT_TRUE(offer->Img_Rew2->enabled());
    EXPECT_EQ(offer->Img_Rew2->sprite(), sprite);
}

// The continue offer of a real defeat: coins buy the shots and resume the level; on the second
// defeat of the attempt the bonus booster comes with them.
TEST_F(DialogBuyStepTest, CoinsBuyTheShotsAndOnTheSecondDefeatTheBonus) {
    // Limits the bonus to the bomb, so the second purchase can be checked against the bomb count
    // and one fixed props_type.
    Unlock(1, 0, 0, 0);
    // Enough for both purchases: 100 - 20 = 80 after the first defeat, then 80 - 40 = 40 after the
    // second, where the price doubles.
    DataManager::SetGold(100, false);
    LoseLevel();
    DialogBuyStep* offer = Find<DialogBuyStep>(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr) << "the continue offer";
    EXPECT_EQ(offer->_failCount, 1);
    EXPECT_EQ(ctr().CurrentStatus(), GameStatus::gamePaused);
    Press(*offer, "Btn_coin");
    EXPECT_EQ(DataManager::GetGold(), 80);
    EXPECT_EQ(Shots(), GameSetting::Ins().BuyStepNum);
    EXPECT_EQ(GlobalData::Instance().AddBubbleLevel, GameSetting::Ins().BuyStepNum);
    EXPECT_FALSE(IsUp(DialogName::DialogBuyStep));
    // The offer closes at once, but the level is checked for running again only after half a
    // second of frames.
    engine.StepSeconds(0.5);
    EXPECT_EQ(ctr().CurrentStatus(), GameStatus::gameStarted) << "resumed";
    EXPECT_EQ(Events("game_continue").size(), 1u);
    EXPECT_EQ(Events("game_addsteps_click").back()["click_location"], "coin");

    // Read after the first purchase, so the difference below belongs to the second one alone.
    const int bombs = DataManager::GetBomb();
    // Leaves a single shot in the same attempt, so using it up is the second defeat and the fail
    // count goes on to 2. A restarted level would not test this.
    GlobalData::Instance().SetRemainBubbleShoot(1);
    ShootOut();
    offer = Find<DialogBuyStep>(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->_failCount, 2);
    EXPECT_TRUE(offer->_isHaveProps);
    Press(*offer, "Btn_coin");
    EXPECT_EQ(DataManager::GetGold(), 40);
    EXPECT_EQ(DataManager::GetBomb(), bombs + GameSetting::Ins().BuyProp);
    const auto bought = Events("props_buy");
    // One entry after two purchases: the first came without a bonus and reports no booster.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["props_type"], 1001);
    EXPECT_EQ(bought[0]["props_get_location"], "addsteppage");
}

// The 5 coins are below even the first price of 20, so pressing the coin button must neither
// charge nor close the offer.
TEST_F(DialogBuyStepTest, WithoutEnoughGoldTheShopOpensOrTheToastSays) {
    DataManager::SetGold(5, false);
    CommConfigBean config = DataManager::CommConfig();
    for (const bool store : {true, false}) {
        SCOPED_TRACE(store);
        config.crtStore = store;
        DataManager::SetCommConfig(config);
        DialogBuyStep* offer = Offer({true, 1});
        Press(*offer, "Btn_coin");
        EXPECT_TRUE(IsUp(DialogName::DialogBuyStep)) << "the offer stays";
        EXPECT_EQ(DataManager::GetGold(), 5);
        // The shop needs both the remote switch crtStore and IsShowAppStore(), so with either one
        // off no shop may appear.
        EXPECT_EQ(Dialog(DialogName::DialogShop) != nullptr, store && GlobalData::IsShowAppStore());
        offer->CloseImmediate();
    }
    // The store is off in the last pass, so the newest toast is the one for missing gold.
    // Reversing the order of the loop would undermine this check.
    const auto& toasts = platform::AndroidDevice::Current().toasts().shown();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, LanguageManager::GetStr(1191));
}

// Each video label grants its own; any other is ignored, and only one reward is taken.
TEST_F(DialogBuyStepTest, EachRewardLabelGrantsItsShotsOnce) {
    // Two unlocked boosters mean the bonus may be either one, so the test compares the sum of
    // bombs and fires, not one count.
    Unlock(1, 1, 0, 0);
    const GameSetting& setting = GameSetting::Ins();
    struct Case {
        RewardLocation label;
        int failCount;
        int shots;
        bool bonus;
    };
    for (const Case c : {Case{RewardLocation::addstepRV, 1, 3, false},
                         Case{RewardLocation::AddStepRoundShow, 1, setting.BuyStepNum, false},
                         Case{RewardLocation::AddStepLevelFail, 2, setting.BuyStepNum, true}}) {
        SCOPED_TRACE(static_cast<int>(c.label));
        // Both counters start from zero in each pass, so the values read later are exactly what
        // this reward added.
        GlobalData::Instance().SetRemainBubbleShoot(0);
        GlobalData::Instance().AddBubbleLevel = 0;
        const int props = DataManager::GetBomb() + DataManager::GetFire();
        ASSERT_NE(Offer({true, c.failCount}), nullptr);
        Earn({RewardLocation::StartProps, 1});
        EXPECT_TRUE(IsUp(DialogName::DialogBuyStep)) << "not one of its labels";
        EXPECT_EQ(Shots(), 0);
        // The amount sent is 0, yet shots are granted: the quantity follows from the label, not
        // from the reward's amount. The second delivery comes before any frame has run and must
        // add nothing.
        Earn({c.label, 0});
        Earn({c.label, 0});
        EXPECT_EQ(Shots(), c.shots) << "one reward";
        EXPECT_EQ(GlobalData::Instance().AddBubbleLevel, c.shots);
        EXPECT_EQ(DataManager::GetBomb() + DataManager::GetFire(), props + (c.bonus ? setting.BuyProp : 0));
        EXPECT_FALSE(IsUp(DialogName::DialogBuyStep));
        // Gives the closed offer time to be removed, so the next pass cannot pick up the old
        // object.
        engine.StepSeconds(1);
        EXPECT_EQ(Find<DialogBuyStep>(DialogName::DialogBuyStep), nullptr);
    }
}

TEST_F(DialogBuyStepTest, TheVideoButtonsAskForTheirLabels) {
    const GameSetting& setting = GameSetting::Ins();
    Unlock(1, 0, 0, 0);
    struct Case {
        int failCount;
        Reward wanted;
    };
    // The label follows the bonus: count 2 has one and asks for AddStepLevelFail with the booster
    // amount, while 1 and 4 have none and ask for AddStepRoundShow with 0.
    for (const Case c : {Case{1, {RewardLocation::AddStepRoundShow, 0}},
                         Case{2, {RewardLocation::AddStepLevelFail, setting.BuyProp}},
                         Case{4, {RewardLocation::AddStepRoundShow, 0}}}) {
        SCOPED_TRACE(c.failCount);
        DialogBuyStep* offer = Offer({true, c.failCount});
        // Drops the requests of earlier passes, so the size check counts this press alone.
        ads.videos.clear();
        Press(*offer, "Btn_Ads");
        ASSERT_EQ(ads.videos.size(), 1u);
        EXPECT_EQ(ads.videos[0].Label, c.wanted.Label);
        EXPECT_EQ(ads.videos[0].Amount, c.wanted.Amount);
        EXPECT_TRUE(IsUp(DialogName::DialogBuyStep)) << "a video not yet earned leaves it open";
        offer->CloseImmediate();
    }
    // Above three defeats the round-show reward still adds the full shots and hides the add-shots hint.
    GlobalData::Instance().SetRemainBubbleShoot(0);
    Offer({true, 4});
    Earn({RewardLocation::AddStepRoundShow, 0});
    EXPECT_EQ(Shots(), setting.BuyStepNum);

    ads.videos.clear();
    DialogBuyStep* offer = Offer({true, 1});
    Press(*offer, "Btn_Ads_t");
    ASSERT_EQ(ads.videos.size(), 1u);
    EXPECT_EQ(ads.videos[0].Label, RewardLocation::addstepRV);
    EXPECT_EQ(ads.videos[0].Amount, 3);
}

// The defeat flag decides what follows a refusal: without it the offer just closes, with it
// DialogRetain opens.
TEST_F(DialogBuyStepTest, RefusingHandsOverToTheLastChanceOnlyAfterADefeat) {
    DialogBuyStep* offer = Offer({false});
    Press(*offer, "Btn_Close");
    EXPECT_FALSE(IsUp(DialogName::DialogBuyStep));
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogRetain));
    EXPECT_EQ(Events("game_addsteps_click").back()["click_location"], "close");
    engine.StepSeconds(1);

    // The back key refuses the same way, without the report.
    Offer({true, 1});
    // Taken before the key is pressed, because the close button above has already reported a
    // click.
    const size_t clicks = Events("game_addsteps_click").size();
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    EXPECT_FALSE(IsUp(DialogName::DialogBuyStep));
    EXPECT_TRUE(IsUp(DialogName::DialogRetain));
    EXPECT_EQ(Events("game_addsteps_click").size(), clicks);
}

}  // namespace
