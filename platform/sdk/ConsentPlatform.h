#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkStateFile.h"

namespace platform {

class SceneObject;

// The desktop stand-in for the consent platform's client: the consent information (update, status,
// reset) and its consent form. An update meets the scripted status (from code, or the --sdk-script
// entry "cmp") or a scripted error; once the player has made a choice on the form the platform
// remembers it across runs and every later update finds Obtained, until Reset. The form shows only
// while the status is Required: a full-screen page over everything whose choice gives Obtained.
// With no player at the controls (the virtual clock, or scripted input), the form consents by itself
// after closeSeconds. Every call goes to
// the journal. Main thread only; answers come later in the frame loop and are dropped with the engine.
class ConsentPlatform {
  public:
    static constexpr std::string_view kJournalFile = "consent_journal.jsonl";
    static constexpr std::string_view kStateFile = "consent_state.json";
    static constexpr Stage kStage = Stage::FrameEnd;

    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    // "Unknown", "NotRequired", "Required", "Obtained".
    static std::string_view NameOf(ConsentStatus status);

    struct FormError {
        int ErrorCode = 0;
        std::string Message;
    };
    // Runs once with the error, or without one on success.
    using Answer = std::function<void(const std::optional<FormError>& error)>;

    // Where a debug request pretends the device is; only the listed test devices honour it.
    enum class DebugGeography { Disabled, EEA, NotEEA };
    struct RequestParameters {
        bool TagForUnderAgeOfConsent = false;
        DebugGeography debugGeography = DebugGeography::Disabled;
        std::vector<std::string> TestDeviceHashedIds;
    };

    // What the next calls meet. Defaults: consent is not required, nothing fails.
    struct Script {
        ConsentStatus status = ConsentStatus::NotRequired;  // what an update finds without a kept choice
        bool updateFails = false;
        bool formFails = false;     // loading the form fails (only asked while Required)
        bool refuses = false;       // with no player: the form's own choice is to refuse
        double closeSeconds = 1.0;  // with no player: how long the form stays up before it consents
    };

    static ConsentPlatform& Current();
    // Takes the current script file's entry "cmp" (SdkScript) over the defaults.
    explicit ConsentPlatform(Engine& engine);
    void RunStage() {}

    Script& script() { return script_; }
    // Applies the script file's "cmp" entry: "notrequired", "required", "obtained", "unknown" (the status
    // an update finds), "updateerror" (the update fails), "formerror" (required, and the form fails to
    // load) or "denied" (required, and the form is refused). A value it does not know is logged and
    // leaves the script as it was.
    void ApplyEntry(const Json& entry);

    void Update(const RequestParameters& parameters, Answer answered);
    ConsentStatus status() const { return status_; }
    // Whether ads may be requested: consent is not required, or the kept choice consented.
    bool CanRequestAds();
    // Forgets the kept choice: the status is Unknown until the next update.
    void Reset();
    // Shows the form when the status is Required; `dismissed` runs when the player has chosen, at once
    // (later in the frame loop) when no form is required, or with the error when it cannot load.
    void LoadAndShowConsentFormIfRequired(Answer dismissed);

    // The form on screen, or null.
    SceneObject* form() const { return form_.Get(); }
    // Makes the choice on the form on screen, as its buttons do. False with none.
    bool Choose(bool consent);

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    void Note(std::string_view call, Json extra = Json::object());
    void AnswerLater(Answer answer, std::optional<FormError> error);
    void OpenForm(Answer dismissed);

    Engine& engine_;
    SdkJournal journal_;
    SdkStateFile stateFile_;
    Script script_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    Ref<SceneObject> form_;
    Answer formDismissed_;
};

}  // namespace platform
