/*
 * Checks where BubbleSetting finds its sprites: first in the skin, through callbacks held by
 * BoardSource, then in the record's own lists. The fixture installs a callback that logs each
 * request and answers only for names in skinSprites, so a test can see both what was asked and
 * which source served. Emoji covers use a separate callback and have no built-in list behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BubbleSetting.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"

namespace {

class BubbleSettingTest : public ::testing::Test {
  protected:
    // Its destructor empties BoardSource, which drops the callback that points back at this test
    // object.
    BoardFixture fixture;
    std::vector<std::string> asked;        // "tag:name"
    std::vector<std::string> skinSprites;  // what the skin has, as "tag_name"

    BubbleSetting record;

    // The name of the sprite found, "" for none.
    static std::string Name(const platform::SpritePtr& sprite) { return sprite ? sprite->name() : ""; }

    static std::vector<platform::SpritePtr> Sprites(std::initializer_list<const char*> names) {
        std::vector<platform::SpritePtr> sprites;
        for (const char* name : names) sprites.push_back(platform::MakeSprite(name, {}));
        return sprites;
    }

    BubbleSettingTest() {
        BoardSource source;
        source.GetBubbleSprite = [this](std::string_view name, std::string_view tag) -> platform::SpritePtr {
            // Logged before the search, so requests that the skin cannot answer are recorded as
            // well.
            asked.push_back(std::string(tag) + ":" + std::string(name));
            const std::string sprite = std::string(tag) + "_" + std::string(name);
            for (const std::string& own : skinSprites) {
                if (own == sprite) return platform::MakeSprite(sprite, {});
            }
            return nullptr;
        };
        BoardSource::Set(source);
        record.BubbleSprites =
            Sprites({"bubble_1", "bubble_2", "bubble_3", "bubble_4", "bubble_5", "bubble_6", "universal"});
        record.BubbleCovers = Sprites({"half_1", "half_2", "half_3", "half_4", "half_5", "half_6", "chain"});
    }
};

TEST_F(BubbleSettingTest, TheSkinTagIsColourBlindElseTheRemoteBallSkin) {
    // The vibrate state is what selects the colour-blind tag: true gives "sm" even though the
    // remote skin is 5, and false gives "5". The skin is empty here, so both calls end at the
    // built-in bubble_3.
    ProfileMgr::SetVibrateState(true);
    CommConfigBean remote;
    remote.BallSkin = 5;
    DataManager::SetCommConfig(remote);
    EXPECT_EQ(Name(record.GetBubbleSprite(3, true)), "bubble_3");
    ProfileMgr::SetVibrateState(false);
    EXPECT_EQ(Name(record.GetBubbleSprite(3, true)), "bubble_3");
    EXPECT_EQ(asked, (std::vector<std::string>{"sm:2", "5:2"}));
}

TEST_F(BubbleSettingTest, TheSkinsSpriteComesFirst) {
    // No remote skin is set in this test, so the tag is "0".
    skinSprites = {"0_2", "0_3-half"};
    // With the shift, id 3 becomes index 2 and is found as 0_2. Without it, index 3 is not in the
    // skin, so the built-in entry 3, bubble_4, is used.
    EXPECT_EQ(Name(record.GetBubbleSprite(3, true)), "0_2");
    EXPECT_EQ(Name(record.GetBubbleSprite(3, false)), "bubble_4") << "unshifted: entry id";
    // Covers are shifted as well and carry the suffix -half: id 4 asks for 3-half. Id 7 asks for
    // 6-half, misses, and falls back to chain at index 6.
    EXPECT_EQ(Name(record.GetBubbleCoversSprite(4)), "0_3-half");
    EXPECT_EQ(Name(record.GetBubbleCoversSprite(7)), "chain");
    EXPECT_EQ(asked.back(), "0:6-half");
}

TEST_F(BubbleSettingTest, IndicesOutsideTheListsGiveNoSprite) {
    EXPECT_EQ(Name(record.GetBubbleSprite(7, true)), "universal");
    // Shifted, id 8 is index 7, past the seven entries, and id 0 is index -1. Unlike the look-ups
    // of BubbleColor, these give null and not the first entry.
    EXPECT_EQ(record.GetBubbleSprite(8, true), nullptr);
    EXPECT_EQ(record.GetBubbleSprite(0, true), nullptr);
    EXPECT_EQ(record.GetBubbleSprite(-1, false), nullptr);
    EXPECT_EQ(record.GetBubbleCoversSprite(0), nullptr);
    EXPECT_EQ(record.GetBubbleCoversSprite(8), nullptr);
    EXPECT_EQ(BubbleSetting().GetBubbleCoversSprite(1), nullptr);
}

TEST_F(BubbleSettingTest, EmojiCoversComeFromTheChosenSkinOnly) {
    std::vector<std::string> chosen;
    // Starts from the installed source so that the logging callback stays in place; otherwise the
    // empty log at the end would prove nothing.
    BoardSource source = BoardSource::Current();
    source.GetChosenSkinSprite = [&chosen](std::string_view name) -> platform::SpritePtr {
        chosen.emplace_back(name);
        return name == "2-emoji" ? platform::MakeSprite("3_2-emoji", {}) : nullptr;
    };
    BoardSource::Set(source);
    EXPECT_EQ(Name(record.GetBubbleEmojiCovers(3)), "3_2-emoji");
    EXPECT_EQ(record.GetBubbleEmojiCovers(1), nullptr) << "no built-in emoji to fall back on";
    EXPECT_EQ(chosen, (std::vector<std::string>{"2-emoji", "0-emoji"}));
    EXPECT_TRUE(asked.empty()) << "the tagged skin sets are not asked";
}

TEST_F(BubbleSettingTest, WithoutASkinManagerTheBuiltInSpritesServe) {
    // An empty source has no callbacks at all, so each look-up has to cope with a missing one.
    // Bubbles still have the built-in list, while emoji covers give null.
    BoardSource::Set({});
    EXPECT_EQ(Name(record.GetBubbleSprite(1, true)), "bubble_1");
    EXPECT_EQ(record.GetBubbleEmojiCovers(1), nullptr);
    EXPECT_EQ(BubbleSetting::SkinTag(), "0");
}

}  // namespace
