#pragma once

#include "framework/text/CountryAndCode.h"
#include "platform/scene/Component.h"

// A developer's language pick kept on a scene object; the game never reads it.
class LanguageTest : public platform::Component {
  public:
    CountryAndCode currentCountry;
};
