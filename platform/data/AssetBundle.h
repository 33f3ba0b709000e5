#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/data/TextAsset.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A folder of assets loaded by name, each read once and then served from a cache: the built-in
// resources are one (Resources.h), each asset bundle of a channel folder another. A name is a path
// below the folder without extension ("Dialog/DialogWin"); the kind of asset picks the extensions:
//
//   text asset            .json .txt .bytes      template             .json (TemplateReader.h)
//   sprite description    .sprite.json           data asset record    .json (the record's fields)
//   atlas description     .atlas.json            clip / font          .wav .ogg / .ttf .otf .ttc (a file
//   path)
//
// A missing name gives none and logs a warning; a file that does not parse as its kind gives none and
// logs an error naming the file. Neither is cached, so a later load tries again. Main thread only.
class AssetBundle {
  public:
    // The bundle stored as the folder `directory`; none (logged) when there is no such folder.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& directory);

    // `label` starts the log lines ("Resources", "AssetBundle levels").
    AssetBundle(std::filesystem::path directory, std::string label);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

    // Whether an absent asset is worth a warning: Quiet where the caller has a designed fallback.
    enum class Missing { Warn, Quiet };

    std::shared_ptr<const TextAsset> LoadText(std::string_view name, Missing missing = Missing::Warn);
    // The JSON text of a sprite or atlas description; the renderer rasterises it.
    std::shared_ptr<const TextAsset> LoadSpriteDescription(std::string_view name);
    std::shared_ptr<const TextAsset> LoadAtlasDescription(std::string_view name);
    // A detached template tree, shared by everyone who loads the name; Instantiate copies it.
    std::shared_ptr<const SceneObject> LoadTemplate(std::string_view name);
    // A record set in the editor (tuning, layouts, effect lists), read by the JSON record rules.
    template <class T>
    std::shared_ptr<const T> LoadRecord(std::string_view name, Missing missing = Missing::Warn) {
        const Kind kind{"data asset", typeid(T).name(), kRecordExtensions, missing};
        return std::static_pointer_cast<const T>(
            Load(kind, name, [](std::string_view, const std::string& text, std::string& error) {
                auto record = std::make_shared<T>();
                return FromJsonText(text, *record, &error) ? std::shared_ptr<const void>(std::move(record))
                                                           : nullptr;
            }));
    }
    std::optional<std::filesystem::path> FindClip(std::string_view name) const;
    std::optional<std::filesystem::path> FindFont(std::string_view name) const;

  private:
    struct Kind {
        std::string_view label;  // for log lines
        std::string_view tag;    // tells apart kinds in the cache
        std::span<const std::string_view> extensions;
        Missing missing = Missing::Warn;
    };

    // Turns a file's content into the asset; on failure returns null and says why in `error`.
    using Parser = std::shared_ptr<const void> (*)(std::string_view name, const std::string& content,
                                                   std::string& error);
    static constexpr std::string_view kRecordExtensions[] = {".json"};

    std::shared_ptr<const void> Load(const Kind& kind, std::string_view name, Parser parse);
    std::optional<std::filesystem::path> Find(const Kind& kind, std::string_view name) const;

    std::filesystem::path directory_;
    std::string label_;
    // By kind tag, then by name: a cached load looks both up as they are, building no key.
    using ByName = std::map<std::string, std::shared_ptr<const void>, std::less<>>;
    std::map<std::string, ByName, std::less<>> cache_;
};

}  // namespace platform
