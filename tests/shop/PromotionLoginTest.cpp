/*
 * Checks how the packs' saved record is reconciled with the backend's copy at login. Each test
 * writes a local record and a backend copy, waits for the upload, then logs in and looks at which
 * list of purchases the manager holds. The two records differ in their time stamp and in how many
 * packs are marked as bought, so the list shows which one won.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/backend/CommHttpManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/json/JsonRecord.h"
#include "shop/PromotionManager.h"
#include "tests/data/GameServicesFixture.h"

namespace {

// The packs' record against the loopback backend.
struct PromotionLoginTest : GameServicesTest {
    std::optional<bool> heard;
    std::optional<PromotionModel> served;

    static PromotionModel Record(int64_t updateData, int bought) {
        PromotionModel model;
        model.updateData = updateData;
        // Six packs with config ids 12 to 17, of which the first `bought` are received: with 2,
        // the entries 0 and 1 are.
        for (int i = 0; i < 6; ++i) model.list.push_back({i, i < bought, 0, 12 + i});
        return model;
    }
    static PromotionModel Saved() {
        PromotionModel model;
        EXPECT_TRUE(platform::FromJsonText(ProfileMgr::GetString(PromotionManager::modeKey), model));
        return model;
    }
    void Login() {
        PromotionManager::Instance().Login([this](bool success, std::optional<PromotionModel> server) {
            heard = success;
            served = std::move(server);
        });
        StepUntil([this] { return heard.has_value(); });
    }
};

TEST_F(PromotionLoginTest, TheNewerOfTheLocalAndTheBackendRecordIsKept) {
    const int64_t now = PromotionManager::TimeShift(TimeUtils::GetNowDateTime());
    ProfileMgr::SaveString(PromotionManager::modeKey, platform::ToJsonText(Record(now - 100, 0)));
    // Stamped 50 seconds ago against 100 for the local record, so this copy wins although both lie
    // in the past.
    CommHttpManager::SavePromotion(platform::ToJsonText(Record(now - 50, 2)));
    StepUntilRequests(1);
    Login();
    EXPECT_TRUE(*heard);
    ASSERT_TRUE(served);
    EXPECT_TRUE(PromotionManager::Instance().GetList()[1].isReceived) << "the backend's copy is newer";
    EXPECT_EQ(Saved().updateData, now) << "kept and saved";

    ProfileMgr::SaveString(PromotionManager::modeKey, platform::ToJsonText(Record(now + 10, 0)));
    // Login waits until `heard` has a value, so one left from the first login would end the wait
    // at once.
    heard.reset();
    Login();
    EXPECT_FALSE(PromotionManager::Instance().GetList()[1].isReceived) << "the local one is newer";
}

TEST_F(PromotionLoginTest, AnUnreadableBackendCopyLeavesTheLocalRecord) {
    ProfileMgr::SaveString(PromotionManager::modeKey, platform::ToJsonText(Record(0, 1)));
    // This is valid JSON but an array, which can't be read as a record, so the login hands over no
    // model. The local record stays even with a stamp of 0.
    CommHttpManager::SaveUserData("key_promotion_info", "[1,2]");
    StepUntilRequests(1);
    Login();
    EXPECT_FALSE(served);
    EXPECT_TRUE(PromotionManager::Instance().GetList()[0].isReceived);
}

}  // namespace
