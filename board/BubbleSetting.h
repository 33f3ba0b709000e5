#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/TemplateRef.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"

// The bubble appearance, the data asset "Data/BubbleSetting" set in the editor; sprites and templates
// are written as their resource paths ("Atlas/Bubble#bubble_1", "Prefab/BubbleHolder"). Main thread
// only.
struct BubbleSetting {
    static constexpr std::string_view kAssetName = "Data/BubbleSetting";

    std::vector<platform::SpritePtr> BubbleSprites;          // colour bubbles, entry colour - 1
    std::vector<platform::SpritePtr> BubbleSpecials;         // blockers
    std::vector<platform::SpritePtr> BubbleCovers;           // covers, entry cover code - 1
    std::vector<platform::SpritePtr> BubbleProps;            // props, entry booster id remainder 1000 - 1
    std::vector<platform::SpritePtr> HighSprites;            // highlights: body hidden, body shown
    std::vector<platform::SpritePtr> DeyBubbleWaterSprites;  // the dye's water, entry colour - 1
    std::vector<platform::SpritePtr> MysterySprites;         // the mystery bubble's body, entry colour - 1
    std::vector<platform::SpritePtr> MachineSprites;         // the machine bubble's head, entry colour - 1
    platform::TemplateRef TheBubbleBoard;                    // the board
    platform::TemplateRef TheBubbleHolder;  // the bubble; every new bubble takes its rotation

    PLATFORM_JSON_FIELDS(BubbleSprites, BubbleSpecials, BubbleCovers, BubbleProps, HighSprites,
                         DeyBubbleWaterSprites, MysterySprites, MachineSprites, TheBubbleBoard,
                         TheBubbleHolder)

    // The asset, read once per assets root; empty lists when it is missing or malformed (logged).
    static const BubbleSetting& Ins();
    // Reads the asset now rather than at its first use.
    static void Init() { Ins(); }

    // The skin set of bubble sprites: "sm" while the colour-blind setting (ProfileMgr::VibrateState) is
    // on, otherwise the remote configuration's CommConfigBean::BallSkin in decimal.
    static std::string SkinTag();

    // The skin's sprite named k (k = id - 1 with `shift`, else id) under SkinTag; without one, entry k of
    // BubbleSprites; none when k lies outside it too.
    platform::SpritePtr GetBubbleSprite(int id, bool shift) const;
    // The skin's sprite "<id - 1>-half" under SkinTag; without one, entry id - 1 of BubbleCovers; none
    // when that lies outside the list.
    platform::SpritePtr GetBubbleCoversSprite(int id) const;
    // The chosen bubble skin's sprite "<id - 1>-emoji"; none without one.
    platform::SpritePtr GetBubbleEmojiCovers(int id) const;
};
