/*
 * Finds sprites by name in one shared list, loaded on the first lookup and kept in `icons`;
 * booster ids are turned into sprite names and take the same path.
 */
#include "meta/MapManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

platform::SpritePtr MapManager::GetIcon(std::string_view name) {
    // A failed load leaves `icons` empty, so the next lookup tries, and logs, again.
    if (!icons) {
        icons = platform::Resources().LoadRecord<M_SpritesNoKey>(std::string(kIconList));
        if (!icons) {
            platform::Log::Error("MapManager: no sprite list \"" + std::string(kIconList) + "\"");
            return nullptr;
        }
    }
    return icons->Find(name);
}

std::string_view MapManager::PropSpriteName(int id) {
    switch (id) {
        case 1001:
            return "ui_icon_bomb";
        case 1002:
            return "ui_icon_lightning";
        case 1003:
            return "ui_icon_rainball";
        case 1004:
            return "ui_icon_fireball";
        default:
            return "";
    }
}

platform::SpritePtr MapManager::GetPropSprite(int id) {
    return GetIcon(PropSpriteName(id));
}
