#pragma once

#include <string>

#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

// A font to give a text element before localisation.
class UIFont : public platform::Copyable<UIFont> {
  public:
    std::string UseFont;  // a font chain's name
    PLATFORM_JSON_FIELDS(UseFont)
};
