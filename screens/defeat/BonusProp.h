#pragma once

#include <string_view>

struct UserNetInfo;

namespace platform {
class Random;
}

// The boosters the continue offer and the start-props offer give away, by prop index: 0 bomb,
// 1 fire, 2 light, 3 rainbow. Pure logic over the saved record and the player's counts.
namespace BonusProp {

constexpr int kCount = 4;

// 1001, 1004, 1002, 1003 for the indexes 0-3; 0 for any other.
int PropId(int index);
// "ui_icon_bomb", "ui_icon_fireball", "ui_icon_lightning", "ui_icon_rainball"; "" for any other.
std::string_view IconName(int index);

// Uniform over the longest unlocked prefix of bomb, fire, light, rainbow; `previous` when the bomb
// is locked.
int Choose(const UserNetInfo& info, int previous, platform::Random& random);

// Adds `amount` to the saved count of the prop of `index`; nothing for any other index (logged).
void Add(int index, int amount);

}  // namespace BonusProp
