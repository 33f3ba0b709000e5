/*
 * Runs start-up behind a progress bar and then opens the first screen. InitData sets a short timer
 * for Load, which starts the Progress routine and the login side by side. They meet in `index`,
 * the position in `maxs`: Load moves it to 1, the login reply to 2 and the tag reply to 3, so the
 * bar may run to 50, then 70, then 100. A failed login or tag request goes through OffLine
 * straight to the last stop, so a missing backend does not hold the player. `isStopload` freezes
 * the bar while a consent question is open.
 */
#include "shell/PanelLoading.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/backend/GameUpdate.h"
#include "data/backend/GdprConfig.h"
#include "data/backend/TagValue.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinConfig.h"
#include "framework/audio/AndroidStreamVolume.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/PoolMgr.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/AdPrivacy.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "screens/AdServices.h"
#include "shell/CMPMgr.h"
#include "shell/Main.h"
#include "shell/ShopServices.h"
#include "shell/TagConfig.h"
#include "shell/ThirdPluginManager.h"
#include "shell/TimeManager.h"
#include "shell/UIGDPRBehaviour.h"

namespace {

// Without values the event is sent with no property set at all, rather than with an empty one.
void Event(std::string_view name, const DotManager::EventValues& values = {}) {
    DotManager::Instance().sendEvent(name, DottingType::Tga,
                                     values.empty() ? std::nullopt : std::optional(values));
}

// Texts of different length are unequal, since both ends are given to std::equal. The characters
// are taken as unsigned char because std::tolower is undefined for negative values other than EOF.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

PanelLoading::PanelLoading() {
    dynamicLoad.Field(LoadSlider, "LoadSlider");
    dynamicLoad.Field(LoadImage, "LoadImage");
}

void PanelLoading::OnInitSkin() {
    PanelBase::OnInitSkin();
    // With both anchors on the centre point, the size delta is the panel's own size, here taken
    // from the canvas. A panel without a skin or without a RectTransform is left as it is.
    if (auto* rect = skin() ? skin()->GetComponent<platform::RectTransform>() : nullptr) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(CanvasSizeDelta());
    }
}

void PanelLoading::OnInit(std::vector<std::any> args) {
    PanelBase::OnInit(std::move(args));
    InitData();
}

// The registration made in InitData captures this panel, so it has to go before the panel does.
void PanelLoading::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::INIT_GDPR_SHOW);
}

void PanelLoading::OnClick(platform::Transform& target) {
    PanelBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Privacy") {
        // The event is sent whether or not the link could be opened.
        platform::AndroidDevice::Current().links().Open(Config::Current().ysxy);
        Event("privacy_policy");
    } else if (name == "Btn_User") {
        platform::AndroidDevice::Current().links().Open(Config::Current().fwxy);
        Event("user_agreement");
    }
}

void PanelLoading::InitData() {
    // Registered before the delayed Load, so a pause that arrives during the delay already holds
    // when the bar starts.
    MsgDispatcher::RegisterMsg(this, MsgName::INIT_GDPR_SHOW,
                               [this](const VoidDelegate::Params& args) { StopLoad(args); });
    if (LoadImage) LoadImage->SetActive(true);
    // The login sends it, so it is read now, before anything is asked of the backend.
    CommHttpManager::GetAdvertisingID();
    ThirdPluginManager::Instance().InitSdk();
    // Not bound to the panel: the start-up bookkeeping is the run's, not the panel's, and happens even
    // when the panel is replaced within the delay. The bar and the login, whose reply the panel takes,
    // need the panel, so only they wait for it to be alive.
    platform::Engine::Current().timers().After(kLoadDelaySeconds, platform::kUnbound,
                                               [self = platform::Ref<PanelLoading>(this)] {
                                                   if (PanelLoading* panel = self.Get()) {
                                                       panel->Load();
                                                   } else {
                                                       RecordStart();
                                                   }
                                               });
}

void PanelLoading::RecordStart() {
    PoolMgr::Instance().Preloading();
    DataManager::saveCreateTime();
    Event("Loading");
    SetVolume();
    DataManager::SetLastLoginTime(TimeUtils::GetNowDateTime());
}

void PanelLoading::Load() {
    RecordStart();
    // The first stop is 0, so the bar cannot move until this step raises the limit to 50. The
    // login is sent only after the routine has started, so its reply finds the bar running.
    index += 1;
    platform::Engine::Current().routines().Start(*this, Progress());
    Login();
}

platform::Routine PanelLoading::Progress() {
    // `index` is read anew on each pass, so a reply that arrives between two steps raises the
    // limit at the next one. At one point per 0.03 s the way to 50 takes about 1.5 s and the whole
    // bar at least 3 s, however fast the replies are.
    for (;;) {
        // Replies and OffLine may push `index` past the end: OffLine sets it to 3, and a later
        // reply makes it 4. It is brought back to 3 before it is used on the array.
        if (index >= static_cast<int>(maxs.size())) index = static_cast<int>(maxs.size()) - 1;
        max = maxs[static_cast<std::size_t>(index)];
        // The wait comes before the pause check, so a paused bar still gives up control on every
        // pass instead of spinning.
        co_await platform::Seconds{kStepSeconds};
        if (isStopload) continue;
        // The bar waits at `max` and goes on from there: with progress 50 and `index` still 1 it
        // stays at 50 until the login reply.
        if (progress < max) progress += 1;
        if (LoadSlider) LoadSlider->SetFillAmount(static_cast<float>(progress) / 100.0f);
        if (progress >= 100) {
            // EnterGame may replace this panel, so the routine ends right after it and reads no
            // member again.
            EnterGame();
            co_return;
        }
    }
}

void PanelLoading::SetVolume() {
    const int current = AndroidStreamVolume::Instance().GetCurrentVolume();
    const int maximum = AndroidStreamVolume::Instance().GetMaxVolume();
    // Only a current volume of exactly 0 is reported as muted; the raw value and the maximum go
    // along with the label.
    Event("volume", {{"voluType", std::string(current == 0 ? "静音" : "非静音")},
                     {"value", current},
                     {"maxValue", maximum}});
}

void PanelLoading::Login() {
    // The reply may come after the panel is gone, so the callback holds a Ref and drops the reply
    // when that is empty.
    CommHttpManager::Login([self = platform::Ref<PanelLoading>(this)](bool success, const std::string&,
                                                                      std::optional<LoginResponse> reply) {
        if (PanelLoading* panel = self.Get()) panel->OnLogin(success, std::move(reply));
    });
}

void PanelLoading::OnLogin(bool success, std::optional<LoginResponse> reply) {
    // The stop moves before the outcome is known. On success the bar may now go to 70; on failure
    // OffLine overwrites `index` with the last stop, so the bar runs through to 100.
    index += 1;
    DebugUtils::Log("Login index:", index);
    if (!success || !reply) {
        // No tag request: the remote configuration keeps its defaults.
        OffLine("Login");
        return;
    }
    // The ID and country are stored before GetTAG and the other requests below go out. None of
    // these requests is made after a failed login.
    CommHttpManager::SetUserId(reply->ID);
    CommHttpManager::SetCountryCode(reply->country);
    DotManager::Instance().UserSetOnce("UID", reply->ID);
    DotManager::Instance().UserSetOnce("user_channel", Config::Current().channel);
    GetTAG();
    if (const auto& radical = AdServices::Get().GetRadicalAdConfig) radical();
    DynamicDifficultyManagerNew::GetDynamicDifficulty();
}

void PanelLoading::GetTAG() {
    CommHttpManager::GetTag("tag",
                            [self = platform::Ref<PanelLoading>(this)](std::optional<TagInfoStr> reply) {
                                if (PanelLoading* panel = self.Get()) panel->OnTag(std::move(reply));
                            });
}

void PanelLoading::OnTag(std::optional<TagInfoStr> reply) {
    // Counts for every reply, usable or not, so the bar is released to 100 even when the
    // configuration below is rejected.
    index += 1;
    DebugUtils::Log("GetTAG index:", index);
    if (!reply || reply->value.empty()) {
        OffLine("GetTAG");
        return;
    }
    // The tag client has cleaned the value once; cleaning a clean value again leaves it alone.
    std::string error;
    const std::optional<std::string> cleaned = TagValue::Clean(reply->value, &error);
    // The text "null" is a reply without a configuration and is handled like no reply. A value
    // that Clean refuses gives no `cleaned` and falls through to the logged error below.
    if (cleaned && *cleaned == "null") {
        OffLine("GetTAG");
        return;
    }
    // A value that does not read is only logged: the stop has moved already, the defaults stay.
    std::optional<CommConfigBean> read = cleaned ? TagConfig::Read(*cleaned, &error) : std::nullopt;
    if (!read) {
        platform::Log::Error("tag \"tag\": the remote configuration does not read (" + error +
                             "); the defaults stay");
        return;
    }
    // `read` is moved from here on; the code below uses the reference that Apply returns.
    const CommConfigBean& config = TagConfig::Apply(std::move(*read), reply->label_info);
    DebugUtils::Log("TagLabelInfos==>>>", platform::ToJsonText(config));
    DebugUtils::Log("TagLabelInfos==>>>",
                    "userId:" + std::to_string(CommHttpManager::UserId()) + "  strategy:" + config.strategy +
                        "  labels:" + reply->ToString() + "  generatetype:" + config.generatetype);
    // Started only after the remote configuration has been applied. The early returns above leave
    // without starting it.
    CMPMgr::Instance().Start();
    // One entry per label, holding just its id; a reply without labels sends an empty array.
    platform::Json tags = platform::Json::array();
    for (const TagLabelInfo& label : reply->label_info) tags.push_back({{"tag_id", label.id}});
    Event("tagconfig_pull", {{"tag_info", tags}});
}

void PanelLoading::OffLine(const std::string& type) {
    Event("OffLine_" + type);
    // Jumps to the last stop instead of adding one, so the bar no longer waits for replies that
    // will not come.
    index = static_cast<int>(maxs.size()) - 1;
}

void PanelLoading::StopLoad(const std::vector<std::any>& args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null for another type, so a message with a wrong argument
    // leaves the pause as it was instead of throwing.
    if (const bool* pause = std::any_cast<bool>(&args[0])) isStopload = *pause;
}

void PanelLoading::EnterGame() {
    // Set before anything else happens, so a second call, by the routine or from outside, cannot
    // open a second screen or restart the music.
    if (enteredGame_) return;
    enteredGame_ = true;
    AudioManager::Instance().PlayMusic("music.game.bg", 0);
    if (const auto& refresh = ShopServices::Get().RefreshShop) refresh();
    // A `networkConfig` of 1 lets the player in without a network. Otherwise the offline dialog
    // takes over: this call ends here, with no first screen opened and TimeManager not started,
    // and the flag above keeps later calls from getting further.
    if (GlobalData::IsNoNetwork() && DataManager::CommConfig().networkConfig != 1) {
        if (!DialogMgr::Instance().isShowDialog(DialogName::DialogOffLine)) {
            DialogMgr::Instance().ShowDialog(DialogName::DialogOffLine, {std::string("loading")});
        }
        Event("OffLine_ShowDialog");
        return;
    }
    // The first screen may replace this panel: nothing of it is touched afterwards.
    const AdServices::Continuation next = [] {
        const bool updateOpened = CheckUpdate();
        OpenFirstScreen(updateOpened);
    };
    const auto& appOpen = AdServices::Get().ShowAppOpenIfReady;
    // The app-open ad needs both the remote switch and an installed ad service; it is given the
    // way on as its continuation. Without either, the way on runs at once.
    if (DataManager::CommConfig().splash_inter == 1 && appOpen) {
        appOpen(OpenLocation::Open, next);
    } else {
        next();
    }
    TimeManager::Instance().StartTime();
}

void PanelLoading::OpenFirstScreen(bool updateOpened) {
    // With the update dialog open even a first launch goes to the home screen, not into level 1.
    if (!updateOpened && DataManager::LoginCount() == 1 && CommHttpManager::GetUserInfo().CurrentGuide == 0) {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {1, 0});
        return;
    }
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {true});
}

bool PanelLoading::CheckUpdate() {
    const ::GameUpdate& update = DataManager::GameUpdate();
    const int version = Config::Current().appVersion;
    // With a forced code of 120 and a latest code of 130, build 118 must update, build 125 may
    // postpone, and build 130 gets no dialog.
    if (version < update.ForceCode || version < update.LatestCode) {
        // Below the forced code there is no way to postpone.
        const bool mayPostpone = version >= update.ForceCode;
        DialogMgr::Instance().ShowDialog(DialogName::DialogUpdate, {mayPostpone, update});
        return true;
    }
    return false;
}

void PanelLoading::GetPromotion() {
    const auto& login = ShopServices::Get().PromotionLogin;
    // Shared by both branches below: without an installed shop it is called at once with false, so
    // `index` moves on either way.
    auto onReply = [self = platform::Ref<PanelLoading>(this)](bool answered) {
        PanelLoading* panel = self.Get();
        if (!panel) return;
        panel->index += 1;
        DebugUtils::Log("GetPromotion index:", panel->index);
        // On the first launch a missing answer does not count as offline; the bar then gains just
        // the one stop.
        if (!answered && DataManager::LoginCount() > 1) panel->OffLine("GetPromotion");
    };
    if (login) {
        login(std::move(onReply));
    } else {
        onReply(false);
    }
}

void PanelLoading::GetUpdateConfig() {
    CommHttpManager::getConfig<std::vector<::GameUpdate>>("update", [](std::vector<::GameUpdate> updates) {
        const std::string& channel = Config::Current().channel;
        // The first record for this build's channel wins, with upper and lower case treated alike.
        // Without a match the stored record stays, and that record is what CheckUpdate compares
        // against.
        const auto match = std::find_if(updates.begin(), updates.end(), [&](const ::GameUpdate& update) {
            return EqualIgnoringCase(update.Channel, channel);
        });
        if (match != updates.end()) DataManager::SetGameUpdate(*match);
    });
}

void PanelLoading::GetGDPRConfig() {
    if (!GlobalData::IsGoogleChannel()) return;
    // Build 126 asks for the plain on/off switch; build 127 and later ask for the full record.
    if (Config::Current().appVersion < kGdprConfigVersion) {
        CommHttpManager::getConfig<bool>("GdprCtrl", [](bool open) {
            ProfileMgr::SetIsOpenGdpr(open);
            if (open && !platform::AdPrivacy::Current().IsUserConsentSet())
                UIGDPRBehaviour::Panel().InitData(false, false);
        });
        return;
    }
    CommHttpManager::getConfig<GdprConfig>(
        "GdprConfig", [self = platform::Ref<PanelLoading>(this)](GdprConfig config) {
            PanelLoading* panel = self.Get();
            if (!panel) return;
            if (config.gdprctr == 2) {
                // An agreement already accepted must return before the pause: no dialog would
                // open, and so none would send the message that restarts the bar.
                if (ProfileMgr::IsOpenAgreement()) return;
                DialogMgr::Instance().ShowDialog(DialogName::DialogAgreement, {});
                // DialogAgreement ends this pause by sending INIT_GDPR_SHOW with false when it is
                // accepted.
                panel->isStopload = true;
            } else if (config.gdprctr == 1 && !ProfileMgr::IsOpenGdpr()) {
                // With the flag already set nothing opens that would let the bar go on.
                if (platform::AdPrivacy::Current().IsUserConsentSet()) return;
                UIGDPRBehaviour::Panel().InitData(false, config.gdprcheck);
                panel->isStopload = true;
            }
        });
}

void PanelLoading::GetSkinConfig() {
    CommHttpManager::getConfig<::SkinConfig>(
        "SkinConfig", [](::SkinConfig config) { DataManager::SetSkinConfig(std::move(config)); });
}
