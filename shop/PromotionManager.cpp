/*
 * Decides which promotion pack is on offer and keeps that state in one model: a list of packs
 * bought in order, at most one per day, and an optional pack with a time limit. The model is
 * loaded on first use or at login, where the newer of the local and backend copies wins. Saving
 * stamps the model and sends the same text to the profile and the backend. Once a model is loaded,
 * the frame update counts the limited pack down and announces its end.
 */
#include "shop/PromotionManager.h"

#include <chrono>
#include <utility>

#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/loop/Engine.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int kFirstDailyConfigId = 12;
constexpr int kLimit1ConfigId = 18;
constexpr int kLimit2ConfigId = 19;
constexpr int kDifficultyConfigId = 20;

// Nothing saved and unreadable text both give none, but only the second is logged.
std::optional<PromotionModel> ReadModel(const std::string& text) {
    if (text.empty()) return std::nullopt;
    PromotionModel model;
    std::string error;
    if (!platform::FromJsonText(text, model, &error)) {
        DebugUtils::LogError({std::string("PromotionModel unreadable, a new one is made: ") + error});
        return std::nullopt;
    }
    return model;
}

}  // namespace

int64_t PromotionManager::TimeShift(LocalDateTime time) {
    // Rounded to the nearest second, not cut: 10.6 seconds become 11. The other overload counts
    // from the same epoch, so values from both can be compared.
    return std::chrono::round<std::chrono::seconds>(time.time_since_epoch()).count();
}

LocalDateTime PromotionManager::TimeShift(int64_t seconds) {
    return LocalDateTime(std::chrono::seconds(seconds));
}

int64_t PromotionManager::Now() {
    return TimeShift(TimeUtils::GetNowDateTime());
}

// Every moment of a day gives the same number (104400 becomes 86400), which lets lastBuyDate be
// tested for "today" by plain equality.
int64_t PromotionManager::TodayMidnight() {
    const auto day = std::chrono::floor<std::chrono::days>(TimeUtils::GetNowDateTime());
    return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
}

int PromotionManager::HoursOf(const Promotion& pack) {
    if (pack.promotionType == static_cast<int>(PromotionType::limit1)) return limit1Hour;
    if (pack.promotionType == static_cast<int>(PromotionType::limit2)) return limit2Hour;
    // Zero means no limit: the load check then leaves the pack in place.
    return 0;
}

PromotionModel& PromotionManager::Model() {
    if (!_promotionModel) {
        if (std::optional<PromotionModel> saved = ReadModel(ProfileMgr::GetString(modeKey))) {
            // Stored before the check, which works on the member and does nothing while it is
            // empty.
            _promotionModel = std::move(saved);
            CheckTimelimit();
        } else {
            CreateModel();
        }
    }
    return *_promotionModel;
}

void PromotionManager::CreateModel() {
    PromotionModel model;
    // Config ids run from 12 to 17, just below the limited packs' 18 and 19.
    for (int i = 0; i < 6; ++i) model.list.push_back({i, false, 0, kFirstDailyConfigId + i});
    _promotionModel = std::move(model);
    SaveModel();
}

void PromotionManager::SaveModel() {
    if (!_promotionModel) return;
    // Stamped before the text is made, so both copies carry it. The stamp decides which copy is
    // newer at login and also starts the count of days without a save, so each save restarts that
    // count.
    _promotionModel->updateData = Now();
    const std::string text = platform::ToJsonText(*_promotionModel);
    ProfileMgr::SaveString(modeKey, text);
    CommHttpManager::SavePromotion(text);
}

void PromotionManager::CheckTimelimit() {
    if (!_promotionModel) return;
    const int64_t now = Now();
    if (const std::optional<Promotion>& pack = _promotionModel->timelimit) {
        // Integer division: a clock set back gives 0 (or fewer) hours, so the pack runs on.
        const int64_t hours = (now - pack->triggerTimer) / kHour;
        const int limit = HoursOf(*pack);
        // With a limit of 2 hours, 7199 seconds count as 1 and the pack runs on; 7200 end it. The
        // return below means an expired pack is not replaced in the same call.
        if (limit > 0 && hours >= limit) _promotionModel->timelimit.reset();
        return;
    }
    // Whole days since the last save: with limitpack at 3, 2 days and 23 hours start nothing.
    const int64_t days = (now - _promotionModel->updateData) / kDay;
    if (days >= DataManager::CommConfig().limitpack) {
        _promotionModel->timelimit =
            Promotion{static_cast<int>(PromotionType::limit1), false, now, kLimit1ConfigId};
        SaveModel();
    }
}

std::optional<Promotion> PromotionManager::GetCurrentPromotion() {
    const PromotionModel& model = Model();
    // No list pack on the first login day or on the day one was bought; otherwise the first one
    // not yet received is offered, so packs are unlocked in list order.
    if (model.lastBuyDate == TodayMidnight() || DataManager::LoginDays() == 1) return std::nullopt;
    for (const Promotion& pack : model.list) {
        if (!pack.isReceived) return pack;
    }
    return std::nullopt;
}

std::optional<Promotion> PromotionManager::GetCurrentLimtim() {
    return Model().timelimit;
}

std::vector<Promotion> PromotionManager::GetList() {
    return Model().list;
}

std::string PromotionManager::GetLimtimTime() const {
    if (!_promotionModel || !_promotionModel->timelimit) return {};
    const Promotion& pack = *_promotionModel->timelimit;
    // A pack triggered at 1000 with 2 hours has 3600 seconds left at 4600.
    return TimeUtils::SecondFormatHhMmSs(pack.triggerTimer + HoursOf(pack) * kHour - Now());
}

void PromotionManager::Update() {
    if (!_promotionModel || !_promotionModel->timelimit) return;
    timer += platform::Engine::Current().time().deltaTime();
    // Frame times add up so that listeners hear about once a second, not every frame.
    if (timer < 1) return;
    timer = 0;
    // A copy, because the reset below destroys the stored pack.
    const Promotion pack = *_promotionModel->timelimit;
    const int hours = HoursOf(pack);
    int64_t remaining = 0;
    if (hours > 0) {
        const int64_t now = Now();
        if ((now - pack.triggerTimer) / kHour < hours) {
            remaining = pack.triggerTimer + hours * kHour - now;
        } else {
            // Saved with the next change; the next run's load check ends it again meanwhile.
            _promotionModel->timelimit.reset();
            LimitClose.Invoke();
        }
    }
    // On expiry this still runs once with zero; later frames return at the top.
    UpdateTimer.Invoke(TimeUtils::SecondFormatHhMmSs(remaining));
}

void PromotionManager::BuySuccess(int id) {
    PromotionModel& model = Model();
    if (id == kLimit1ConfigId || id == kLimit2ConfigId) {
        // Cleared before the event, so a listener that asks for the limited pack finds none. The
        // buy date is left alone, and a list pack can still be offered the same day.
        model.timelimit.reset();
        LimitClose.Invoke();
        SaveModel();
        return;
    }
    model.lastBuyDate = TodayMidnight();
    for (Promotion& pack : model.list) {
        if (pack.configId != id) continue;
        pack.isReceived = true;
        PromotionPay.Invoke();
        SaveModel();
        return;
    }
}

std::optional<Promotion> PromotionManager::CheckLimit2(int level) {
    // Besides testing for a running pack, Model() loads the model, which the direct member access
    // below relies on.
    if (!DataManager::CommConfig().packctr || Model().timelimit) return std::nullopt;
    for (const GuideConfig& row : GuideConfig::Datas()) {
        if (row.GuideType < 5 || row.GuideType > 19 || row.Level != level) continue;
        _promotionModel->timelimit =
            Promotion{static_cast<int>(PromotionType::limit2), false, Now(), kLimit2ConfigId};
        SaveModel();
        return _promotionModel->timelimit;
    }
    return std::nullopt;
}

std::optional<Promotion> PromotionManager::CheckDifficulty(int level) {
    if (!DataManager::CommConfig().packctr) return std::nullopt;
    const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
    if (!row || row->difficult == 0) return std::nullopt;
    // The saved flag alternates: the first call for a difficult level only sets it, the next
    // clears it and offers the pack. Other levels leave it as it was. The pack is returned without
    // entering the model.
    if (ProfileMgr::GetInt(diffKey) == 0) {
        ProfileMgr::SaveInt(diffKey, 1);
        return std::nullopt;
    }
    ProfileMgr::SaveInt(diffKey, 0);
    return Promotion{static_cast<int>(PromotionType::Difficulty), false, 0, kDifficultyConfigId};
}

std::optional<Promotion> PromotionManager::GetEnterGamePop() {
    if (!DataManager::CommConfig().packctr) return std::nullopt;
    // A running limited pack takes precedence over the list.
    if (std::optional<Promotion> limit = GetCurrentLimtim()) return limit;
    return GetCurrentPromotion();
}

void PromotionManager::Login(
    std::function<void(bool success, std::optional<PromotionModel> server)> callback) {
    _promotionModel = ReadModel(ProfileMgr::GetString(modeKey));
    platform::Ref<PromotionManager> self(this);
    CommHttpManager::GetPromotion<PromotionModel>(
        [self, callback = std::move(callback)](bool success, std::optional<PromotionModel> server) {
            // Called before the merge, so the caller sees the backend's copy while the manager
            // still holds the local one. The manager is checked afterwards, as it may be gone by
            // then.
            if (callback) callback(success, server);
            // An unreadable backend copy arrives as no record: the local one stands.
            if (!success || !server || !self) return;
            std::optional<PromotionModel>& local = self->_promotionModel;
            // Only a strictly newer backend copy replaces the local one: 500 here against 400
            // there keeps the local, and so does a tie.
            if (!local || local->updateData < server->updateData) local = std::move(server);
            // Must come before the save, whose new stamp would bring the days since the last save
            // down to 0.
            self->CheckTimelimit();
            self->SaveModel();
        });
}
