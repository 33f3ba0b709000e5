#pragma once

#include <map>
#include <optional>
#include <string>

#include "data/ConfigText.h"

// Serves configuration texts from a map for as long as it lives; a path not in the map is missing.
class FakeConfigText {
  public:
    FakeConfigText() {
        ConfigText::SetReader([this](const std::string& path) -> std::optional<std::string> {
            const auto it = texts.find(path);
            if (it == texts.end()) return std::nullopt;
            return it->second;
        });
    }
    ~FakeConfigText() { ConfigText::SetReader({}); }
    FakeConfigText(const FakeConfigText&) = delete;
    FakeConfigText& operator=(const FakeConfigText&) = delete;

    std::map<std::string, std::string> texts;
};
