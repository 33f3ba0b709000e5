/*
 * Checks the JSON form of the records exchanged with the backend, in both directions. Requests are
 * written from partly filled records and compared as text. Replies are read into records to show
 * how key case, missing keys, nulls, extra keys and wrong types are treated. The saved user model
 * goes both ways, since text written by one session has to be read by another.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/backend/AdImp3Request.h"
#include "data/backend/AdImp3Response.h"
#include "data/backend/AdImpRequest.h"
#include "data/backend/AdImpResponse.h"
#include "data/backend/AfEventRequest.h"
#include "data/backend/BaseModel.h"
#include "data/backend/FeedBackRequest.h"
#include "data/backend/LoginRequest.h"
#include "data/backend/LoginResponse.h"
#include "data/backend/ResetUserRequest.h"
#include "data/backend/TagInfoStr.h"
#include "data/backend/UserDataGetRequest.h"
#include "data/backend/UserDataGetResponse.h"
#include "data/backend/UserDataSaveRequest.h"
#include "data/backend/UserNetInfo.h"

namespace {

using platform::FromJsonText;
using platform::ToJsonText;

TEST(BackendRecords, RequestsWriteEveryKeyInOrderWithZeroAndNullForUnsetValues) {
    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    // The comparison is of exact text, so key order and number form count. Unset numbers are
    // written as 0 and unset texts as null, 0.1f stays 0.1, and a whole float such as 1 becomes
    // 1.0. The saved value {"a":1} is itself JSON text, so its quotes are escaped inside the body.
    const Case cases[] = {
        {"LoginRequest", ToJsonText(LoginRequest{}),
         R"({"user_id":0,"app_id":0,"platform":0,"token":null,"openid":null,"device_id":null,"name":null,)"
         R"("avatar_url":null,"country":null,"adid":null,"app_version":null,"appsflyer_id":null,)"
         R"("channel_properties":null})"},
        {"AdImpRequest", ToJsonText(AdImpRequest{.app_id = 11, .device_id = "dev", .ad_imp_rv = 0.1f}),
         R"({"app_id":11,"device_id":"dev","ad_id":null,"ad_imp_rv":0.1,"user_ip":null})"},
        {"AdImp3Request", ToJsonText(AdImp3Request{.price = 0.25f}),
         R"({"app_id":0,"user_id":null,"price":0.25,"user_ip":null})"},
        {"AfEventRequest",
         ToJsonText(AfEventRequest{.app_id = 11, .user_id = "dev", .list = {{"rv", 1}, {"level", 5}}}),
         R"({"app_id":11,"user_id":"dev","list":[{"key":"rv","val":1.0},{"key":"level","val":5.0}]})"},
        {"FeedBackRequest", ToJsonText(FeedBackRequest{.user_id = "-1", .content = "a b"}),
         R"({"app_id":0,"user_id":"-1","app_version":null,"login_time":0,"content":"a b"})"},
        {"UserDataSaveRequest", ToJsonText(UserDataSaveRequest{.user_id = -1, .data = {{"k", R"({"a":1})"}}}),
         R"({"user_id":-1,"app_id":0,"data":[{"data_k":"k","data_v":"{\"a\":1}"}]})"},
        {"UserDataGetRequest", ToJsonText(UserDataGetRequest{.key = {"key_promotion_info"}}),
         R"({"user_id":0,"app_id":0,"key":["key_promotion_info"]})"},
        {"ResetUserRequest", ToJsonText(ResetUserRequest{}), R"({"user_id":0,"app_id":0,"device_id":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json, c.expected) << c.name;
}

TEST(BackendRecords, RepliesAreReadByKeyIgnoringCaseAndExtraKeys) {
    LoginResponse login;
    // "id" fills ID and "COUNTRY" fills country, the array under the unknown key is skipped, and
    // the missing name stays empty.
    ASSERT_TRUE(FromJsonText(R"({"id": 42, "COUNTRY": "DE", "money": 12.75, "unknown": [1, 2]})", login));
    EXPECT_EQ(login.ID, 42);
    EXPECT_EQ(login.country, "DE");
    EXPECT_DOUBLE_EQ(login.money, 12.75);
    EXPECT_EQ(login.name, "");

    AdImp3Response revenue;
    // Ignoring case must not blur "key" with "V4key" or "val" with "v4val". The whole number 1 is
    // accepted in a list of floats.
    ASSERT_TRUE(
        FromJsonText(R"({"key": ["a"], "val": [0.5], "V4key": ["b", "c"], "v4val": [1, 2.5]})", revenue));
    EXPECT_EQ(revenue.V4key, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(revenue.V4val, (std::vector<float>{1, 2.5f}));

    UserDataGetResponse userData;
    ASSERT_TRUE(FromJsonText(R"({"data": [{"data_k": "k", "data_v": null}]})", userData));
    ASSERT_EQ(userData.data.size(), 1u);
    EXPECT_EQ(userData.data[0].data_k, "k");
    // A null value leaves the optional unset, so a reader can tell it from an empty text.
    EXPECT_FALSE(userData.data[0].data_v);
}

TEST(BackendRecords, AValueOfTheWrongTypeFailsTheWholeReply) {
    // The mismatches are letters for a whole number, a fraction for a whole number, a number for a
    // text and a text for a number. None of them is converted.
    const char* const replies[] = {
        R"({"ID": "abc", "country": "DE"})",
        R"({"ID": 1, "coin": 1.5})",
        R"({"ID": 1, "name": 7})",
        R"({"ID": 1, "money": "12"})",
    };
    for (const char* reply : replies) {
        LoginResponse login;
        std::string error;
        EXPECT_FALSE(FromJsonText(reply, login, &error)) << reply;
        EXPECT_NE(error, "") << reply;
        // In the last three replies a valid ID of 1 stands before the wrong value, yet ID is still
        // 0. Nothing read so far may reach the record when a later value fails.
        EXPECT_EQ(login.ID, 0) << "a failed read leaves the record untouched";
    }
}

TEST(BackendRecords, TheEnvelopeKeepsAMissingOrNullPayloadApart) {
    BaseModel<AdImpResponse> envelope;
    ASSERT_TRUE(FromJsonText(
        R"({"message": "ok", "code": 0, "data": {"value": 3, "threshold_value": [0.5]}})", envelope));
    ASSERT_TRUE(envelope.data);
    EXPECT_EQ(envelope.data->value, 3);
    EXPECT_EQ(envelope.data->threshold_value, std::vector<float>{0.5f});

    // A missing "data" and a null one both read successfully and leave the optional unset, so
    // success alone does not mean there is a payload.
    for (const char* text : {R"({"message": "abc", "code": 7})", R"({"code": 0, "data": null})"}) {
        BaseModel<AdImpResponse> bare;
        ASSERT_TRUE(FromJsonText(text, bare)) << text;
        EXPECT_FALSE(bare.data) << text;
    }
}

TEST(BackendRecords, TheSavedUserModelKeepsDefaultsForMissingKeys) {
    // Both level counters start at 1 and everything else at 0 or empty; a new player's saved model
    // is this text.
    EXPECT_EQ(ToJsonText(UserNetInfo{}),
              R"({"CurrentLevel":1,"CurrentChallengeLevel":1,"CurrentGuide":0,"lockBomb":0,"lockLight":0,)"
              R"("lockRainbow":0,"lockFire":0,"Levels":[],"challengeLevels":[]})");

    UserNetInfo stored;
    // Only two keys are present, one of them in another case. CurrentLevel must stay 1, not fall
    // to 0.
    ASSERT_TRUE(FromJsonText(R"({"CurrentGuide": 4, "lockbomb": 1})", stored));
    EXPECT_EQ(stored.CurrentLevel, 1);
    EXPECT_EQ(stored.CurrentGuide, 4);
    EXPECT_EQ(stored.lockBomb, 1);
    EXPECT_TRUE(stored.Levels.empty());

    UserNetInfo played;
    const std::string text =
        R"({"CurrentLevel":3,"CurrentChallengeLevel":1,"CurrentGuide":0,"lockBomb":0,"lockLight":0,)"
        R"("lockRainbow":0,"lockFire":1,"Levels":[{"level":1,"star":3,"score":900},{"level":2,"star":1,"score":0}],)"
        R"("challengeLevels":[{"level":2}]})";
    ASSERT_TRUE(FromJsonText(text, played));
    // Reading and writing again must give the same text. The entries of the two lists differ: one
    // in Levels is written with level, star and score, even when the score is 0, while one in
    // challengeLevels has its level alone.
    EXPECT_EQ(ToJsonText(played), text);
}

TEST(BackendRecords, ListsInTheTextAreAppendedToTheListsAlreadyHeld) {
    UserNetInfo info;
    info.Levels.push_back({1, 2, 100});
    // The entry read is added after the one held, giving two. Reading into a record that is
    // already filled therefore grows its lists, and a fresh record is needed to get just the
    // text's content.
    ASSERT_TRUE(FromJsonText(R"({"Levels": [{"level": 2, "star": 1}]})", info));
    ASSERT_EQ(info.Levels.size(), 2u);
    EXPECT_EQ(info.Levels[0].score, 100);
    EXPECT_EQ(info.Levels[1].level, 2);
    EXPECT_EQ(info.Levels[1].score, 0);

    ASSERT_TRUE(FromJsonText(R"({"Levels": null})", info));
    EXPECT_EQ(info.Levels.size(), 2u) << "null keeps the list";
}

TEST(BackendRecords, TagLabelsReadAsTheDebugLogShowsThem) {
    struct Case {
        std::string reply;
        const char* text;
    };
    // The text opens with "{" and two spaces, then each label adds its id, " : ", its name and
    // three spaces. Without labels, "{  }" remains.
    const Case cases[] = {
        {R"({"value": "", "label_info": [{"id": 1, "label": "a"}, {"id": 2, "label": "b"}]})",
         "{  1 : a   2 : b   }"},
        {R"({"value": "x"})", "{  }"},
        {R"({"label_info": [{"id": -3, "label": "new user"}]})", "{  -3 : new user   }"},
    };
    for (const Case& c : cases) {
        TagInfoStr tag;
        ASSERT_TRUE(FromJsonText(c.reply, tag)) << c.reply;
        EXPECT_EQ(tag.ToString(), c.text) << c.reply;
    }
}

}  // namespace
