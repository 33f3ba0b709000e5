/*
 * Fills one page of the pack pager from a purchase row and starts its payment. SetConfig looks up
 * the child views by name on its first call, keeps a copy of the row and writes the views from the
 * row's config. The "Buy" handler, attached during that same lookup, later pays from the stored
 * copy, so it follows whichever row was set last.
 */
#include "shop/ShopPackItem.h"

#include "data/tables/PropsConfig.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/StringAddUnit.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/ButtonEx.h"
#include "meta/MapManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

platform::SceneObject* ObjectNamed(platform::Component& owner, std::string_view name) {
    auto* found = ComponentEx::SeachTrs<platform::Transform>(&owner, name);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

// The flag is set before the lookups, so they run once per component even when a child is missing,
// and a reused page gets no second round of searching. The slot names count from one: k = 0 looks
// for "Img_Prop1" and k = 3 for "Img_Prop4".
void ShopPackItem::FindViews() {
    if (found_) return;
    found_ = true;
    Img_Icon = ComponentEx::SeachTrs<platform::Image>(this, "Img_Icon");
    for (size_t k = 0; k < kShownItems; ++k)
        Img_Prop[k] = ComponentEx::SeachTrs<platform::Image>(this, "Img_Prop" + std::to_string(k + 1));
    Img_Get = ObjectNamed(*this, "Img_Get");
    Img_Self = ComponentEx::SeachTrs<platform::Image>(this, "Img_Self");
    Text_Name = ComponentEx::SeachTrs<LocalizationText>(this, "Text_Name");
    Text_Self = ComponentEx::SeachTrs<LocalizationText>(this, "Text_Self");
    Text_GetGold = ComponentEx::SeachTrs<platform::Text>(this, "Text_GetGold");
    Text_USD = ComponentEx::SeachTrs<platform::Text>(this, "Text_USD");
    Bg = ObjectNamed(*this, "Bg");
    Bg1 = ObjectNamed(*this, "Bg1");
    if (platform::SceneObject* buy = ObjectNamed(*this, "Buy")) {
        // The handler is stored on the button, so it holds a Ref it can test before each use
        // instead of a bare this.
        const platform::Ref<ShopPackItem> self(this);
        ComponentEx::GetOrAddComponent<ButtonEx>(buy)->onLeftClick = [self](platform::Transform&) {
            if (self) self->OnClick();
        };
    }
}

void ShopPackItem::SetConfig(const IAPManager::PurchaseTableData& row, int page, const std::string& price) {
    FindViews();
    purchaseTableData = row;
    const PurchasesConfig& config = row.Config;
    gameObject().SetName(row.AndroidProductID);
    gameObject().SetActive(true);
    // Page 1 shows Bg and the other pages show Bg1, so exactly one of the two is on.
    ComponentEx::SetActive(Bg, page == 1);
    ComponentEx::SetActive(Bg1, page != 1);
    if (Img_Icon) {
        Img_Icon->SetSprite(GetIcon(config.Icon));
        Img_Icon->SetNativeSize();
    }
    // A reused page still shows the slots of its former pack. With all of them hidden first, a
    // pack of two entries ends with slots 0 and 1 visible and slots 2 and 3 off.
    for (const auto& prop : Img_Prop) {
        if (prop) prop->gameObject().SetActive(false);
    }
    const std::vector<PurchasesConfig::PackEntry> entries = config.PackEntries();
    // Entries beyond the fourth have no slot and are not shown. An entry without a count clears
    // its text, so a former pack's number cannot stay.
    for (size_t k = 0; k < entries.size() && k < kShownItems; ++k) {
        platform::Image* prop = Img_Prop[k].Get();
        if (!prop) continue;
        prop->gameObject().SetActive(true);
        if (auto* count = ComponentEx::SeachTrs<platform::Text>(prop, "Text"))
            count->SetText(entries[k].count ? std::to_string(*entries[k].count) : std::string());
        prop->SetSprite(GetIconById(entries[k].id));
    }
    if (Img_Self) {
        Img_Self->SetSprite(GetIcon(config.HotIcon));
        Img_Self->gameObject().SetActive(config.IsHot);
    }
    if (Text_GetGold) Text_GetGold->SetText("x" + StringAddUnit::AddUnit(config.Reward));
    if (Text_Name) Text_Name->SetText(config.LanguageID, {});
    if (Text_USD) Text_USD->SetText(price);
    if (Text_Self) Text_Self->SetText(config.HotStr, {});
}

void ShopPackItem::OnClick() {
    IAPManager::PayIfReady(purchaseTableData.Config);
}

platform::SpritePtr ShopPackItem::GetIcon(std::string_view name) {
    return MapManager::Instance().GetIcon(name);
}

// An id without a row asks for an empty icon name rather than reading through a null row.
platform::SpritePtr ShopPackItem::GetIconById(int id) {
    const PropsConfig* row = PropsConfig::Get(id);
    return GetIcon(row ? std::string_view(row->Icon) : std::string_view());
}

// The whole name must match; others get the last value.
std::string_view ShopPackItem::GetHotOutlineColor(std::string_view name) {
    if (name == "img_hotdeal_bj") return "#B3164A";
    if (name == "img_popular_bj") return "#008A0C";
    if (name == "img_bestoffer_bj") return "#320079";
    return "#FFFFFF";
}
