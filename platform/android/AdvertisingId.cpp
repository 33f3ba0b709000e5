/*
 * Makes a random lower-case UUID and keeps it in one file of the data folder, so that later runs
 * report the same id. Get answers from memory first, then from the file through ReadKept, and
 * makes and stores a new id only when both come up empty. IsWellFormed decides whether the stored
 * line is accepted.
 */
#include "platform/android/AdvertisingId.h"

#include <array>
#include <cctype>
#include <fstream>
#include <random>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string MakeId() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xff);
    // The top four bits of byte 6 become 0100, so the third group starts with '4'.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where
        // IsWellFormed expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0f];
    }
    return id;
}

}  // namespace

bool AdvertisingId::IsWellFormed(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string AdvertisingId::Get() {
    // Without a data folder id_ stays empty, so nothing is made or written.
    if (!id_.empty() || dataFolder_.empty()) return id_;
    id_ = ReadKept();
    if (id_.empty()) {
        id_ = MakeId();
        Keep(id_);
    }
    return id_;
}

std::string AdvertisingId::ReadKept() const {
    const std::filesystem::path file = dataFolder_ / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    if (IsWellFormed(id)) return id;
    Log::Error("advertising id: " + file.string() + " is damaged; making a new id");
    return {};
}

void AdvertisingId::Keep(const std::string& id) const {
    const std::filesystem::path file = dataFolder_ / kFileName;
    std::error_code error;
    std::filesystem::create_directories(dataFolder_, error);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) Log::Error("advertising id: cannot write " + file.string() + "; the id lasts this run only");
}

}  // namespace platform
