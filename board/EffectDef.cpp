/*
 * Turns an effect value into the text name under which EffectList looks up its template. The value
 * is used directly as a position in a constant table, so the table and the EffectDef enumeration
 * must change together.
 */
#include "board/EffectDef.h"

#include <array>

namespace {

// Position equals enum value: 1 gives "Touched", 5 gives "Drop". A name inserted in the middle
// shifts all later ones. Too many names fail to compile, but too few compile and leave empty names
// at the end.
constexpr std::array<std::string_view, kEffectDefCount> kNames = {
    "None",
    "Touched",
    "BrokenKill",
    "FireKill",
    "RainbowKill",
    "Drop",
    "Bomb",
    "Thunder",
    "Rainbow",
    "Fire",
    "Frozen",
    "Clock",
    "EFF_JinBiXiaoChu_1",
    "EFF_JinBiXiaoChu_5",
    "EFF_ZhaDan_BaoZha",
    "success",
    "EFF_DiaoLuo_ShouJi_01",
    "EFF_DiaoLuo_ShouJi_02",
    "EFF_Hinder_lock",
    "EFF_Hinder_lock2",
    "EFF_Hinder_water",
    "EFF_Hinder_ice",
    "EFF_Battle_AirFish_Idle",
    "EFF_BianHuaQiu_Quan",
    "EFF_RanSeQiu",
    "EFF_Hinder_Black_hole",
    "EFF_ZhaDan",
    "EFF_Hinder_diamond",
    "Sniper",
    "EFF_QiPaoYu_ShuiHua",
    "EFF_QiPaoYu_FinishShuiHua",
    "EFF_Battle_AirFish_Move",
    "EFF_BianHuaQiu_ShanShuo",
    "EFF_Hinder_sinper_shoot",
    "EFF_Hinder_sinper_bomb",
    "EFF_RanSeQiu_HuanSe",
    "EFF_RanSeQiu_PoSui",
    "EFF_LeiJiQiu_DaiJiXiaoQiu",
    "EFF_LeiJiQiu_ChuFa",
    "EFF_LeiJiQiu_JiZhong",
    "EFF_ZhiFeiJi",
    "EFF_ZhiFeiJi_BaoZha",
    "EFF_ZhiFeiJi_Fly",
    "EFF_ZhiFeiJi_XuYing_Fly",
    "EFF_ShenMiQiu_FanKui",
    "EFF_ShenMiQiu",
    "EFF_JingXiangQiu_Idle",
    "EFF_JingXiangQiu_Touch",
    "EFF_JingXiangQiu_FaShe",
    "EFF_JingXiangQiu_BaiQiu_ShanGuang",
    "EFF_JingXiangQiu_BaiQiu",
    "UniversalTouched",
    "EFF_JiXieQiu",
    "EFF_JiXieQiu_GuangBo",
    "EFF_JiXieQiu_HongYan",
    "EFF_ZhiZhu",
    "EFF_ZhiZhu_ZhuSi",
    "EFF_ZhiZhu_ZhuWang",
    "EFF_Bubble_Ice_self",
    "EFF_Ice_blast",
};

}  // namespace

std::string_view EffectDefName(EffectDef effect) {
    const int index = static_cast<int>(effect);
    // The empty name returned for a value outside the table makes EffectList::GetPs give null.
    if (index < 0 || index >= kEffectDefCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}
