#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdmobAdMgr.h"
#include "ads/IsAdManager.h"
#include "ads/MaxManager.h"
#include "ads/RadicalAdMgr.h"
#include "app/GameInstall.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/render/ScreenView.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "shell/DebugOptions.h"
#include "shell/GameStartup.h"
#include "shell/LanguageItem.h"
#include "shop/ShopCoinItem.h"
#include "tests/shell/BootFixture.h"

namespace {

const std::vector<std::string> kJournals = {
    "analytics_journal.jsonl", "attribution_journal.jsonl", "firebase_journal.jsonl",
    "max_journal.jsonl",       "admob_journal.jsonl",       "ironsource_journal.jsonl",
    "consent_journal.jsonl",   "store_journal.jsonl",       "prebid_journal.jsonl"};

// The game as the executable installs it, on the shipped assets against the loopback backend, with
// one data folder, one clock and scripted input: one new player's first day, step by step, and every
// line each step leaves in the SDK stand-ins' journals and at the backend.
class FirstDayWalk : public ::testing::Test {
  protected:
    FirstDayWalk() {
        platform::Reachability::Set(true);
        TimeUtils::SetClock(
            [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1710061200}}; });
        backend.SetTag("tag", R"({"DailyChallenge":true,"missionCtrl":true})");
        // The ad networks keep their start-up state in statics, which another test of this program may
        // have left started: a first day starts from none.
        MaxManager::Reset();
        AdmobAdMgr::Reset();
        IsAdManager::Reset();
        RadicalAdMgr::Reset();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = data_.path()});
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input_ = std::make_unique<platform::Input>(*engine_, std::move(source));
        events_ = std::make_unique<platform::EventSystem>(*engine_, *input_);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        InstallGame();
        CommHttpClient::Instance().TIMEOUT = 2;
    }
    ~FirstDayWalk() override {
        events_.reset();
        input_.reset();
        engine_.reset();
        ResetSingletons();
        MyUtilities::mLastClickTime = 0;
        TimeUtils::SetClock({});
        platform::Reachability::Set(std::nullopt);
    }

    // Steps frames, with a little real time for the backend's replies, until `done` holds or
    // `seconds` of real time have passed.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             !done() && std::chrono::steady_clock::now() < end;) {
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Runs frames that take no game time (replies are polled, timers stand still) until neither a
    // journal nor the backend has gained anything for half a second of real time, so that a step's
    // replies, and what they send, are in before its lines are read.
    void Settle() {
        using namespace std::chrono_literals;
        const auto size = [this] {
            std::uintmax_t total = backend.Requests().size();
            for (const std::string& file : kJournals) {
                std::error_code ec;
                const std::uintmax_t bytes = std::filesystem::file_size(data_.path() / file, ec);
                if (!ec) total += bytes;
            }
            return total;
        };
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        auto quietSince = std::chrono::steady_clock::now();
        for (std::uintmax_t last = size(); std::chrono::steady_clock::now() < deadline;) {
            engine_->Step(0.0);
            std::this_thread::sleep_for(1ms);
            if (const std::uintmax_t now = size(); now != last) {
                last = now;
                quietSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - quietSince > 500ms) {
                return;
            }
        }
    }
    // Every line the journals and the backend gained since the last call, as the signatures the
    // tables below use; background lines are left out once their shape is checked.
    std::vector<std::string> NewLines() {
        Settle();
        std::vector<std::string> found;
        for (const std::string& file : kJournals) {
            const auto lines = platform::SdkJournal::Read(data_.path() / file);
            size_t& seen = seen_[file];
            for (size_t i = seen; i < lines.size(); ++i) {
                if (auto line = Signature(file, lines[i])) found.push_back(*line);
            }
            seen = lines.size();
        }
        std::vector<std::string> requests;
        const auto received = backend.Requests();
        for (size_t i = seenRequests_; i < received.size(); ++i) requests.push_back(Request(received[i]));
        seenRequests_ = received.size();
        // Replies come back in any order; the requests of one step are compared as a set.
        std::sort(requests.begin(), requests.end());
        found.insert(found.end(), requests.begin(), requests.end());
        return found;
    }
    // Checks what `step` left against `expected`; a line of the table may give only the start of the
    // line it stands for. Lines of different journals never race, nor do a step's own lines; where
    // replies of the backend and of the SDKs cross (`Order::Any`), `inOrder` lists the lines that
    // must still come in that order, and a line marked "?" may be missing.
    enum class Order { Kept, Any };
    static std::string Text(const std::string& line) { return line.starts_with('?') ? line.substr(1) : line; }
    void Expect(const std::string& step, const std::vector<std::string>& expected, Order order = Order::Kept,
                const std::vector<std::string>& inOrder = {}) {
        const std::vector<std::string> found = NewLines();
        std::string report;
        for (const std::string& line : found) report += "\n    " + line;
        bool same = order == Order::Any || found.size() == expected.size();
        if (order == Order::Kept) {
            for (size_t i = 0; same && i < found.size(); ++i) same = found[i].starts_with(expected[i]);
        } else {
            std::vector<bool> used(expected.size(), false);
            for (size_t i = 0; same && i < found.size(); ++i) {
                size_t j = 0;
                while (j < expected.size() && (used[j] || !found[i].starts_with(Text(expected[j])))) ++j;
                same = j < expected.size();
                if (same) used[j] = true;
            }
            for (size_t j = 0; same && j < expected.size(); ++j)
                same = used[j] || expected[j].starts_with('?');
        }
        EXPECT_TRUE(same) << "step \"" << step << "\" left other lines than expected:" << report;
        auto at = found.begin();
        for (const std::string& line : inOrder) {
            at = std::find_if(at, found.end(), [&](const std::string& f) { return f.starts_with(line); });
            EXPECT_NE(at, found.end())
                << "step \"" << step << "\": \"" << line << "\" is missing or out of order";
        }
    }

    // What one paid impression of a MAX unit reports, to every service and the backend, in an order
    // that the revenue replies decide.
    static std::vector<std::string> PaidImpression(const std::string& unit) {
        std::vector<std::string> lines = {"analytics track max_ilrd {\"adunit_id\":\"" + unit + "\""};
        for (const char* event : {"Ad_Impression_Revenue {\"currency\":\"USD\"", "max_ilrd_over5",
                                  "max_ilrd_over10", "AdLTV_OneDay_Top10Percent", "rev_a", "rev_b"})
            lines.push_back(std::string("analytics track ") + event);
        for (const char* event : {"max_ilrd", "Ad_Impression_Revenue", "max_ilrd_over5", "max_ilrd_over10",
                                  "AdLTV_OneDay_Top10Percent", "rev_a", "rev_b"}) {
            lines.push_back(std::string("attribution event ") + event);
            lines.push_back(std::string("firebase log_event ") + event);
        }
        // Firebase's own impression event.
        lines.push_back("firebase log_event ad_impression");
        lines.insert(lines.end(),
                     {"backend POST /en/ad_imp/revenue", "backend POST /en/afevent/list ad_revenue=0.01",
                      "backend POST /en/iaa/v3"});
        return lines;
    }
    static std::vector<std::string> With(std::vector<std::string> lines,
                                         const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }

    // The line as the tables write it: the journal's short name, the call, the event's name and its
    // own properties (those beyond the super properties and the service's "#" presets); none for a
    // background line: the ad units' loading and refreshing, which runs on its own timers, and the
    // events the backend's attribution relay answers with, sent after every relayed event.
    std::optional<std::string> Signature(const std::string& file, const platform::Json& line) {
        const std::string call = line.value("call", "");
        const std::string name = line.value("name", "");
        const std::string journal = file.substr(0, file.find('_'));
        if (journal == "analytics") {
            if (call == "set_super_properties") {
                super_ = line.value("properties", platform::Json::object());
                return std::nullopt;
            }
            const platform::Json properties = line.value("properties", platform::Json::object());
            if (call == "track" && (name == "af_rv_1" || IsAdLoad(name, properties))) return std::nullopt;
            platform::Json own = platform::Json::object();
            for (const auto& [key, value] : properties.items()) {
                if (!key.starts_with('#')) own[key] = value;
            }
            if (call == "track") {
                for (const auto& [key, value] : super_.items()) {
                    if (own.contains(key) && own[key] == value) own.erase(key);
                }
            }
            return journal + " " + call + (name.empty() ? "" : " " + name) + " " + own.dump();
        }
        if (journal == "attribution" || journal == "firebase") {
            if (name == "af_rv_1") return std::nullopt;
            return journal + " " + call + (name.empty() ? "" : " " + name);
        }
        if (journal == "max") {
            static const std::set<std::string> loading = {
                "load",         "loaded",  "prebid", "prebid_answer", "set_local_extra_parameter",
                "auto_refresh", "is_ready"};
            const std::string format = line.value("format", "");
            if (loading.contains(call)) return std::nullopt;
            if (call == "revenue_paid" && (format == "banner" || format == "mrec")) return std::nullopt;
            return journal + " " + call + (format.empty() ? "" : " " + format);
        }
        if (journal == "store") return journal + " " + call + " " + line.value("product", "");
        return journal + " " + call;
    }
    // An ad unit's own load request or fill, which the pools send whenever a unit (re)loads; it must
    // name its format, unit and network.
    static bool IsAdLoad(const std::string& name, const platform::Json& properties) {
        if (name != "ad_request" && name != "ad_fill") return false;
        EXPECT_TRUE(properties.contains("ad_type") && properties.contains("adUnit_id") &&
                    properties.value("ad_platform", "") == "Max")
            << name << " " << properties.dump();
        return true;
    }
    static std::string Request(const TestBackend::Received& request) {
        std::string line = "backend " + request.method + " " + request.path;
        if (request.path.ends_with("user/config")) {
            const auto key = request.query.find("key=");
            line += " " + request.query.substr(key + 4, request.query.find('&', key) - key - 4);
        }
        if (request.path.ends_with("afevent/list")) {
            const auto list = platform::Json::parse(request.body).value("list", platform::Json::array());
            if (!list.empty()) line += " " + list[0].value("key", "") + "=" + list[0]["val"].dump();
        }
        return line;
    }

    static bool IsOpen(std::string_view dialog) {
        for (const auto& [name, open] : DialogMgr::Instance().dialogs()) {
            if (name == dialog && open && !DialogMgr::Instance().IsClosing(name)) return true;
        }
        return false;
    }
    static platform::SceneObject* DialogRoot(std::string_view dialog) {
        for (const auto& [name, open] : DialogMgr::Instance().dialogs()) {
            if (name == dialog && open) return &open->gameObject();
        }
        return nullptr;
    }
    // A tap at the centre of `object`, which must be what the pointer reaches there (not covered,
    // on screen).
    void Tap(platform::SceneObject& object) {
        platform::Canvas::ForceUpdateCanvases();
        const auto corners = object.GetComponent<platform::RectTransform>()->GetWorldCorners();
        const platform::Vec2 centre =
            platform::ScreenView::Main().WorldToScreen((corners[0] + corners[2]) * 0.5f).xy();
        ASSERT_EQ(platform::EventSystem::Current()->Raycast(centre).gameObject, &object)
            << object.name() << " is not what the pointer reaches at its centre";
        script->Tap(centre);
    }
    // A tap on the button `button` of the open dialog `dialog` (names repeat across dialogs).
    void Tap(std::string_view dialog, const std::string& button) {
        platform::SceneObject* root = DialogRoot(dialog);
        ASSERT_NE(root, nullptr) << dialog << " is not open";
        platform::SceneObject* object = DynamicLoad::FindObject(*root, button);
        ASSERT_NE(object, nullptr) << dialog << " has no " << button;
        Tap(*object);
    }

    TestBackend backend{ShippedAssetsOnLoopback::Key()};
    platform::ScriptedInput* script = nullptr;
    platform::Engine& engine() { return *engine_; }

  private:
    ShippedAssetsOnLoopback assets_{backend};
    TempFolder data_;
    platform::AndroidDevice device_{{.dataFolder = data_.path(), .linkOpener = "true"}};
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Input> input_;
    std::unique_ptr<platform::EventSystem> events_;
    std::map<std::string, size_t> seen_;
    size_t seenRequests_ = 0;
    platform::Json super_ = platform::Json::object();
};

// Every line is checked against what its step sends; ad loads and the relay's answers are checked
// by shape where they come (see Signature).
TEST_F(FirstDayWalk, ANewPlayersFirstDayLeavesWhatEachStepSends) {
    // Loading: the services in their order, the start's bookkeeping, login, tags, then level 1 (a
    // first launch). The SDK start-up lines come first in each journal.
    GameStartup::CreateBoot();
    ASSERT_TRUE(StepUntil([] { return PanelMgr::Instance().isShowPanel(PanelName::PanelGame); }));
    engine().StepSeconds(1);
    Expect("loading",
           {
               "analytics start",
               "analytics login",
               "analytics enable_auto_track {}",
               "analytics user_set_once {\"af_status\":\"Organic\"",
               "analytics track ad_init_start {}",
               // The loopback backend holds no "Ad_Platform" tag: the defaults (all MAX) stay.
               "analytics track ad_init_fail {\"ad_init_Error\":-101,\"retry_count\":0}",
               "analytics user_set {\"total_login_days\":1}",
               "analytics track_first First_Reg {}",
               "analytics user_set_once {\"create_time\":",
               "analytics user_set_once {\"reg_version\":130}",
               "analytics track Reg {}",
               "analytics track first_open_app {}",
               "analytics user_set {\"latest_version\":130}",
               "analytics track Start {}",
               "analytics flush",
               "analytics track Loading {}",
               "analytics track volume {\"voluType\":\"非静音\",\"value\":15,\"maxValue\":15}",
               "analytics user_set_once {\"UID\":1001}",
               "analytics user_set_once {\"user_channel\":\"Local\"}",
               // Set once when a reader finds no remote configuration yet: only when one asks before the tags
               // came.
               "?analytics user_set_once {\"user_group\":\"A2\"}",
               "analytics track ad_init_success "
               "{\"inter_platform\":1,\"rv_platform\":1,\"banner_platform\":1,\"mrec_platform\":1,\"retry_"
               "count\":0}",
               "analytics track tagconfig_pull {\"tag_info\":[]}",
               "analytics time_event game_page_show",
               "analytics track tutorial_start {\"type\":1}",
               "analytics user_add {\"latest_total_gamestart\":1}",
               "analytics track game_start {\"game_level\":1,\"game_first\":true",
               "analytics time_event game_success",
               "attribution set_is_debug",
               "attribution init",
               "attribution set_customer_user_id",
               "attribution start",
               "attribution wait_for_customer_user_id",
               "attribution set_out_of_store",
               "attribution collect",
               "attribution collect",
               "attribution collect",
               "attribution reply",
               "attribution event Reg",
               "attribution event first_open_app",
               "firebase check_dependencies",
               "firebase dependencies_checked",
               "firebase crashlytics_user_id",
               "firebase subscribe",
               "firebase subscribe",
               "firebase log_event Reg",
               "firebase log_event first_open_app",
               // The ad layer's start: Amazon's pre-bidding first, then MAX.
               "max prebid_init",
               "max prebid_geolocation",
               "max set_invoke_events_on_main_thread",
               "max set_user_id",
               "max set_verbose_logging",
               "max set_muted",
               "max set_sdk_key",
               "max initialize",
               "max initialized",
               "max set_data_processing_options",
               "max create mrec",
               "max create banner",
               "max set_background_color banner",
               "max show banner",
               "store initialize",
               "store initialized",
               "backend GET /tag/en/user/config Ad_Platform",
               "backend GET /tag/en/user/config DynamicDifficultyStep",
               "backend GET /tag/en/user/config GetMaxReplaceAdIds",
               "backend GET /tag/en/user/config RadicalAdConfig",
               "backend GET /tag/en/user/config tag",
               "backend POST /en/afevent/list game_start=1.0",
               "backend POST /en/afevent/list session=1.0",
               "backend POST /en/user/login",
           },
           Order::Any,
           {"analytics track Start", "analytics track Loading", "analytics track volume",
            "analytics user_set_once {\"UID\"", "analytics track tagconfig_pull",
            "analytics track tutorial_start", "analytics track game_start"});

    // Level 1 with its tutorial: the tutorial closes, three shots win it, and the win dialog's close
    // button leads home.
    engine().StepSeconds(3);
    ASSERT_TRUE(IsOpen("DialogNewGuide"));
    ASSERT_TRUE(script->ClickButton("Btn_Guide"));
    engine().StepSeconds(2);
    Expect("tutorial", {"analytics track tutorial_finish {\"tutorial_type\":1}"});
    // Three shots, left, middle and right, each popping its group; the third clears the board.
    const auto fire = [this](float x) {
        script->PressWorld({x, 2.0f, 0});
        script->MoveToWorld({x, 2.5f, 0});
        script->Release();
    };
    for (int shot = 1; shot <= 2; ++shot) {
        fire(-2.0f + static_cast<float>(shot));
        engine().StepSeconds(4);
        Expect("shot " + std::to_string(shot),
               {"analytics track launch {\"type\":",
                "analytics track remove {\"remove_type\":1,\"remove_numb\":"});
    }
    fire(1.0f);
    ASSERT_TRUE(StepUntil([] { return IsOpen("DialogWin"); })) << "the third shot wins level 1";
    engine().StepSeconds(3);
    Expect("level 1 won", {
                              "analytics track launch {\"type\":",
                              "analytics track remove {\"remove_type\":1,\"remove_numb\":",
                              "analytics track game_success "
                              "{\"game_level\":1,\"game_star\":3,\"game_steps_extra\":12,\"game_steps\":3",
                              "analytics user_set {\"latest_total_level\":1}",
                              // The day's tasks are drawn when the level flow first asks for them.
                              "analytics track daily_task {\"game_level\":2,\"task_id\":",
                              "analytics user_add {\"user_daily_task_num\":1}",
                              "analytics track success_page_show {}",
                              "analytics track coin_get {\"coin_location\":\"过关奖励\",\"coin_number\":30}",
                              "analytics user_add {\"user_coin_amount\":30.0}",
                              "analytics user_set {\"latest_coin_number\":1030}",
                              "backend POST /en/afevent/list level=1.0",
                          });
    ASSERT_TRUE(script->ClickButton("Btn_Close"));
    ASSERT_TRUE(StepUntil([] { return PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame); }));
    engine().StepSeconds(3);
    Expect("home", {
                       "analytics track success_page_click {\"click_location\":\"Close\"}",
                       "analytics track game_page_show {}",
                       "analytics time_event home_page_show",
                       "backend POST /en/user/data",
                   });

    // The player plays on to level 23 (through the debug option that sets progress): the challenge
    // opens above level 21. Its start dialog points at the start button, the stage is played and won.
    DebugOptions::Current().LockLevel = 22;
    DebugOptions::Current().UnLockLevel();
    engine().StepSeconds(1);
    Expect("progress", {});
    ASSERT_TRUE(script->ClickButton("Btn_DailyChallenge"));
    engine().StepSeconds(2);
    Expect("challenge", {
                            "analytics track home_click {\"home_click_type\":\"Btn_DailyChallenge\"}",
                            "analytics track daily_battle {}",
                            "analytics track daily_battle_show {}",
                            "analytics track daily_battle_page_show {}",
                        });
    ASSERT_TRUE(script->ClickButton("Btn_Start"));
    engine().StepSeconds(2);
    ASSERT_TRUE(IsOpen("DialogDailyChallengeGuide"));
    Expect("challenge start dialog", {"analytics track battle_show {\"game_level\":1}"});
    ASSERT_TRUE(script->ClickButton("Btn_Hand"));
    ASSERT_TRUE(StepUntil([] { return PanelMgr::Instance().isShowPanel(PanelName::PanelGame); }));
    engine().StepSeconds(4);
    Expect(
        "challenge stage",
        {
            "analytics track daily_battle_click {\"click_type\":1,\"ticket_account\":2}",
            "analytics time_event game_page_show",
            "analytics track daily_battle_start {\"game_level\":1,\"game_first\":true,\"ticket_account\":2}",
            "analytics user_add {\"latest_total_gamestart\":1}",
            "analytics time_event game_success",
            "max show banner",
            "backend POST /en/afevent/list game_start=1.0",
        });
    // The warning line's tutorial, confirmed by its close button.
    ASSERT_TRUE(IsOpen("DialogDailyChallengeGuide"));
    ASSERT_TRUE(script->ClickButton("Btn_Close"));
    engine().StepSeconds(1);
    Expect("challenge tutorial", {});
    GamePlayCtr::Instance().AnnounceVictory();
    ASSERT_TRUE(StepUntil([] { return IsOpen("DialogWin"); }));
    engine().StepSeconds(3);
    Expect("challenge won",
           With(PaidImpression("local-max-interstitial-1"),
                {
                    "analytics track daily_task_first {\"task_start_type\":\"open\"}",
                    "analytics track game_success {\"game_level\":302",
                    // A stage's win is merged into level 1's record, with the current level before it.
                    "analytics user_set {\"latest_total_level\":23}",
                    // The interstitial after a win.
                    "analytics track ad_need_show "
                    "{\"ad_type\":\"inter\",\"ad_location\":\"OpenWin\",\"ad_platform\":\"Max\",\"ad_show_"
                    "interval\":"
                    "0}",
                    "analytics track ad_intershow_over1 {}",
                    "analytics track ad_show "
                    "{\"ad_type\":\"inter\",\"ad_location\":\"OpenWin\",\"adUnit_id\":\"local-max-"
                    "interstitial-1\","
                    "\"ad_platform\":\"Max\"}",
                    "analytics user_set_once {\"firstadshow_time\":",
                    "analytics time_event ad_inter_time",
                    "analytics track ad_inter_show {}",
                    "analytics user_add {\"latest_total_inter\":1}",
                    "analytics track ad_show_success "
                    "{\"ad_location\":\"OpenWin\",\"ad_type\":\"inter\",\"adUnit_id\":\"local-max-"
                    "interstitial-1\"",
                    "analytics track ad_inter_time "
                    "{\"ad_location\":\"OpenWin\",\"adUnit_id\":\"local-max-interstitial-1\",\"ad_platform\":"
                    "\"Max\"}",
                    "analytics track daily_battle_finish "
                    "{\"game_first\":1,\"game_level\":1,\"game_finish_type\":1,\"game_time \":",
                    "analytics track success_page_show {}",
                    "attribution event ad_need_show",
                    "attribution event ad_intershow_over1",
                    "attribution event ad_show",
                    "attribution event ad_inter_show",
                    "firebase log_event ad_need_show",
                    "firebase log_event ad_intershow_over1",
                    "firebase log_event ad_show",
                    "firebase log_event ad_inter_show",
                    "max show interstitial",
                    "max hidden interstitial",
                    "ironsource on_application_pause",
                    "ironsource on_application_pause",
                    "backend POST /en/afevent/list inter=1.0",
                    "backend POST /en/afevent/list inter_revenue=0.01",
                    "backend POST /en/afevent/list level=23.0",
                }),
           // The revenue replies of the backend race each other.
           Order::Any,
           {"analytics track game_success", "analytics track ad_need_show", "analytics track ad_show {",
            "analytics track ad_show_success", "analytics track ad_inter_time {",
            "analytics track daily_battle_finish", "analytics track success_page_show"});
    ASSERT_TRUE(script->ClickButton("Btn_Next"));
    ASSERT_TRUE(StepUntil([] { return PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame); }));
    engine().StepSeconds(2);
    Expect("challenge home", {
                                 "analytics track success_page_click {\"click_location\":\"Next\"}",
                                 "analytics track game_page_show {}",
                                 "analytics time_event home_page_show",
                                 // The home opens the challenge again on the next stage.
                                 "analytics track daily_battle_page_show {}",
                             });
    ASSERT_TRUE(IsOpen("DialogDailyChallenge"));
    Tap("DialogDailyChallenge", "Btn_Close");
    engine().StepSeconds(1);
    Expect("challenge closed", {"analytics track dailybattle_page_click_return {}"});

    // A task: the strip opens the task dialog, which is closed again.
    ASSERT_TRUE(script->ClickButton("Btn_OpenDialog"));
    engine().StepSeconds(2);
    ASSERT_TRUE(IsOpen("DialogTask"));
    Expect("task dialog", {"analytics track task_show {\"show_type\":1}"});
    Tap("DialogTask", "Btn_Close");
    engine().StepSeconds(2);
    Expect("task closed", {"analytics track task_close {\"show_type\":1}"});

    // The shop: a coin pack bought through the store stand-in, then the rewarded video of the chests.
    ASSERT_TRUE(script->ClickButton("Btn_Gold"));
    engine().StepSeconds(2);
    ASSERT_TRUE(IsOpen("DialogShop"));
    Expect("shop", {});
    ShopCoinItem* coins = nullptr;
    for (platform::SceneObject* root : engine().scene().roots()) {
        for (ShopCoinItem* item : root->GetComponentsInChildren<ShopCoinItem>(false)) {
            if (item->purchaseConfig.AndroidProductID == "1000_coins_first") coins = item;
        }
    }
    ASSERT_NE(coins, nullptr);
    // The coin packs and the chests' video lie below the fold: the player scrolls up to them.
    script->Drag({360, 300}, {360, 900}, 12);
    engine().StepSeconds(2);
    Tap(*DynamicLoad::FindObject(coins->gameObject(), "BG"));
    engine().StepSeconds(1);
    Expect("purchase", {
                           "analytics track Purchase_Click {\"Purchase_type\":\"1000_coins_first\"}",
                           "analytics track coin_get {\"coin_location\":\"金币购买\",\"coin_number\":1000}",
                           "analytics user_add {\"user_coin_amount\":1000.0}",
                           "analytics user_set {\"latest_coin_number\":2030}",
                           "analytics user_set {\"last_pay_time\":",
                           "analytics user_set_once {\"firstpay_time\":",
                           "analytics user_add {\"latest_totalrecharge_times\":1}",
                           "analytics user_add {\"latest_totalrecharge_amount\":0.99",
                           "store purchase 1000_coins_first",
                           "store paid 1000_coins_first",
                           "store report 1000_coins_first",
                           "store processed",
                           "store finished",
                       });
    EXPECT_EQ(DataManager::GetGold(), 2030);
    const int gold = DataManager::GetGold();
    ASSERT_TRUE(script->ClickButton("Btn_RvGet"));
    engine().StepSeconds(3);
    Expect(
        "rewarded video",
        With(PaidImpression("local-max-rewarded-1"),
             {
                 "analytics track ad_need_show "
                 "{\"ad_type\":\"rv\",\"ad_location\":\"SkinGetCoin\",\"ad_platform\":\"Max\",\"ad_show_"
                 "interval\":0}",
                 "analytics track ad_show "
                 "{\"ad_type\":\"rv\",\"ad_location\":\"SkinGetCoin\",\"adUnit_id\":\"local-max-rewarded-1\","
                 "\"ad_platform\":\"Max\"}",
                 "analytics user_set_once {\"firstadshow_time\":",
                 "analytics user_add {\"latest_total_rv\":1}",
                 "analytics track random_reward_get {\"random_get_type\":0,\"random_get_num\":",
                 "analytics track ad_show_success "
                 "{\"ad_location\":\"SkinGetCoin\",\"ad_type\":\"rv\",\"adUnit_id\":\"local-max-rewarded-1\"",
                 "analytics track coin_get {\"coin_location\":\"皮肤观看RV\",\"coin_number\":",
                 "analytics user_add {\"user_coin_amount\":",
                 "analytics user_set {\"latest_coin_number\":",
                 "attribution event ad_need_show",
                 "attribution event ad_show",
                 "firebase log_event ad_need_show",
                 "firebase log_event ad_show",
                 "max show rewarded",
                 "max reward rewarded",
                 "max hidden rewarded",
                 "ironsource on_application_pause",
                 "ironsource on_application_pause",
                 "backend POST /en/afevent/list rv=1.0",
                 "backend POST /en/afevent/list rv_revenue=0.01",
             }),
        Order::Any,
        {"analytics track ad_need_show", "analytics track ad_show {", "analytics track random_reward_get",
         "analytics track ad_show_success", "analytics track coin_get", "max show rewarded",
         "max reward rewarded", "max hidden rewarded"});
    EXPECT_GT(DataManager::GetGold(), gold) << "the video's coins";
    EXPECT_TRUE(StepUntil([] { return !IsOpen("DialogRVProcess"); }, 5))
        << "the chest progress hides by itself";
    Tap("DialogShop", "Btn_Close");
    engine().StepSeconds(2);
    Expect("shop closed", {});

    // Settings in Arabic, then home.
    ASSERT_TRUE(script->ClickButton("Btn_Setting"));
    engine().StepSeconds(2);
    Expect("settings", {"analytics track sound {\"soundType\":\"open\"}",
                        "analytics track music {\"musicType\":\"open\"}", "analytics track setting_show {}"});
    Tap("DialogSetting", "Btn_Language");
    engine().StepSeconds(1);
    LanguageItem* arabic = nullptr;
    for (platform::SceneObject* root : engine().scene().roots()) {
        for (LanguageItem* item : root->GetComponentsInChildren<LanguageItem>(false)) {
            if (LanguageManager::Instance().countrys.at(static_cast<size_t>(item->index)).ShortName == "ar")
                arabic = item;
        }
    }
    ASSERT_NE(arabic, nullptr);
    Tap(*DynamicLoad::FindObject(arabic->gameObject(), "btn_Click"));
    engine().StepSeconds(1);
    EXPECT_EQ(LanguageManager::Instance().GetLanguage(), "ar");
    Expect("arabic", {});
    Tap("DialogSetting", "Btn_Close");
    engine().StepSeconds(2);
    EXPECT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame));
    EXPECT_FALSE(IsOpen("DialogSetting"));
    Expect("back home", {});
}

}  // namespace
