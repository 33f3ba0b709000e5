#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/backend/CommConfigBean.h"
#include "data/backend/TagInfoStr.h"

// The remote configuration carried by the tag "tag", as the loading screen and the debug options'
// refetch take it.
class TagConfig {
  public:
    TagConfig() = delete;

    // The tag's value cleaned (TagValue::Clean) and read as a configuration; none, with the reason in
    // `error`, when it does not read.
    static std::optional<CommConfigBean> Read(std::string_view value, std::string* error);
    // Makes `config` the run's configuration, with its group and the reply's labels; a configuration
    // given for the run (--remote-config) is kept over it. Returns the configuration now current.
    static const CommConfigBean& Apply(CommConfigBean config, std::vector<TagLabelInfo> labels);
};
