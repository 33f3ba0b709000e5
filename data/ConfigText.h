#pragma once

#include <functional>
#include <optional>
#include <string>

// The one place the configuration records and tables read their texts from: the built-in resources
// by path ("SysConfig", "Data/PropsConfig"). Main thread only.
class ConfigText {
  public:
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;

    // The text resource at `path`; none when there is none.
    static std::optional<std::string> Read(const std::string& path);

    // Replaces the built-in resources as the source of texts (tests); an empty reader restores them.
    static void SetReader(Reader reader);
};
