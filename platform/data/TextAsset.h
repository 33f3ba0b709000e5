#pragma once

#include <string>

namespace platform {

// A text (or byte) asset as loaded: the last segment of its name and the file's whole content.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace platform
