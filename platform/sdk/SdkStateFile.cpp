#include "platform/sdk/SdkStateFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace platform {

Json SdkStateFile::Load() const {
    const auto bytes = ReadFileBytes(file_);
    if (!bytes) {
        std::error_code error;
        if (std::filesystem::exists(file_, error)) {
            Log::Error("SDK state " + file_.string() +
                       " cannot be read (not a readable file); starting afresh");
        }
        return Json::object();
    }
    std::string error;
    std::optional<Json> state = ParseJson(*bytes, &error);
    if (state && state->is_object()) return *state;
    Log::Error("SDK state " + file_.string() + " is damaged (" + (error.empty() ? "not an object" : error) +
               "); starting afresh");
    return Json::object();
}

void SdkStateFile::Save(const Json& state) const {
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << DumpJson(state);
        if (!out.flush()) {
            Log::Error("SDK state " + file_.string() + " cannot be written");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) Log::Error("SDK state " + file_.string() + " cannot be replaced: " + error.message());
}

}  // namespace platform
