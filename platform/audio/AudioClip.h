#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A sound as a file: its name, where it lives and how long it plays. Clips are WAV files; the back
// ends decode them as they need.
class AudioClip {
  public:
    // The clip in `file`, or none (logged) when it cannot be read as a WAV sound.
    static std::shared_ptr<const AudioClip> FromFile(std::string name, const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds.
    float length() const { return length_; }

  private:
    AudioClip(std::string name, std::filesystem::path file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}

    std::string name_;
    std::filesystem::path file_;
    float length_;
};

}  // namespace platform
