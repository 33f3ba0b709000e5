#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BubbleSetting.h"
#include "data/DataManager.h"
#include "framework/ProfileMgr.h"

namespace {

class BubbleSettingTest : public ::testing::Test {
  protected:
    BoardFixture fixture;
    std::vector<std::string> asked;        // "tag:name"
    std::vector<std::string> skinSprites;  // what the skin has, as "tag_name"

    BubbleSetting record;

    BubbleSettingTest() {
        BoardSource source;
        source.GetBubbleSprite = [this](std::string_view name,
                                        std::string_view tag) -> std::optional<std::string> {
            asked.push_back(std::string(tag) + ":" + std::string(name));
            const std::string sprite = std::string(tag) + "_" + std::string(name);
            for (const std::string& own : skinSprites) {
                if (own == sprite) return sprite;
            }
            return std::nullopt;
        };
        BoardSource::Set(source);
        record.BubbleSprites = {"bubble_1", "bubble_2", "bubble_3", "bubble_4",
                                "bubble_5", "bubble_6", "universal"};
        record.BubbleCovers = {"half_1", "half_2", "half_3", "half_4", "half_5", "half_6", "chain"};
    }
};

TEST_F(BubbleSettingTest, TheSkinTagIsColourBlindElseTheRemoteBallSkin) {
    ProfileMgr::SetVibrateState(true);
    CommConfigBean remote;
    remote.BallSkin = 5;
    DataManager::SetCommConfig(remote);
    EXPECT_EQ(record.GetBubbleSprite(3, true), "bubble_3");
    ProfileMgr::SetVibrateState(false);
    EXPECT_EQ(record.GetBubbleSprite(3, true), "bubble_3");
    EXPECT_EQ(asked, (std::vector<std::string>{"sm:2", "5:2"}));
}

TEST_F(BubbleSettingTest, TheSkinsSpriteComesFirst) {
    skinSprites = {"0_2", "0_3-half"};
    EXPECT_EQ(record.GetBubbleSprite(3, true), "0_2");
    EXPECT_EQ(record.GetBubbleSprite(3, false), "bubble_4") << "unshifted: entry id";
    EXPECT_EQ(record.GetBubbleCoversSprite(4), "0_3-half");
    EXPECT_EQ(record.GetBubbleCoversSprite(7), "chain");
    EXPECT_EQ(asked.back(), "0:6-half");
}

TEST_F(BubbleSettingTest, IndicesOutsideTheListsGiveNoSprite) {
    EXPECT_EQ(record.GetBubbleSprite(7, true), "universal");
    EXPECT_EQ(record.GetBubbleSprite(8, true), std::nullopt);
    EXPECT_EQ(record.GetBubbleSprite(0, true), std::nullopt);
    EXPECT_EQ(record.GetBubbleSprite(-1, false), std::nullopt);
    EXPECT_EQ(record.GetBubbleCoversSprite(0), std::nullopt);
    EXPECT_EQ(record.GetBubbleCoversSprite(8), std::nullopt);
    EXPECT_EQ(BubbleSetting().GetBubbleCoversSprite(1), std::nullopt);
}

TEST_F(BubbleSettingTest, WithoutASkinManagerTheBuiltInSpritesServe) {
    BoardSource::Set({});
    EXPECT_EQ(record.GetBubbleSprite(1, true), "bubble_1");
    EXPECT_EQ(BubbleSetting::SkinTag(), "0");
}

}  // namespace
