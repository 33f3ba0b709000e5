/*
 * Fills the player-state store's service table and two hooks of lower layers with lambdas that
 * forward to analytics, the backend and the text table. The lambdas capture nothing and look up
 * their target on each call, so installing contacts none of the targets. Members are assigned one
 * by one into the shared table, so a later SetServices replaces them all.
 */
#include "data/player/GameDataServices.h"

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/StrConfig.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LanguageManager.h"
#include "platform/sdk/AnalyticsService.h"

void GameDataServices::Install() {
    PlayerStateServices& services = DataManager::ServiceMembers();
    services.sendEvent = [](std::string_view name, DottingType type,
                            const PlayerStateServices::EventValues& values) {
        // An empty list is passed on as nullopt, so the dispatcher sees no parameters rather than
        // an empty set; a filled list is copied.
        DotManager::Instance().sendEvent(name, type, values.empty() ? std::nullopt : std::optional(values));
    };
    services.UserSet = [](std::string_view key, const std::any& value) {
        DotManager::Instance().UserSet(key, value);
    };
    services.UserSetOnce = [](std::string_view key, const std::any& value) {
        DotManager::Instance().UserSetOnce(key, value);
    };
    services.UserAdd = [](std::string_view key, double value) { DotManager::Instance().UserAdd(key, value); };
    services.sendAfEvent = [](AfEventType type, double value) {
        DotManager::Instance().sendAfEvent(type, value);
    };
    services.TrackFirst = [](std::string_view name) {
        platform::AnalyticsService::Current().TrackFirst(name, platform::Json::object());
    };
    services.Flush = [] { platform::AnalyticsService::Current().Flush(); };
    services.AppVersion = [] { return CommHttpManager::AppVersion(); };
    services.GetVersionCode = [] { return CommHttpManager::GetVersionCode(); };

    LanguageManager::SetTextTable([](int key, std::string_view column) -> const std::string* {
        const StrConfig* row = StrConfig::Get(key);
        // A key without a row gives null, which stays distinct from a row whose text is empty.
        return row ? row->GetColumn(column) : nullptr;
    });

    MyUtilities::CountrySourceMembers().LoginCountry = [] {
        // An absent country code becomes empty text.
        return CommHttpManager::CountryCode().value_or("");
    };
}
