/*
 * Brings the analytics service up in a fixed sequence: the log switch first, so that it already
 * holds while the service starts, then start, login and automatic events, with the same app id
 * passed to each of these three.
 */
#include "data/analytics/TgaManager.h"

#include "data/analytics/DotManager.h"
#include "data/backend/Config.h"
#include "framework/core/DebugUtils.h"
#include "platform/sdk/AnalyticsService.h"

void TgaManager::Init() {
    platform::AnalyticsService& analytics = platform::AnalyticsService::Current();
    analytics.EnableLog(DebugUtils::isOpenLog());
    analytics.Start({DotManager::TGA_APPID(), Config::Current().tgaServerUrl});
    analytics.Login(DotManager::Instance().DeviceId(), DotManager::TGA_APPID());
    AutoTrack();
}

void TgaManager::AutoTrack() {
    platform::AnalyticsService::Current().EnableAutoTrack(platform::AnalyticsService::All,
                                                          platform::Json::object(), DotManager::TGA_APPID());
}
