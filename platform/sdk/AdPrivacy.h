#pragma once

#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkStateFile.h"

namespace platform {

// The ad network client's privacy flags (beside the MAX stand-in): has the user consented, do
// not sell their data, is the user age-restricted, each with whether it was ever set. The flags are
// kept across runs; every call goes to the consent journal. A flag never set reads false. Main thread
// only.
class AdPrivacy {
  public:
    static constexpr std::string_view kJournalFile = "consent_journal.jsonl";
    static constexpr std::string_view kStateFile = "ad_privacy_state.json";
    static constexpr Stage kStage = Stage::FrameEnd;

    static AdPrivacy& Current();
    explicit AdPrivacy(Engine& engine);
    void RunStage() {}

    bool IsUserConsentSet();
    bool HasUserConsent();
    void SetHasUserConsent(bool consent);
    bool IsDoNotSellSet();
    bool IsDoNotSell();
    void SetDoNotSell(bool doNotSell);
    bool IsAgeRestrictedUserSet();
    bool IsAgeRestrictedUser();
    void SetIsAgeRestrictedUser(bool restricted);

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    bool IsSet(std::string_view flag, std::string_view call);
    bool Read(std::string_view flag, std::string_view call);
    void Write(std::string_view flag, std::string_view call, bool value);

    SdkJournal journal_;
    SdkStateFile stateFile_;
    Json flags_;
};

}  // namespace platform
