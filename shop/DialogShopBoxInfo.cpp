/*
 * Fills a list with what one chest kind can give: an icon, a name, an amount and the odds for each
 * item. The page number picks one entry of a small table, which supplies both the title and the
 * BoxInfo column holding that page's odds. OnInit runs InitData, which first collects the matching
 * rows into getBoxInfos and then has AddEvent build one copy of the hidden Item for each of them,
 * so the page must be settled before the rows are built.
 */
#include "shop/DialogShopBoxInfo.h"

#include <array>
#include <charconv>

#include "data/tables/PropsConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DynamicLoad.h"
#include "meta/MapManager.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

struct Page {
    float BoxInfo::*column;
    int title;
};
// The position in the array is the page number: page 1 shows title 1262 and takes its odds from
// MidBox.
constexpr std::array<Page, 3> kPages{
    {{&BoxInfo::PtBox, 1261}, {&BoxInfo::MidBox, 1262}, {&BoxInfo::ProBox, 1263}}};

// Null for a page outside the table, such as -1 or 3, so callers test the pointer instead of the
// number.
const Page* PageOf(int page) {
    return page >= 0 && page < static_cast<int>(kPages.size()) ? &kPages[static_cast<size_t>(page)] : nullptr;
}

template <class T>
T* Child(platform::SceneObject& row, std::string_view name) {
    platform::SceneObject* child = DynamicLoad::FindObject(row, std::string(name));
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

DialogShopBoxInfo::DialogShopBoxInfo() {
    dynamicLoad.Field(Item, "Item");
    dynamicLoad.Field(Content, "Content");
    dynamicLoad.Field(Text_Title, "Text_Title");
}

void DialogShopBoxInfo::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    InitData();
}

void DialogShopBoxInfo::InitData() {
    if (!dialogArgs().empty()) boxType = ArgOr<int>(dialogArgs(), 0, boxType);
    getBoxInfos = GetListInfo(boxType);
    AddEvent();
}

std::vector<BoxInfo> DialogShopBoxInfo::GetListInfo(int page) {
    std::vector<BoxInfo> rows;
    const Page* shown = PageOf(page);
    if (!shown) return rows;
    if (Text_Title) Text_Title->SetText(shown->title, {});
    for (const BoxInfo& row : BoxInfo::Datas())
        if (row.*(shown->column) != 0.0f) rows.push_back(row);
    return rows;
}

float DialogShopBoxInfo::Odds(const BoxInfo& row) const {
    const Page* shown = PageOf(boxType);
    return shown ? row.*(shown->column) : 0.0f;
}

void DialogShopBoxInfo::AddEvent() {
    if (!Item || !Content) return;
    // The template stays inactive and is spared by the sweep below, since every row is copied from
    // it.
    Item->SetActive(false);
    // A reopened dialog lists its page anew.
    for (platform::SceneObject* old : Content->children())
        if (old != Item.Get()) platform::Destroy(old);
    for (const BoxInfo& info : getBoxInfos) {
        const PropsConfig* prop = PropsConfig::Get(info.PropId);
        if (!prop) continue;
        platform::SceneObject* row = platform::Instantiate(*Item, Content.Get());
        // The copy is made from an inactive template, so it has to be switched on.
        row->SetActive(true);
        if (auto* icon = Child<platform::Image>(*row, "Icon"))
            icon->SetSprite(MapManager::Instance().GetIcon(prop->Icon));
        if (auto* name = Child<platform::Text>(*row, "Title"))
            LocalizationText::ShowLocalized(*name, LanguageManager::GetStr(prop->Name));
        if (auto* amount = Child<platform::Text>(*row, "Num")) amount->SetText(AmountText(info));
        if (auto* odds = Child<platform::Text>(*row, "Probability")) odds->SetText(OddsText(Odds(info)));
    }
}

std::string DialogShopBoxInfo::OddsText(float percent) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 12.5f gives "12.5", not "12.500000".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), percent);
    return std::string(buffer.data(), error == std::errc() ? end : buffer.data()) + "%";
}

std::string DialogShopBoxInfo::AmountText(const BoxInfo& row) {
    // A maximum of 0 marks a fixed amount: 2 and 0 give "2", while 2 and 5 give "2-5".
    if (row.MaxNumber == 0) return std::to_string(row.MinNumber);
    return std::to_string(row.MinNumber) + "-" + std::to_string(row.MaxNumber);
}

void DialogShopBoxInfo::OnClick(platform::Transform& target) {
    DialogBase::OnClick(target);
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}
