/*
 * Turns the text of a remote tag into a configuration and installs it as the run's current one,
 * for the rest of the game to read through DataManager.
 */
#include "shell/TagConfig.h"

#include <utility>

#include "data/backend/TagValue.h"
#include "data/player/DataManager.h"
#include "platform/json/JsonRecord.h"
#include "shell/Main.h"

std::optional<CommConfigBean> TagConfig::Read(std::string_view value, std::string* error) {
    const std::optional<std::string> cleaned = TagValue::Clean(value, error);
    CommConfigBean config;
    if (!cleaned || !platform::FromJsonText(*cleaned, config, error)) return std::nullopt;
    return config;
}

const CommConfigBean& TagConfig::Apply(CommConfigBean config, std::vector<TagLabelInfo> labels) {
    if (const auto& given = Main::startOptions().remoteConfig) config = *given;
    // The group is taken here because the next line moves config away.
    DataManager::SetGroupStr(config.strategy);
    DataManager::SetCommConfig(std::move(config));
    DataManager::SetTagLabelInfos(std::move(labels));
    return DataManager::CommConfig();
}
