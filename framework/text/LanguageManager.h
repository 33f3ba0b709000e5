#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameVoidDelegate.h"
#include "framework/text/CountryAndCode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Interface texts by integer key (the rows of StrConfig) in the current language, the configured
// languages and the current one's font, and the announcement of a change of language. The choice is
// kept under "LanguageSetting". Main thread only.
class LanguageManager : public platform::Component {
  public:
    static constexpr std::string_view SaveKey = "LanguageSetting";
    // Where the scene's language list is set in the editor.
    static constexpr std::string_view kCountrysAsset = "Data/LanguageManager";

    // Raised after a change of language.
    GameVoidDelegate OnLocalize;
    // The configured languages in display order (the settings list index is the index here); read
    // from the editor data when the manager wakes without any.
    std::vector<CountryAndCode> countrys;

    // The scene's language manager: the first one that woke, else a new one on its own object.
    static LanguageManager& Instance();

    // The text table (StrConfig), handed over by the game data at start-up: the text of row `key`
    // in a language column, null when the row or the column is missing. Without one every text is "".
    using TextTable = std::function<const std::string*(int key, std::string_view column)>;
    static void SetTextTable(TextTable table);

    // The start-up language: the stored choice, else the device's language; the language then current
    // is stored either way.
    void InitLanguage();
    // Switches to the language of entry `index`; nothing for an index outside the list.
    void SetLanguage(int index);
    // Switches to the language of that code, stores it and announces it; nothing when it is current.
    void SetLanguage(std::string_view shortName);
    // The current language's code, "" when none can be made current.
    std::string GetLanguage();
    // The current language's position in `countrys`, 0 when not found.
    int GetIndex();
    // The current language; when none is yet, "en" (else the first entry) becomes current. Null
    // when no language is configured.
    const CountryAndCode* CurrentCountry();
    std::string CurrentFont();
    static std::string GetLocalLanguage();
    // Makes the language of `shortName` current and stores its code. An unknown code leaves the
    // current language as it is, or, when none is current yet, takes "en", else the first entry.
    void ResetCountry(std::string_view shortName);

    // The text of `key` in the current language (ENGLISH when that column is empty, "" without a
    // row), leading white space removed, "{0}", "{1}" ... replaced by the texts of `params`.
    static std::string GetStr(int key, const std::vector<std::any>& params = {});
    static std::string GetStr(int key, const CountryAndCode* language, const std::vector<std::any>& params);
    // The lookup without formatting; the current language when `language` is null.
    static std::string GetLangByKey(int key, const CountryAndCode* language = nullptr);

  protected:
    void Awake() override;

  private:
    const CountryAndCode* Find(std::string_view shortName) const;
    // "en", else the first configured language; null when none is configured.
    const CountryAndCode* Fallback() const;

    static inline platform::Ref<LanguageManager> _instance;
    std::string _defaultLanguage = "en";
    std::optional<CountryAndCode> _currentCountry;
};
