#pragma once

#include <optional>
#include <string_view>

#include "framework/core/Singleton.h"
#include "platform/sdk/ConsentPlatform.h"

// The consent platform's flow, once per start-up after the remote configuration has arrived: when
// the configuration switches it on and the player has reached its level, it updates the consent
// information and, unless consent was obtained, lets the platform show its form if one is required.
// The outcome goes to every analytics service and to the preference the analytics read.
class CMPMgr : public Singleton<CMPMgr> {
  public:
    using FormError = platform::ConsentPlatform::FormError;

    static constexpr std::string_view kStatusKey = "cmp_status_key";

    // Reads the remote configuration's consent switch (DataManager::CommConfig).
    void Start();
    // Forgets the platform's stored consent information (debug options).
    void Reset();
    void OnConsentInfoUpdated(const std::optional<FormError>& error);
    void OnConsentFormDismissed(const std::optional<FormError>& error);
};
