/*
 * Keeps a consent status in memory and the player's choice in a state file, and answers callers
 * from the two together with the script. Update sets the status, LoadAndShowConsentFormIfRequired
 * acts on it, and Choose, reached from a button, a timer or code, saves the choice and makes the
 * status Obtained. Until an Update or a kept choice has changed the status from Unknown, no form
 * opens and CanRequestAds is false. Update and the paths that open no form answer through a timer,
 * whereas a choice on the form runs its callback directly.
 */
#include "platform/sdk/ConsentPlatform.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkPlayer.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

constexpr int kFormOrder = 110;  // above the ad pages
constexpr Color kFormColor{0.96f, 0.96f, 0.97f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kButtonInk{1, 1, 1, 1};
// These two reach the caller as FormError::ErrorCode: 1 from a failed update, 2 from a form that
// could not load.
constexpr int kUpdateErrorCode = 1;
constexpr int kFormErrorCode = 2;

// The kept state: whether a choice was made on the form, and which.
constexpr const char* kObtainedKey = "obtained";
// Choose writes both keys together and Reset removes both. Obtained is the status for a refusal
// too, so this key is what tells the two choices apart.
constexpr const char* kConsentKey = "consent";

}  // namespace

std::string_view ConsentPlatform::NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "";
}

ConsentPlatform& ConsentPlatform::Current() {
    return ServiceOf<ConsentPlatform>(Engine::Current());
}

ConsentPlatform::ConsentPlatform(Engine& engine)
    : engine_(engine), journal_(engine.dataDir() / kJournalFile), stateFile_(engine.dataDir() / kStateFile) {
    // The platform reports the kept status before any update, as the client library does.
    if (stateFile_.Load().value(kObtainedKey, false)) status_ = ConsentStatus::Obtained;
    // Without such an entry script_ keeps its defaults, and an update with no kept choice finds
    // NotRequired.
    if (const Json* entry = SdkScript::Entry("cmp")) ApplyEntry(*entry);
}

void ConsentPlatform::ApplyEntry(const Json& entry) {
    // An entry that is not a string, such as 5, becomes empty text, matches no branch and ends in
    // the error log. Each branch sets only the fields it names; the others keep their values.
    const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
    if (text == "notrequired") {
        script_.status = ConsentStatus::NotRequired;
    } else if (text == "required") {
        script_.status = ConsentStatus::Required;
    } else if (text == "obtained") {
        script_.status = ConsentStatus::Obtained;
    } else if (text == "unknown") {
        script_.status = ConsentStatus::Unknown;
    } else if (text == "updateerror") {
        script_.updateFails = true;
    } else if (text == "formerror") {
        script_.status = ConsentStatus::Required;
        script_.formFails = true;
    } else if (text == "denied") {
        script_.status = ConsentStatus::Required;
        script_.refuses = true;
    } else {
        Log::Error("Consent: the script's \"cmp\" value " + DumpJson(entry) +
                   " is not one it knows; the outcome stays as it was");
    }
}

void ConsentPlatform::Note(std::string_view call, Json extra) {
    Json entry{{"sdk", "consent"}, {"call", call}};
    // Keys in extra overwrite those already in the entry, so extra should not use "sdk" or "call".
    entry.update(extra);
    journal_.Write(entry);
}

void ConsentPlatform::AnswerLater(Answer answer, std::optional<FormError> error) {
    // Even with a delay of zero the answer runs from the timers and not inside the caller's own
    // call. It is bound to no object, so whatever the callback captures must still exist by then.
    engine_.timers().After(0, kUnbound, [answer = std::move(answer), error = std::move(error)] {
        if (answer) answer(error);
    });
}

void ConsentPlatform::Update(const RequestParameters& parameters, Answer answered) {
    const bool kept = stateFile_.Load().value(kObtainedKey, false);
    const bool fails = script_.updateFails;
    // A kept choice wins over the script: with Required scripted the result is Obtained if a
    // choice was saved, else Required. A failing update leaves the status as it was. The change is
    // visible at once, before the answer arrives.
    if (!fails) status_ = kept ? ConsentStatus::Obtained : script_.status;
    Note("update", {{"underAge", parameters.TagForUnderAgeOfConsent},
                    {"debugGeography", static_cast<int>(parameters.debugGeography)},
                    {"testDevices", parameters.TestDeviceHashedIds.size()},
                    {"outcome", fails ? "error" : "ok"},
                    {"status", NameOf(status_)}});
    std::optional<FormError> error;
    if (fails) error = FormError{kUpdateErrorCode, "the consent information could not be updated"};
    AnswerLater(std::move(answered), std::move(error));
}

bool ConsentPlatform::CanRequestAds() {
    bool can = status_ == ConsentStatus::NotRequired;
    // The default of true covers an Obtained status that came from the script with no choice
    // saved. After a refusal the file holds false, so the result is false although the status is
    // Obtained.
    if (status_ == ConsentStatus::Obtained) can = stateFile_.Load().value(kConsentKey, true);
    Note("can_request_ads", {{"can", can}});
    return can;
}

void ConsentPlatform::Reset() {
    Note("reset");
    stateFile_.Save(Json::object());
    status_ = ConsentStatus::Unknown;
}

void ConsentPlatform::LoadAndShowConsentFormIfRequired(Answer dismissed) {
    // A call made while a form is already up counts as not required, so it opens no second form
    // and leaves the first caller's callback in formDismissed_.
    const bool required = status_ == ConsentStatus::Required && !form_;
    const bool fails = required && script_.formFails;
    Note("form", {{"status", NameOf(status_)},
                  {"outcome", !required ? "notrequired"
                              : fails   ? "error"
                                        : "shown"}});
    if (fails) {
        AnswerLater(std::move(dismissed), FormError{kFormErrorCode, "the consent form could not be loaded"});
    } else if (!required) {
        AnswerLater(std::move(dismissed), std::nullopt);
    } else {
        OpenForm(std::move(dismissed));
    }
}

void ConsentPlatform::OpenForm(Answer dismissed) {
    SceneObject* root = UiBuild::CreateOverlayCanvas("ConsentForm", kFormOrder, true);
    SceneObject* bg = UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1});
    bg->AddComponent<Image>()->SetColor(kFormColor);  // takes every touch meant for the game
    SceneObject* title = UiBuild::CreateRect("Title", *root, {0, 0.7f}, {1, 0.7f}, {-80, 160});
    UiBuild::AddLabel(*title, "This app asks for your consent\nto use your personal data", 44, kInk);
    SceneObject* note = UiBuild::CreateRect("Note", *root, {0, 0.5f}, {1, 0.5f}, {-120, 300});
    UiBuild::AddLabel(*note,
                      "Your data may be used for personalised ads and to measure their performance. "
                      "You can change your choice at any time.",
                      30, kInk);
    const auto addButton = [&](std::string name, std::string label, float y, Color fill, bool consent) {
        SceneObject* button =
            UiBuild::CreateRect(std::move(name), *root, {0.5f, 0.2f}, {0.5f, 0.2f}, {520, 100}, {0, y});
        button->AddComponent<Image>()->SetColor(fill);
        // The listener is tied to the form's root. It copies consent, since the parameter is gone
        // by the time the button is clicked.
        button->AddComponent<Button>()->onClick.AddListener(*root, [this, consent] { Choose(consent); });
        UiBuild::AddLabel(*button, std::move(label), 34, kButtonInk);
    };
    addButton("Btn_Consent", "Consent", 70, {0.16f, 0.42f, 0.85f, 1}, true);
    addButton("Btn_DoNotConsent", "Do not consent", -60, {0.45f, 0.47f, 0.52f, 1}, false);
    form_ = root;
    formDismissed_ = std::move(dismissed);
    // The delay is read now but refuses only when the timer fires, so a script change made while
    // the form is up still decides the choice.
    if (NoPlayerAtTheControls(engine_)) {
        engine_.timers().After(
            script_.closeSeconds, *root, [this] { Choose(!script_.refuses); }, true);
    }
}

bool ConsentPlatform::Choose(bool consent) {
    // Clearing form_ below makes a second choice on the same form return false, so one form saves
    // one choice.
    if (!form_) return false;
    Destroy(form_.Get());
    form_.Reset();
    stateFile_.Save(Json{{kObtainedKey, true}, {kConsentKey, consent}});
    status_ = ConsentStatus::Obtained;
    Note("choice", {{"consent", consent}, {"status", NameOf(status_)}});
    // Runs last, when the file and status already hold the choice, so CanRequestAds gives the new
    // result inside the callback. The exchange empties the member first, so a form opened from the
    // callback can store its own.
    if (Answer dismissed = std::exchange(formDismissed_, nullptr)) dismissed(std::nullopt);
    return true;
}

}  // namespace platform
