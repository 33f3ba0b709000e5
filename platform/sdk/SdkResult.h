#pragma once

#include <string>

namespace platform {

// What a stand-in SDK call answers where its client library would throw: empty on success, else why.
struct SdkResult {
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace platform
