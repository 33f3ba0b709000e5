#pragma once

#include <string>
#include <string_view>

// Opens a store, mail or web link through the platform's link opener (allowed schemes only, no shell
// in between). A link that is not opened is logged under `owner`; false then.
bool OpenLink(std::string_view owner, const std::string& url);
