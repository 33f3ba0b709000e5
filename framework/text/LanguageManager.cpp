/*
 * Looks up interface texts by key in the current language and remembers which language that is. At
 * start-up SetTextTable supplies the lookup and InitLanguage picks the language; later SetLanguage
 * changes and stores it, then raises OnLocalize so that listeners can fetch their texts again.
 * GetStr reads the language's column, falls back to the English one, trims the start and fills in
 * the parameters. The table is shared by the whole program, while the current language belongs to
 * the manager that Instance returns.
 */
#include "framework/text/LanguageManager.h"

#include <charconv>
#include <memory>
#include <utility>

#include "framework/core/ProfileMgr.h"
#include "framework/device/AndroidManager.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

// The column read where the language's own is empty.
constexpr std::string_view kFallbackColumn = "ENGLISH";

// Created on first use and independent of a manager, so the table can be set before one exists.
LanguageManager::TextTable& StoredTextTable() {
    static LanguageManager::TextTable table;
    return table;
}

// The editor data of the scene's manager.
struct Countrys {
    std::vector<CountryAndCode> countrys;
    PLATFORM_JSON_FIELDS(countrys)
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string TrimStart(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return std::string(text.substr(start));
}

template <class Number>
std::string NumberText(Number value) {
    char buffer[64];
    // to_chars ignores the locale and writes the shortest exact form, so 0.5f gives "0.5"
    // everywhere.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// A format argument as text, the way the texts expect numbers, words and flags.
std::string ArgText(const std::any& arg) {
    // any_cast matches the exact type only, so each supported type needs its own line; one not
    // listed, such as short, gives empty text.
    if (const auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (const auto* s = std::any_cast<const char*>(&arg)) return *s ? *s : "";
    if (const auto* s = std::any_cast<std::string_view>(&arg)) return std::string(*s);
    if (const auto* n = std::any_cast<int>(&arg)) return NumberText(*n);
    if (const auto* n = std::any_cast<long>(&arg)) return NumberText(*n);
    if (const auto* n = std::any_cast<long long>(&arg)) return NumberText(*n);
    if (const auto* n = std::any_cast<unsigned>(&arg)) return NumberText(*n);
    if (const auto* n = std::any_cast<float>(&arg)) return NumberText(*n);
    if (const auto* n = std::any_cast<double>(&arg)) return NumberText(*n);
    if (const auto* b = std::any_cast<bool>(&arg)) return *b ? "True" : "False";
    return {};
}

// Replaces each "{n}" whose n indexes `params`; any other brace stays as it is.
std::string Format(std::string_view text, const std::vector<std::any>& params) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        size_t index = 0;
        const char* first = text.data() + open + 1;
        const char* last = text.data() + close;
        const auto [end, ec] = std::from_chars(first, last, index);
        out.append(text.substr(i, open - i));
        // The whole text between the braces must be a number within params, so "{}", "{0:N}" or
        // "{5}" with two parameters stay literal. Argument text goes straight to out and is not
        // searched for braces itself.
        if (ec == std::errc() && end == last && first != last && index < params.size()) {
            out += ArgText(params[index]);
            i = close + 1;
        } else {
            // Only the brace is copied and the search resumes right behind it: with "x" as
            // parameter, "{{0}" gives "{x".
            out += '{';
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

LanguageManager& LanguageManager::Instance() {
    // Awake has to run inside AddComponent, since it sets the _instance that is dereferenced next.
    if (!_instance) platform::SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    return *_instance;
}

void LanguageManager::Awake() {
    // A later manager does not replace the first, though it still fills its own list.
    if (!_instance) _instance = this;
    if (!countrys.empty()) return;
    if (const auto data = platform::Resources().LoadRecord<Countrys>(kCountrysAsset))
        countrys = data->countrys;
}

void LanguageManager::InitLanguage() {
    // A stored code that is no longer configured does not bring in the device language;
    // ResetCountry then settles the choice. OnLocalize is not raised on this path.
    if (platform::Engine::Current().preferences().HasKey(SaveKey)) {
        ResetCountry(ProfileMgr::GetString(SaveKey));
    } else {
        ResetCountry(GetLocalLanguage());
    }
    // Also when the code matched nothing and a lazily resolved language stayed current.
    if (_currentCountry) ProfileMgr::SaveString(SaveKey, _currentCountry->ShortName);
}

// The match is exact, including case, and the result points into countrys, so it holds only until
// that list changes.
const CountryAndCode* LanguageManager::Find(std::string_view shortName) const {
    for (const CountryAndCode& country : countrys) {
        if (country.ShortName == shortName) return &country;
    }
    return nullptr;
}

const CountryAndCode* LanguageManager::Fallback() const {
    if (const CountryAndCode* english = Find(_defaultLanguage)) return english;
    return countrys.empty() ? nullptr : &countrys.front();
}

void LanguageManager::ResetCountry(std::string_view shortName) {
    const CountryAndCode* country = Find(shortName);
    if (!country && !_currentCountry) country = Fallback();
    if (!country) return;
    // A copy, so the current language does not depend on the list entry staying in place.
    _currentCountry = *country;
    ProfileMgr::SaveString(SaveKey, country->ShortName);
}

const CountryAndCode* LanguageManager::CurrentCountry() {
    // Resolved without storing it, so that a text shown before start-up cannot hide the device language.
    if (!_currentCountry) {
        if (const CountryAndCode* fallback = Fallback()) _currentCountry = *fallback;
    }
    return _currentCountry ? &*_currentCountry : nullptr;
}

std::string LanguageManager::CurrentFont() {
    const CountryAndCode* current = CurrentCountry();
    return current ? current->Font : std::string();
}

std::string LanguageManager::GetLanguage() {
    const CountryAndCode* current = CurrentCountry();
    return current ? current->ShortName : std::string();
}

int LanguageManager::GetIndex() {
    const CountryAndCode* current = CurrentCountry();
    for (size_t i = 0; current && i < countrys.size(); ++i) {
        // Compared by code, because the current language is a copy and not an entry of the list.
        if (countrys[i].ShortName == current->ShortName) return static_cast<int>(i);
    }
    return 0;
}

void LanguageManager::SetLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(countrys.size())) return;
    SetLanguage(std::string(countrys[index].ShortName));
}

void LanguageManager::SetLanguage(std::string_view shortName) {
    const CountryAndCode* current = CurrentCountry();
    if (current && current->ShortName == shortName) return;
    // An unknown code keeps the current language, yet the listeners are still called, so they must
    // cope with nothing having changed.
    ResetCountry(shortName);
    if ((current = CurrentCountry())) ProfileMgr::SaveString(SaveKey, current->ShortName);
    OnLocalize.Invoke();
}

std::string LanguageManager::GetLocalLanguage() {
    return AndroidManager::GetLocalLanguage();
}

void LanguageManager::SetTextTable(TextTable table) {
    StoredTextTable() = std::move(table);
}

std::string LanguageManager::GetLangByKey(int key, const CountryAndCode* language) {
    const TextTable& table = StoredTextTable();
    if (!table) return {};
    if (!language) language = Instance().CurrentCountry();
    if (!language || language->StrKey.empty()) return {};
    const std::string* text = table(key, language->StrKey);
    // A missing and an empty text both lead to the fallback column; a language without a StrKey
    // has already returned "" above.
    if (!text || text->empty()) text = table(key, kFallbackColumn);
    return text ? TrimStart(*text) : std::string();
}

std::string LanguageManager::GetStr(int key, const std::vector<std::any>& params) {
    return GetStr(key, nullptr, params);
}

std::string LanguageManager::GetStr(int key, const CountryAndCode* language,
                                    const std::vector<std::any>& params) {
    std::string text = GetLangByKey(key, language);
    // Without parameters the text is not scanned, so any "{0}" in it stays visible.
    return params.empty() ? text : Format(text, params);
}
