#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The desktop stand-in for the device's advertising identifier: a random id in the Android form
// (lower-case UUID), made once and kept in the data folder.
class AdvertisingId {
  public:
    static constexpr std::string_view kFileName = "advertising_id";

    explicit AdvertisingId(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // The kept id, made and stored on first use; "" without a data folder, as when the system
    // gives no id. An unreadable or damaged file is logged and replaced.
    std::string Get();

    static bool IsWellFormed(std::string_view id);

  private:
    std::string ReadKept() const;
    void Keep(const std::string& id) const;

    std::filesystem::path dataFolder_;
    std::string id_;
};

}  // namespace platform
