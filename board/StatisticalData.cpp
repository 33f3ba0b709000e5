/*
 * Turns the bubble counters into two single-line report texts with Chinese labels. Each report
 * method pairs its labels with the matching counters and hands that table to Join, which fills in
 * the numbers and concatenates the pieces in table order.
 */
#include "board/StatisticalData.h"

#include <string_view>
#include <utility>

namespace {

// Each label's "{0}" becomes its count, and the pieces are joined as they stand.
template <size_t N>
std::string Join(const std::pair<std::string_view, int> (&pieces)[N]) {
    std::string text;
    for (const auto& [label, count] : pieces) {
        // Each label must hold "{0}", since both cuts are made from this position; the 3 is the
        // placeholder's length.
        const size_t at = label.find("{0}");
        text.append(label.substr(0, at)).append(std::to_string(count)).append(label.substr(at + 3));
    }
    return text;
}

}  // namespace

std::string StatisticalData::GetAllColorData() const {
    const std::pair<std::string_view, int> pieces[] = {
        {"绿色,{0};", green},  {"黄色,{0};", yellow}, {"红色,{0};", red},
        {"紫色,{0};", violet}, {"蓝色,{0};", blue},   {"浅蓝色,{0};", lightBlue},
    };
    // Separators belong to the labels and zero counts are still written: green 3 and yellow 0
    // start the text "绿色,3;黄色,0;".
    return Join(pieces);
}

std::string StatisticalData::GetAllFunction() const {
    const std::pair<std::string_view, int> pieces[] = {
        {"双色球,{0};", doubleBubble}, {"石头,{0};", stone},     {"单锁链,{0};", chain},
        {"黑洞,{0};", block},          {"钻石,{0};", diamond},   {"双层锁链,{0};", doubleChain},
        {"史莱姆,{0};", slm},          {"水球,{0};", water},     {"冰球,{0};", ice},
        {"狙击球,{0};", snipers},      {"金币,{0};", gold},      {"炸弹,{0};", bomb},
        {"染色球,{0};", dey},          {"气鼓鱼,{0};", airFish}, {"变化球,{0};", changeC},
        {"雷击球,{0};", flash},        {"飞机球,{0}", plane},    {"神秘球,{0}", mystery},
        {"镜像球,{0}", mirror},        {"机械球,{0}", machine},  {"蜘蛛球,{0}", spider},
    };
    return Join(pieces);
}
