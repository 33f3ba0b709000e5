/*
 * Three yes/no privacy answers live in one JSON object, loaded from the state file when the
 * service is built. Each public flag method pairs a key with its own name and hands both to IsSet,
 * Read or Write. Queries answer from memory; a set changes memory, saves the whole object, then
 * journals.
 */
#include "platform/sdk/AdPrivacy.h"

#include <string>

#include "platform/loop/EngineService.h"

namespace platform {
namespace {

constexpr std::string_view kConsent = "hasUserConsent";
constexpr std::string_view kDoNotSell = "doNotSell";
constexpr std::string_view kAgeRestricted = "ageRestrictedUser";

}  // namespace

AdPrivacy& AdPrivacy::Current() {
    return ServiceOf<AdPrivacy>(Engine::Current());
}

// Members initialise in the order the class declares them, so stateFile_ has to stay declared
// before flags_, which loads through it.
AdPrivacy::AdPrivacy(Engine& engine)
    : journal_(engine.dataDir() / kJournalFile),
      stateFile_(engine.dataDir() / kStateFile),
      flags_(stateFile_.Load()) {}

// The journaled value says whether a boolean is stored, not which one: a stored false gives true
// here.
bool AdPrivacy::IsSet(std::string_view flag, std::string_view call) {
    const auto it = flags_.find(std::string(flag));
    const bool set = it != flags_.end() && it->is_boolean();
    journal_.Write({{"sdk", "ads"}, {"call", call}, {"value", set}});
    return set;
}

bool AdPrivacy::Read(std::string_view flag, std::string_view call) {
    const auto it = flags_.find(std::string(flag));
    // The kind is checked before the value is taken, so a stored string or number reads as false.
    const bool value = it != flags_.end() && it->is_boolean() && it->get<bool>();
    journal_.Write({{"sdk", "ads"}, {"call", call}, {"value", value}});
    return value;
}

void AdPrivacy::Write(std::string_view flag, std::string_view call, bool value) {
    flags_[std::string(flag)] = value;
    stateFile_.Save(flags_);
    journal_.Write({{"sdk", "ads"}, {"call", call}, {"value", value}});
}

bool AdPrivacy::IsUserConsentSet() {
    return IsSet(kConsent, "IsUserConsentSet");
}
bool AdPrivacy::HasUserConsent() {
    return Read(kConsent, "HasUserConsent");
}
void AdPrivacy::SetHasUserConsent(bool consent) {
    Write(kConsent, "SetHasUserConsent", consent);
}
bool AdPrivacy::IsDoNotSellSet() {
    return IsSet(kDoNotSell, "IsDoNotSellSet");
}
bool AdPrivacy::IsDoNotSell() {
    return Read(kDoNotSell, "IsDoNotSell");
}
void AdPrivacy::SetDoNotSell(bool doNotSell) {
    Write(kDoNotSell, "SetDoNotSell", doNotSell);
}
bool AdPrivacy::IsAgeRestrictedUserSet() {
    return IsSet(kAgeRestricted, "IsAgeRestrictedUserSet");
}
bool AdPrivacy::IsAgeRestrictedUser() {
    return Read(kAgeRestricted, "IsAgeRestrictedUser");
}
void AdPrivacy::SetIsAgeRestrictedUser(bool restricted) {
    Write(kAgeRestricted, "SetIsAgeRestrictedUser", restricted);
}

}  // namespace platform
