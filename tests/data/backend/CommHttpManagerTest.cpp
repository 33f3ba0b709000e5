/*
 * Drives CommHttpManager against a test backend and checks both ends of the exchange: what the
 * backend received and what the caller's callback heard. Requests finish asynchronously, so the
 * network tests issue calls, step the engine until a request count or condition is met, and only
 * then assert. Later tests leave the network aside and cover the user model kept in preferences
 * under "user_info", the merging of won levels into it, the deletion of the channel's folder and
 * the version code. State is shared through singletons and preferences, which is why several tests
 * restart or rebuild their fixture before storing a new value.
 */
#include "data/backend/CommHttpManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "data/analytics/AFManager.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/TimeUtils.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "tests/data/CallbackRecord.h"
#include "tests/data/FixtureResources.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using Fault = TestBackend::Fault;
using platform::Json;

// Keeps what a callback received (call count, success, message, payload, thread), so a test can
// assert on it after stepping the engine.
template <class T>
using Heard = CallbackRecord<T>;

// The limited-time packs' record stands in for any model kept as user data.
struct PackModel {
    int packId = 0;
    std::string endTime;

    // These names become the JSON keys, so the model reads back from text such as {"packId":2}; a
    // field left out here would not survive the round trip.
    PLATFORM_JSON_FIELDS(packId, endTime)
};

// Adds to the shared game services setup a lookup of received requests by path and the device id
// that several request bodies must contain.
class CommHttpManagerTest : public GameServicesTest {
  protected:
    // The one request the backend received at `path`.
    TestBackend::Received Request(const std::string& path) const {
        std::vector<TestBackend::Received> found;
        for (const auto& request : backend.Requests()) {
            if (request.path == path) found.push_back(request);
        }
        // A non-fatal check is needed because googletest's ASSERT macros only work in functions
        // returning void. With no match the caller gets an empty record, so its own comparisons
        // fail instead of back() being called on an empty vector. With several matches the failure
        // is reported and the last one is returned.
        EXPECT_EQ(found.size(), 1u) << path;
        return found.empty() ? TestBackend::Received{} : found.back();
    }

    // Read again for each test, since googletest constructs a new fixture object every time and
    // the base class is set up before this member.
    const std::string deviceId = DotManager::Instance().DeviceId();
};

TEST_F(CommHttpManagerTest, EveryRequestCarriesItsFieldsInOrder) {
    const std::string adid = CommHttpManager::GetAdvertisingID();
    // Fatal, because the id is compared inside later bodies and an empty one would make those
    // checks meaningless.
    ASSERT_FALSE(adid.empty());
    // The empty braces pass no callback here and below; this test judges the calls only by what
    // the backend received.
    CommHttpManager::Login({});
    CommHttpManager::AdImpRevenue1(0.5f, {});
    CommHttpManager::AdImpRevenue3(0.25f, {});
    CommHttpManager::AfEvent({{"rv", 1}, {"level", 3}}, {});
    CommHttpManager::Feedback("too hard", "a@b.test", {});
    CommHttpManager::SavePromotion(R"({"packId":2})");
    CommHttpManager::GetPromotion<PackModel>({});
    CommHttpManager::getConfig("update", [](const std::string&) {});
    CommHttpManager::GetTag("tag", {});
    // The nine calls above go to nine different paths, so once nine requests are in, each can be
    // looked up by its path without relying on arrival order.
    StepUntilRequests(9);

    // Comparing dumped text instead of parsed values makes key order, explicit nulls and number
    // formatting part of the check.
    const auto body = [](const Json& json) { return platform::DumpJson(json); };
    // Before a login the user id goes out as 0 in this body, while the user data bodies further
    // down carry -1.
    EXPECT_EQ(Request("/en/user/login").body,
              body({{"user_id", 0},
                    {"app_id", 11},
                    {"platform", 0},
                    {"token", nullptr},
                    {"openid", nullptr},
                    {"device_id", deviceId},
                    {"name", nullptr},
                    {"avatar_url", nullptr},
                    {"country", nullptr},
                    {"adid", adid},
                    {"app_version", "1.2.7"},
                    {"appsflyer_id", nullptr},
                    {"channel_properties", AFManager::kDefaultChannelProperties}}));
    // The amounts 0.5 and 0.25 are exact in binary, so widening the float to double adds no stray
    // digits to the expected text.
    EXPECT_EQ(Request("/en/ad_imp/revenue").body, body({{"app_id", 11},
                                                        {"device_id", deviceId},
                                                        {"ad_id", adid},
                                                        {"ad_imp_rv", 0.5},
                                                        {"user_ip", nullptr}}));
    // Here user_id holds the device id, not the numeric user id; the event list below does the
    // same.
    EXPECT_EQ(Request("/en/iaa/v3").body,
              body({{"app_id", 11}, {"user_id", deviceId}, {"price", 0.25}, {"user_ip", nullptr}}));
    // Each pair becomes an object with key and val, in the order given, and the integers 1 and 3
    // are sent as 1.0 and 3.0.
    EXPECT_EQ(Request("/en/afevent/list").body,
              body({{"app_id", 11},
                    {"user_id", deviceId},
                    {"list", {{{"key", "rv"}, {"val", 1.0}}, {{"key", "level"}, {"val", 3.0}}}}}));
    // The body contains the login time in Unix seconds or whatever unit DateTime2Unix yields, so
    // the expected value is derived through the same call and not written as a constant.
    const int64_t loginTime = TimeUtils::DateTime2Unix(DataManager::GETLoginTime());
    EXPECT_EQ(Request("/en/user/feedback").body,
              R"({  "app_id": 11,  "user_id": "-1",  "app_version": "1.2.7",  "login_time": )" +
                  std::to_string(loginTime) + R"(,  "content": "too hard  <<email=a@b.test>>"})")
        << "indented, its line breaks removed; the user id as text before a login";
    // The saved model travels as a JSON string inside data_v, not as a nested object, so its
    // quotes are escaped in the body.
    EXPECT_EQ(Request("/en/user/data").body,
              body({{"user_id", -1},
                    {"app_id", 11},
                    {"data", {{{"data_k", "key_promotion_info"}, {"data_v", R"({"packId":2})"}}}}}));
    EXPECT_EQ(Request("/en/get/userdata").body,
              body({{"user_id", -1}, {"app_id", 11}, {"key", {"key_promotion_info"}}}));
    const auto config = Request("/en/user/config");
    EXPECT_EQ(config.method, "GET");
    // app_ver is the version code, the digits of 1.2.7 run together as 127.
    EXPECT_EQ(config.query, "key=update&app_ver=127&app_id=11");
    const auto tag = Request("/tag/en/user/config");
    EXPECT_EQ(tag.method, "GET");
    EXPECT_EQ(tag.query, "key=tag&user_id=" + deviceId + "&app_id=11");

    // Once a user id is set, the feedback body carries it, still as text. This is the second
    // request to the feedback path, so the test takes the last one received; Request would report
    // two matches.
    CommHttpManager::SetUserId(1001);
    CommHttpManager::Feedback("again", "", {});
    StepUntilRequests(10);
    EXPECT_NE(backend.Requests().back().body.find(R"("user_id": "1001")"), std::string::npos);
}

TEST_F(CommHttpManagerTest, RepliesArriveOnceOnTheMainThreadAndFailuresAsTheClientGivesThem) {
    Heard<LoginResponse> login;
    Heard<AfEventResponse> relay;
    CommHttpManager::Login(login.Backend());
    CommHttpManager::AfEvent({}, relay.Backend());
    StepUntil([&] { return login.calls && relay.calls; });
    // Extra frames after the first reply give a duplicate callback the chance to appear before the
    // count is checked.
    engine().StepFrames(5);
    EXPECT_EQ(login.calls, 1);
    EXPECT_TRUE(login.success);
    EXPECT_EQ(login.message, "success");
    // Stops the test here if there is no payload, since the next lines dereference it.
    ASSERT_TRUE(login.payload);
    EXPECT_EQ(login.payload->ID, 1001);
    EXPECT_EQ(login.payload->country, "DE");
    // The callback must run on the thread that steps the engine, which is the test's own.
    EXPECT_EQ(login.thread, std::this_thread::get_id());
    EXPECT_EQ(relay.payload->event_name, std::vector<std::string>{"af_rv_1"});

    struct Case {
        Fault fault;
        const char* message;
    };
    // Sets both a code and a text for the Code fault; the case below expects the message "7", so
    // the caller hears the number and not "abc".
    backend.SetCode(7, "abc");
    // Status and Stall end in the same network message, a malformed reply gives "-1", a reply with
    // an error code gives that code as text, and a null reply has a message of its own.
    for (const Case c :
         {Case{Fault::Status, "http_网络错误"}, Case{Fault::Stall, "http_网络错误"},
          Case{Fault::Malformed, "-1"}, Case{Fault::Code, "7"}, Case{Fault::Null, "response == null"}}) {
        backend.SetFault(c.fault);
        // A new record for each fault starts the count at zero, and the loop steps until the reply
        // has arrived before the record goes out of scope.
        Heard<FeedbackResponse> feedback;
        CommHttpManager::Feedback("x", "y", feedback.Backend());
        StepUntil([&] { return feedback.calls > 0; });
        engine().StepFrames(5);
        EXPECT_EQ(feedback.calls, 1) << c.message;
        EXPECT_FALSE(feedback.success) << c.message;
        EXPECT_EQ(feedback.message, c.message);
        EXPECT_FALSE(feedback.payload) << c.message;
    }
}

TEST_F(CommHttpManagerTest, UserDataGoesToTheBackendAndComesBackTyped) {
    CommHttpManager::SetUserId(1001);
    CommHttpManager::SavePromotion(platform::ToJsonText(PackModel{3, "2024-03-11"}));
    std::vector<std::pair<bool, std::optional<PackModel>>> got;
    // Appends each result, so the index in got tells which query it belongs to as long as a query
    // is awaited before the next is sent.
    const auto note = [&](bool ok, std::optional<PackModel> model) {
        got.emplace_back(ok, std::move(model));
    };
    // The save must reach the backend before the query goes out, otherwise the query could find
    // nothing stored.
    StepUntilRequests(1);
    CommHttpManager::GetPromotion<PackModel>(note);
    StepUntil([&] { return got.size() == 1; });
    ASSERT_TRUE(got[0].first);
    EXPECT_EQ(got[0].second->packId, 3);
    EXPECT_EQ(got[0].second->endTime, "2024-03-11");

    // Another user holds nothing; a stored value that is not the model, and a failure, give nothing.
    CommHttpManager::SetUserId(2002);
    CommHttpManager::GetPromotion<PackModel>(note);
    // Valid JSON, but an array where the model needs an object. The query just above expects no
    // model whichever of the two requests is handled first.
    CommHttpManager::SaveUserData("key_promotion_info", "[1,2]");
    // Four requests are due by now: a save and a query for user 1001, then a query and a save for
    // user 2002. Waiting for all of them ensures the array is stored before the next query.
    StepUntil([&] { return got.size() == 2 && backend.Requests().size() == 4; });
    platform::LogCapture log;
    CommHttpManager::GetPromotion<PackModel>(note);
    StepUntil([&] { return got.size() == 3; });
    EXPECT_TRUE(log.Contains("does not read as expected"));
    backend.SetFault(Fault::Status);
    CommHttpManager::GetPromotion<PackModel>(note);
    StepUntil([&] { return got.size() == 4; });
    // Entry 0 is the successful read. Entries 1 to 3 are the user without data, the value of the
    // wrong shape and the failed request, and they must look alike to the caller.
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_FALSE(got[i].first) << i;
        EXPECT_FALSE(got[i].second) << i;
    }
}

TEST_F(CommHttpManagerTest, TagRepliesCarryCleanedValuesOrNothing) {
    const std::string nested = R"({"a":{"b":[1,2]},"note":"say \"hi\""})";
    // Serializes the nested object to text, stores that text as the string cfg and serializes
    // again. Its quotes are then escaped once more, and those around "hi" twice.
    const std::string quoted = platform::DumpJson(Json{{"cfg", platform::DumpJson(Json::parse(nested))}});
    backend.SetTag("tag", quoted, {{{"id", 1}, {"label", "a"}}, {{"id", 2}, {"label", "b"}}});
    backend.SetTag("Ad_Platform", "");

    std::map<std::string, std::optional<TagInfoStr>> got;
    int calls = 0;
    // The key is captured by value because the reply arrives after ask has returned. Counting
    // calls apart from the map matters, since reading a key that is not in the map creates an
    // empty entry that looks like a reply with nothing.
    const auto ask = [&](const std::string& key) {
        CommHttpManager::GetTag(key, [&, key](std::optional<TagInfoStr> info) {
            ++calls;
            got[key] = std::move(info);
        });
    };
    ask("tag");
    ask("Ad_Platform");
    ask("RadicalAdConfig");  // the service has no value for it
    StepUntil([&] { return calls == 3; });
    ASSERT_TRUE(got["tag"]);
    // The string cfg has turned back into an object, while the escaped quotes in note stay, as
    // removing them would break the JSON.
    EXPECT_EQ(got["tag"]->value, R"({"cfg":)" + nested + "}")
        << "nested again, escapes in plain strings kept";
    EXPECT_EQ(got["tag"]->ToString(), "{  1 : a   2 : b   }");
    ASSERT_TRUE(got["Ad_Platform"]);
    EXPECT_EQ(got["Ad_Platform"]->value, "");
    EXPECT_FALSE(got["RadicalAdConfig"]);

    // The map still holds the good value from the first query, so finding nothing there afterwards
    // proves that the failed reply did call back with an empty result.
    backend.SetFault(Fault::Malformed);
    ask("tag");
    StepUntil([&] { return calls == 4; });
    engine().StepFrames(3);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(got["tag"]);
}

TEST_F(CommHttpManagerTest, ATagValueNestedPastTheBoundIsRefusedAsAFailure) {
    // Well-formed brackets 50,000 deep, far past the limit of 64, so the refusal is due to depth
    // and not to broken syntax.
    backend.SetTag("tag", std::string(50'000, '[') + std::string(50'000, ']'));
    platform::LogCapture log;
    // Starts with a value, so an empty result at the end can only come from the callback.
    std::optional<TagInfoStr> got = TagInfoStr{};
    int calls = 0;
    CommHttpManager::GetTag("tag", [&](std::optional<TagInfoStr> info) {
        ++calls;
        got = std::move(info);
    });
    StepUntil([&] { return calls == 1; });
    EXPECT_FALSE(got) << "the reader keeps its defaults";
    EXPECT_TRUE(log.Contains("tag \"tag\" refused: the value nests deeper than 64 levels"));
}

TEST_F(CommHttpManagerTest, ConfigurationValuesReachTheirReadersOnlyWhenUsable) {
    backend.SetConfigValue("GdprCtrl", "true");
    backend.SetConfigValue("AdmobMediationReportData", "plain text");
    backend.SetConfigValue("SkinConfig", "{broken");
    std::vector<std::string> heard;
    // The typed form converts the stored text before calling the reader, so "true" arrives as a
    // bool.
    CommHttpManager::getConfig<bool>("GdprCtrl",
                                     [&](bool on) { heard.push_back(on ? "gdpr on" : "gdpr off"); });
    CommHttpManager::getConfig("AdmobMediationReportData", [&](const std::string& v) { heard.push_back(v); });
    // The value "{broken" cannot be parsed, so this reader must stay silent; a push of "skin"
    // would fail the comparison below.
    CommHttpManager::getConfig<std::vector<int>>("SkinConfig",
                                                 [&](std::vector<int>) { heard.push_back("skin"); });
    CommHttpManager::getConfig("update", [&](const std::string&) { heard.push_back("update"); });  // no value
    // Two of the four readers are expected to be called. Waiting for all four requests as well
    // shows that the other two queries were sent.
    StepUntil([&] { return heard.size() >= 2; });
    StepUntilRequests(4);
    // Replies may arrive in either order, so the list is sorted before it is compared.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"gdpr on", "plain text"}));

    backend.SetFault(Fault::Status);
    CommHttpManager::getConfig("AdmobMediationReportData", [&](const std::string& v) { heard.push_back(v); });
    StepUntilRequests(5);
    EXPECT_EQ(heard.size(), 2u) << "a failed query never calls its reader";
}

TEST_F(CommHttpManagerTest, AResetWipesLocalStateOnlyWhenTheServerReportsAnEffect) {
    // The saved gold and the update folder serve as markers: both must survive an effect of 0 and
    // both must be gone after an effect of 1.
    ProfileMgr::SaveInt("user_gold", 500);
    const std::filesystem::path updates = DataManager::WritePath();
    std::filesystem::create_directories(updates);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // reset is requested.
    std::ofstream(updates / "levels") << "bundle";

    backend.SetData("/en/reset/user", {{"effect", 0}});
    CommHttpManager::ResetUser();
    StepUntilRequests(1);
    EXPECT_EQ(Request("/en/reset/user").body,
              platform::DumpJson(Json{{"user_id", -1}, {"app_id", 11}, {"device_id", deviceId}}));
    EXPECT_TRUE(engine().preferences().HasKey("user_gold"));
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_TRUE(std::filesystem::exists(updates));

    backend.SetData("/en/reset/user", {{"effect", 1}});
    CommHttpManager::ResetUser();
    // Waits for the quit request, since the wipe follows the server's reply and not the call
    // itself.
    StepUntil([&] { return engine().quitRequested(); });
    EXPECT_FALSE(engine().preferences().HasKey("user_gold"));
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FALSE(std::filesystem::exists(updates));
    EXPECT_TRUE(std::filesystem::exists(folder())) << "only the update folder goes";
}

TEST(CommHttpManagerWipe, OnlyAPlainChannelNameIsDeleted) {
    TempFolder data;
    platform::Engine engine({.dataDir = data.path()});
    // A sibling of the data folder, named after it, that the deletion must not reach.
    const std::filesystem::path outside =
        data.path().parent_path() / (data.path().filename().string() + "-outside");
    std::filesystem::create_directories(outside / "keep");
    // One name leads up and over to the sibling folder, one contains a separator and a parent
    // step, and one means the current folder. Each must be refused with a log line.
    for (const std::string& channel :
         std::vector<std::string>{"../../" + outside.filename().string() + "/keep", "a/..", "."}) {
        ChannelFixture fixture("http://backend.test/", ChannelFixture::kKey, {{"channel", channel}});
        platform::LogCapture log;
        CommHttpManager::DeletePersistentData();
        EXPECT_TRUE(log.Contains("not a plain folder name")) << channel;
    }
    // Had the first channel name been followed, this folder would be gone.
    EXPECT_TRUE(std::filesystem::exists(outside / "keep"));
    std::filesystem::remove_all(outside);

    // Letters, digits, an underscore and a hyphen make a plain name, so deletion goes ahead for
    // this channel.
    ChannelFixture plain("http://backend.test/", ChannelFixture::kKey, {{"channel", "Google_2-b"}});
    CommHttpManager::DeletePersistentData();  // no folder: nothing to do
    std::filesystem::create_directories(DataManager::WritePath() + "levels");
    CommHttpManager::DeletePersistentData();
    EXPECT_FALSE(std::filesystem::exists(DataManager::WritePath()));
    ResetSingletons();
}

TEST_F(CommHttpManagerTest, TheSavedModelIsReadOnceStoredCompactAndUnlocksFromLevel13) {
    // A partial record: fields it does not mention keep their defaults, so Levels is empty and the
    // challenge level is later written as 1.
    ProfileMgr::SaveString("user_info", R"({"CurrentLevel":7,"lockBomb":1})");
    // The reference leads to the model the manager holds, so the edit to CurrentLevel below
    // changes it in place before it is saved.
    UserNetInfo& info = CommHttpManager::GetUserInfo();
    EXPECT_EQ(info.CurrentLevel, 7);
    EXPECT_TRUE(info.Levels.empty());
    EXPECT_EQ(CommHttpManager::CurrentLevel(), 7);

    info.CurrentLevel = 12;
    CommHttpManager::SaveUserInfo(info, true);
    // Level 12 is one short of the unlock level, so the light stays locked; lockBomb is 1 only
    // because the record said so.
    EXPECT_EQ(info.lockLight, 0);
    // Saving writes all fields in declared order without spaces, including those the loaded text
    // lacked.
    EXPECT_EQ(ProfileMgr::GetString("user_info"),
              R"({"CurrentLevel":12,"CurrentChallengeLevel":1,"CurrentGuide":0,"lockBomb":1,"lockLight":0,)"
              R"("lockRainbow":0,"lockFire":0,"Levels":[],"challengeLevels":[]})");
    // A separate object is saved this time, so the next read shows that saving also replaces the
    // model the manager holds.
    UserNetInfo other;
    other.CurrentLevel = 13;
    CommHttpManager::SaveUserInfo(other, false);
    const UserNetInfo& saved = CommHttpManager::GetUserInfo();
    EXPECT_EQ(CommHttpManager::CurrentLevel(), 13);
    // Reaching level 13 sets the four flags to 1 each, hence the sum of 4.
    EXPECT_EQ(saved.lockBomb + saved.lockLight + saved.lockRainbow + saved.lockFire, 4);

    // Without the restart the manager would go on answering from the model it already holds and
    // never read the broken text.
    Restart();
    ProfileMgr::SaveString("user_info", "{not json");
    platform::LogCapture log;
    EXPECT_EQ(CommHttpManager::GetUserInfo().CurrentLevel, 1);
    EXPECT_TRUE(log.Contains("\"user_info\" is unreadable"));
}

// Built-in level tables of levels 1 to 6: the last level that exists is 6.
class LevelTable {
  public:
    LevelTable() {
        // Joins six objects such as {"level":1,"step":30} with commas, leaving the comma out
        // before the first.
        std::string rows;
        for (int level = 1; level <= 6; ++level)
            rows += (level > 1 ? "," : "") + Json{{"level", level}, {"step", 30}}.dump();
        // The same rows go under all three table names, so the last level is 6 whichever table is
        // chosen.
        for (const char* name : {"Data/LevelConfig", "Data/LevelConfig-D", "Data/LevelConfig-E"})
            resources_.Write(name, R"({"version":"1","datas":[)" + rows + "]}");
        // The files must be written before Init, which loads the tables.
        LevelConfig::SetSource({});
        LevelConfig::Init();
    }

  private:
    // A member, so the written tables stay in place as long as the LevelTable object that a test
    // keeps in scope.
    FixtureResources resources_;
};

// One won level applied to a saved list: the list before, the win, the list and current level
// expected after, and the flags the result must carry. Each entry reads level, stars, score.
struct WinCase {
    const char* name;
    std::vector<LevelNetInfo> before;
    LevelNetInfo win;
    std::vector<LevelNetInfo> after;
    int currentLevel;
    bool isUpdateScore, isUpdateLeve, isUpdateStar;
};

TEST_F(CommHttpManagerTest, AWonLevelIsRecordedWithItsSkippedLevelsFilled) {
    const LevelTable table;
    // Winning 5 after 1 to 3 adds level 4 with one star and score 0, and the current level becomes
    // 6. On a replay stars and score are kept at their best separately: {2, 3, 200} with a win of
    // {2, 1, 250} gives {2, 3, 250}. The level flag is set only when a new level is added, and the
    // star flag only when a replay gains stars, not on a first win.
    const WinCase cases[] = {
        {"first win", {}, {1, 3, 900}, {{1, 3, 900}}, 2, true, true, false},
        {"a skip to 5",
         {{1, 3, 100}, {2, 2, 200}, {3, 1, 300}},
         {5, 2, 500},
         {{1, 3, 100}, {2, 2, 200}, {3, 1, 300}, {4, 1, 0}, {5, 2, 500}},
         6,
         true,
         true,
         false},
        {"replay: fewer stars, more score",
         {{1, 3, 100}, {2, 3, 200}},
         {2, 1, 250},
         {{1, 3, 100}, {2, 3, 250}},
         3,
         true,
         false,
         false},
        {"replay: more stars",
         {{1, 1, 100}, {2, 3, 200}},
         {1, 2, 50},
         {{1, 2, 100}, {2, 3, 200}},
         3,
         false,
         false,
         true},
    };
    for (const WinCase& c : cases) {
        UserNetInfo& info = CommHttpManager::GetUserInfo();
        // The cases share the manager's one model, so it is reset in place through the reference.
        info = UserNetInfo{};
        info.Levels = c.before;
        // Keeps the model consistent with its list: one past the last recorded level, so 3 after
        // levels 1 and 2. An empty list keeps the default.
        if (!c.before.empty()) info.CurrentLevel = c.before.back().level + 1;
        const LevelUpdate result = CommHttpManager::SaveLevelInfo(c.win, info, false);
        EXPECT_EQ(platform::ToJson(info.Levels), platform::ToJson(c.after)) << c.name;
        EXPECT_EQ(info.CurrentLevel, c.currentLevel) << c.name;
        EXPECT_EQ(CommHttpManager::CurrentLevel(), c.currentLevel) << c.name;
        EXPECT_EQ(result.level, 0) << c.name;
        // The result reports the stars and score of the win itself, not the merged best, so the
        // second replay gives score 50 although 100 stays recorded.
        EXPECT_EQ(result.star, c.win.star) << c.name;
        EXPECT_EQ(result.score, c.win.score) << c.name;
        EXPECT_EQ(result.isUpdateScore, c.isUpdateScore) << c.name;
        EXPECT_EQ(result.isUpdateLeve, c.isUpdateLeve) << c.name;
        EXPECT_EQ(result.isUpdateStar, c.isUpdateStar) << c.name;
        // The merged model must also have been written to preferences, not just changed in memory.
        EXPECT_EQ(ProfileMgr::GetString("user_info"), platform::ToJsonText(info)) << c.name;
    }
}

TEST_F(CommHttpManagerTest, AFarSavedLevelIsFilledUpToTheLastLevelThatExistsOnly) {
    const LevelTable table;
    // The gap between level 2 and level 10000000 would need millions of filler entries if it were
    // filled to the end.
    ProfileMgr::SaveString("user_info",
                           R"({"CurrentLevel":10000001,"Levels":[{"level":1,"star":3,"score":100},)"
                           R"({"level":2,"star":2,"score":200},{"level":10000000,"star":3,"score":900}]})");
    UserNetInfo& info = CommHttpManager::GetUserInfo();
    platform::LogCapture log;
    CommHttpManager::SaveLevelInfo({3, 2, 500}, info, false);
    // The win takes place 3, levels 4 to 6 are filled with one star and score 0, and the far entry
    // stays last, keeping the list in ascending order.
    const std::vector<LevelNetInfo> expected = {{1, 3, 100}, {2, 2, 200}, {3, 2, 500},       {4, 1, 0},
                                                {5, 1, 0},   {6, 1, 0},   {10000000, 3, 900}};
    EXPECT_EQ(platform::ToJson(info.Levels), platform::ToJson(expected))
        << "the far entry is kept, not filled up to";
    // One past the level just won, no longer derived from the stored 10000001.
    EXPECT_EQ(info.CurrentLevel, 4);
    EXPECT_EQ(ProfileMgr::GetString("user_info"), platform::ToJsonText(info));
    EXPECT_TRUE(log.Contains("saved level 10000000 is past the last level 6"));
}

// A stored current level is read within 1 .. one past the last level (6 here), the nearest when outside.
TEST_F(CommHttpManagerTest, AStoredCurrentLevelOutsideTheLevelsIsReadAsTheNearestWithALogLine) {
    const LevelTable table;
    // With six levels the range is 1 to 7, as 7 means all of them are won. So 7 is kept, 8 and the
    // largest int become 7, and 0 and -5 become 1.
    const struct {
        int stored;
        int read;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {7, 7}, {8, 7}, {2147483647, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        // Set up again after the restart, because the last level must be known when GetUserInfo
        // reads the record.
        const LevelTable again;
        ProfileMgr::SaveString("user_info", R"({"CurrentLevel":)" + std::to_string(c.stored) + "}");
        platform::LogCapture log;
        EXPECT_EQ(CommHttpManager::GetUserInfo().CurrentLevel, c.read);
        EXPECT_EQ(CommHttpManager::CurrentLevel(), c.read);
        // The log line must appear exactly when the value was changed, so 1 and 7 are read without
        // one.
        EXPECT_EQ(log.Contains("saved current level"), c.read != c.stored);
    }
}

// A record that is there but holds nothing readable starts over, and says so.
TEST_F(CommHttpManagerTest, AStoredRecordThatIsEmptyOrANumberStartsOverWithALogLine) {
    const auto storeText = [] { ProfileMgr::SaveString("user_info", ""); };
    const auto storeNumber = [] { ProfileMgr::SaveInt("user_info", 12); };
    // The two lambdas have different types; wrapping them in std::function gives the list a single
    // element type.
    for (const auto& store : {std::function<void()>(storeText), std::function<void()>(storeNumber)}) {
        Restart();
        store();
        platform::LogCapture log;
        EXPECT_EQ(CommHttpManager::GetUserInfo().CurrentLevel, 1);
        EXPECT_TRUE(log.Contains("\"user_info\" is empty or not text"));
    }
    // The loop left a number under this key, so it is removed before the restart to make the store
    // look like a new player's.
    platform::Engine::Current().preferences().DeleteKey("user_info");
    Restart();
    platform::LogCapture log;
    CommHttpManager::GetUserInfo();
    EXPECT_FALSE(log.Contains("user_info")) << "a new player has no record, and that is no fault";
}

TEST(CommHttpManagerVersion, TheVersionCodeIsTheVersionTextsDigits) {
    // The digits are joined in order and other characters skipped, so 2.10.1 gives 2101 and
    // v1.3.0-beta gives 130. The digits of 1234567890.1 make 12345678901, which exceeds the
    // largest 32-bit int, 2147483647, and the result is 0.
    for (const auto& [text, code] : std::vector<std::pair<std::string, int>>{
             {"1.2.7", 127}, {"2.10.1", 2101}, {"v1.3.0-beta", 130}, {"", 0}, {"1234567890.1", 0}}) {
        ChannelFixture fixture("http://backend.test/", ChannelFixture::kKey, {{"appVersionName", text}});
        EXPECT_EQ(CommHttpManager::GetVersionCode(), code) << text;
    }
}

}  // namespace
