/*
 * Checks how skins and prop sprites are looked up, first on a small record built by hand and then
 * on the shipped asset, including the fallback to the first entry and null from an empty record.
 */
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/render/Sprite.h"
#include "play/GetPropsSkin.h"

namespace {

platform::SpritePtr Sprite(const char* name) {
    return platform::MakeSprite(name, {});
}

TEST(GetPropsSkinTest, ASkinByTypeAndAPropById_OutOfRangeGivesTheFirstEntry) {
    GetPropsSkin record;
    record.PropsSkins = {{Sprite("bg1"), Sprite("time1"), Sprite("close1"), Sprite("left1")},
                         {Sprite("bg2"), Sprite("time2"), Sprite("close2"), Sprite("left2")}};
    record.Props = {Sprite("bomb"), Sprite("light"), Sprite("rainbow"), Sprite("fire")};

    EXPECT_EQ(record.GetSkin(2)->Bg->name(), "bg2") << "type counts from 1";
    EXPECT_EQ(record.GetSkin(1)->Left->name(), "left1");
    for (int type : {0, 3, -1}) EXPECT_EQ(record.GetSkin(type)->TimeBg->name(), "time1") << type;

    EXPECT_EQ(record.GetProp(1004)->name(), "fire");
    // 1004 ends in 004 and gives the fourth sprite; 2002 ends in 002 and gives the second. 1005 is
    // past the four entries and 1000 gives 0, so both fall back to the first.
    EXPECT_EQ(record.GetProp(2002)->name(), "light") << "the id's last three digits pick";
    for (int id : {1005, 1000, 0}) EXPECT_EQ(record.GetProp(id)->name(), "bomb") << id;

    const GetPropsSkin empty;
    EXPECT_EQ(empty.GetSkin(1), nullptr);
    EXPECT_EQ(empty.GetProp(1001), nullptr);
}

TEST(GetPropsSkinTest, TheShippedAssetHasASpriteForEveryProp) {
    platform::Engine engine;
    const GetPropsSkin& skins = GetPropsSkin::Instance();
    ASSERT_NE(skins.GetSkin(1), nullptr);
    EXPECT_NE(skins.GetSkin(1)->Close, nullptr);
    for (int id : {1001, 1002, 1003, 1004, 1008, 1009}) {
        ASSERT_NE(skins.GetProp(id), nullptr) << id;
        EXPECT_EQ(skins.GetProp(id)->name().substr(0, 8), "ic_prop_") << id;
    }
    // An id past the end would give the first sprite and not null, so the prefix alone cannot show
    // a list that is too short; this exact name can.
    EXPECT_EQ(skins.GetProp(1008)->name(), "ic_prop_frozen");
}

}  // namespace
