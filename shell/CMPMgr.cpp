/*
 * Drives the user consent flow: Start asks the consent platform to update its information, the
 * answer leads to the consent form unless consent is already obtained, and the form's result is
 * stored and reported. Each stage starts from the callback of the one before, and an error ends
 * the flow there with an event and a log entry.
 */
#include "shell/CMPMgr.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"

namespace {

using platform::ConsentPlatform;
using Status = ConsentPlatform::ConsentStatus;

std::string StatusName() {
    return std::string(ConsentPlatform::NameOf(ConsentPlatform::Current().status()));
}

// Every analytics service gets it; Firebase without parameters.
void Event(std::string_view name, DotManager::EventValues values) {
    // Read at sending time, so the event carries the status as it stands after the step it
    // reports.
    values.emplace_back("cmp_status_new", StatusName());
    DotManager::Instance().sendEvent(name, DottingType::None, values);
}

DotManager::EventValues ErrorValues(const CMPMgr::FormError& error) {
    return {{"ErrorCode", error.ErrorCode}, {"Message", error.Message}};
}

}  // namespace

void CMPMgr::Start() {
    const CMP& cmp = DataManager::CommConfig().Cmp;
    if (!cmp.IsOpen) return;
    // An OpenLevel of 0 means no level limit; with 5, a player on level 4 is turned away and one
    // on level 5 goes on.
    if (cmp.OpenLevel != 0 && CommHttpManager::GetUserInfo().CurrentLevel < cmp.OpenLevel) return;
    // The stand-in answers on the main thread already, where the ad SDK is told to raise its events.
    ConsentPlatform::Current().Update(
        ConsentPlatform::RequestParameters{},  // not tagged as under the age of consent
        [](const std::optional<FormError>& error) { Instance().OnConsentInfoUpdated(error); });
}

void CMPMgr::Reset() {
    ConsentPlatform::Current().Reset();
}

void CMPMgr::OnConsentInfoUpdated(const std::optional<FormError>& error) {
    if (error) {
        Event("cmp_update_fail", ErrorValues(*error));
        DebugUtils::LogError(
            {"CMPMgr=> consentError=>" + error->Message + "  ConsentStatus=>" + StatusName() + " "});
        return;
    }
    Event("cmp_update", {});
    DebugUtils::Log("CMPMgr=>  OnConsentInfoUpdated ConsentStatus=>", StatusName());
    // Any other status goes on to the form call, which decides itself whether a form is needed.
    if (ConsentPlatform::Current().status() == Status::Obtained) return;
    ConsentPlatform::Current().LoadAndShowConsentFormIfRequired(
        [](const std::optional<FormError>& formError) { Instance().OnConsentFormDismissed(formError); });
}

void CMPMgr::OnConsentFormDismissed(const std::optional<FormError>& error) {
    if (error) {
        Event("cmp_show_fail", ErrorValues(*error));
        DebugUtils::LogError({"CMPMgr=> formError=>" + error->Message + "  ConsentStatus=>" + StatusName()});
        return;
    }
    DebugUtils::Log("CMPMgr=> show   ConsentStatus=>", StatusName());
    // Only Obtained counts as true; any other status is saved as false, while an error above
    // leaves the saved value as it was.
    const bool obtained = ConsentPlatform::Current().status() == Status::Obtained;
    DotManager::Instance().UserSet("user_cmp_status", obtained);
    ProfileMgr::SaveBoolean(kStatusKey, obtained);
    Event("cmp_show", {});
}
