#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/Promotion.h"
#include "framework/core/SingletonMono.h"
#include "framework/core/TimeUtils.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Signal.h"

// The saved offer state: the six daily packs and the running limited pack. Times are local seconds.
struct PromotionModel {
    int64_t updateData = 0;   // the last save
    int64_t lastBuyDate = 0;  // midnight of the day of the last daily-pack purchase; 0 none
    std::vector<Promotion> list;
    std::optional<Promotion> timelimit;

    PLATFORM_JSON_FIELDS(updateData, lastBuyDate, list, timelimit)
};

// The limited-time packs: six daily packs one at a time (at most one bought a day), the 18-hour pack
// once the record has gone unsaved for `limitpack` days, the 6-hour pack at kind tutorials and the
// difficulty pack on every second hard level. The record lives in the preferences and is copied to
// the backend. All times come from TimeUtils' clock, read as local wall-clock seconds.
class PromotionManager : public SingletonMono<PromotionManager> {
  public:
    static constexpr std::string_view diffKey = "DifficultPromotionKey";
    static constexpr std::string_view modeKey = "PromotionModelKey";
    static constexpr int limit1Hour = 18;
    static constexpr int limit2Hour = 6;

    // The record, loaded on first use: a saved one gets the limited-pack check, else a new one is made.
    PromotionModel& Model();
    void CreateModel();
    // Stamps the save time, stores the record and sends it to the backend (unawaited).
    void SaveModel();
    // Ends an expired limited pack (unsaved), or starts the 18-hour pack after `limitpack` unsaved days.
    void CheckTimelimit();
    // The daily pack on offer: none on the first day of play, on a day one was bought, or when all are.
    std::optional<Promotion> GetCurrentPromotion();
    std::optional<Promotion> GetCurrentLimtim();
    std::vector<Promotion> GetList();
    // The running limited pack's time left as HH:MM:SS; "" before the record is loaded or without one.
    std::string GetLimtimTime() const;
    // A delivered purchase of product `id`.
    void BuySuccess(int id);
    // The 6-hour pack at a level with a bubble-kind tutorial (packs switched on, none running).
    std::optional<Promotion> CheckLimit2(int level);
    // Every second call for a hard level offers the difficulty pack (packs switched on).
    std::optional<Promotion> CheckDifficulty(int level);
    std::optional<Promotion> GetEnterGamePop();
    // Loads the local record and the backend's copy and keeps the newer one. The callback hears
    // whether the backend answered, and its record.
    void Login(std::function<void(bool success, std::optional<PromotionModel> server)> callback);

    // Local seconds: a local date-time minus 1970-01-01 00:00 local, rounded half to even.
    static int64_t TimeShift(LocalDateTime time);
    static LocalDateTime TimeShift(int64_t seconds);

    platform::Signal<std::string> UpdateTimer;  // the limited pack's time left, every second
    platform::Signal<> LimitClose;              // the limited pack ended (expired or bought)
    platform::Signal<> PromotionPay;            // a daily pack was bought

    void Update() override;

  private:
    static int64_t Now();
    static int64_t TodayMidnight();
    // Whole hours a limited pack of that type runs; 0 for other types.
    static int HoursOf(const Promotion& pack);

    std::optional<PromotionModel> _promotionModel;
    float timer = 0;
};
