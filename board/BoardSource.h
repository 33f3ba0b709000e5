#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "data/backend/UserNetInfo.h"
#include "platform/render/Sprite.h"

// What the board's records and level state read of subsystems that offer it through their own
// managers: the backend's saved record (installed by BoardServices), the skins, the daily challenge
// and the tutorials, which set their own members through Members() when they start, so none drops
// another's. A member not set answers as a fresh install does. Main thread only.
struct BoardSource {
    // CommHttpManager::GetUserInfo: the saved user record.
    std::function<const UserNetInfo&()> GetUserInfo;
    // SkinManager::GetBubbleSprite (name, tag): the skin's sprite tag + "_" + name, or none.
    std::function<platform::SpritePtr(std::string_view name, std::string_view tag)> GetBubbleSprite;
    // SkinManager::GetBubbleSprite (name): the chosen bubble skin's sprite of that name, or none.
    std::function<platform::SpritePtr(std::string_view name)> GetChosenSkinSprite;
    // MapManager::GetIcon: the home map's icon of that name, or none.
    std::function<platform::SpritePtr(std::string_view name)> GetIcon;
    // DailyChallengeManager::IsAutoChanllenge: the daily challenge is starting by itself.
    std::function<bool()> IsAutoChanllenge;
    // GuideConfig::GuideType of the tutorial in progress (GuideManager::CurrentGuide); none when none runs.
    std::function<std::optional<int>()> CurrentGuideType;
    // GuideManager::isGuideDialogShow: a tutorial dialog is open.
    std::function<bool()> IsGuideDialogShow;
    // GoldLevelManager::isChallengedGoldLeve: a gold level is being played.
    std::function<bool()> IsChallengedGoldLevel;
    // TaskManager::UpdateTask (TaskKind::Eliminate, 1, id): one popped bubble of the id for the daily tasks.
    std::function<void(int id)> CountEliminatedBubble;

    // Every member filled; those not set answer as a fresh install does.
    static const BoardSource& Current();
    // The installers' access: they assign the members they provide.
    static BoardSource& Members();
    // Replaces the whole table, its empty members answering as a fresh install does (tests).
    static void Set(BoardSource source);
};
