/*
 * Builds the help list of bubbles and reveals the strategy text after repeated taps. HelpRows goes
 * from strategy to tutorial rows to bubble rows, and OnInit makes one copy of the template entry
 * for each. The copies get a HelpItem, which binds its own fields and fills them from the row.
 * Rows are handled as pointers into the config tables, so nothing is copied along the way.
 */
#include "screens/DialogHelp.h"

#include <algorithm>
#include <string>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/BubbleConfig.h"
#include "data/tables/GuideConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HelpItem::HelpItem() {
    dynamicLoad.Field(Img_Icon, "Img_Icon");
    dynamicLoad.Field(txt_Name, "txt_Name");
    dynamicLoad.Field(txt_Des, "txt_Des");
}

void HelpItem::SetConfig(const BubbleConfig& config) {
    // The template was switched off before it was copied, so the entry has to be switched on here.
    gameObject().SetActive(true);
    // Binding must come before the fields are tested, or they would still be empty and the entry
    // would stay unfilled.
    dynamicLoad.BindAll(gameObject(), true);
    if (txt_Des) txt_Des->SetText(config.Description, {});
    if (txt_Name) txt_Name->SetText(config.Name, {});
    if (Img_Icon) {
        Img_Icon->SetSprite(GlobalData::GetPropIcon(config.Icon));
        Img_Icon->SetNativeSize();
    }
}

std::vector<const BubbleConfig*> DialogHelp::HelpRows(std::string_view strategy) {
    std::vector<const GuideConfig*> guides;
    if (auto byStrategy = GuideConfig::GetGuideConfigByStretagy(strategy)) {
        guides = std::move(*byStrategy);
    } else {
        DebugUtils::LogError({std::string("小球配置数据错误！")});
        for (const GuideConfig& row : GuideConfig::Datas()) guides.push_back(&row);
    }
    std::vector<const BubbleConfig*> rows;
    for (const GuideConfig* guide : guides) {
        // A tutorial row with an id of zero or less names no bubble.
        if (guide->BubbleId <= 0) continue;
        for (const BubbleConfig& bubble : BubbleConfig::Datas()) {
            // Duplicates are found by row address. Tutorial ids 5, 3, 5 give the rows 5, 3; if
            // their Orders are 2 and 1, the sort below turns that into 3, 5.
            if (bubble.Id == guide->BubbleId && std::ranges::find(rows, &bubble) == rows.end())
                rows.push_back(&bubble);
        }
    }
    // Stable, so the list is the same on every run.
    std::ranges::stable_sort(rows, {}, &BubbleConfig::Order);
    std::erase_if(rows, [](const BubbleConfig* row) { return row->Id == kUnlistedBubble; });
    return rows;
}

DialogHelp::DialogHelp() {
    dynamicLoad.Field(trs_Content, "trs_Content");
    dynamicLoad.Field(trs_item, "trs_item");
    dynamicLoad.Field(txt_Gm, "txt_Gm");
}

void DialogHelp::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    if (txt_Gm) txt_Gm->gameObject().SetActive(false);
    if (!trs_item || !trs_Content) return;
    // The template itself must not show as an entry of the list.
    trs_item->SetActive(false);
    for (const BubbleConfig* row : HelpRows(DataManager::CommConfig().generatetype)) {
        platform::SceneObject* entry = platform::Instantiate(*trs_item, trs_Content.Get());
        entry->GetOrAddComponent<HelpItem>()->SetConfig(*row);
    }
}

void DialogHelp::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        Close();
        AudioManager::Instance().PlaySounds("ui_back");
    } else if (name == "Btn_Gm") {
        // Taps dropped as too fast above are not counted. The sixth accepted tap gets past this
        // test.
        if (++count < kTapsToShow || !txt_Gm) return;
        count = 0;
        txt_Gm->SetText(DataManager::CommConfig().strategy);
        txt_Gm->gameObject().SetActive(true);
        // Drops the countdown of an earlier showing. Without this, a text shown at 0 s and again
        // at 2 s would vanish at 3 s instead of 5 s.
        hideGm_.Dispose();
        hideGm_ = platform::Engine::Current().timers().After(kStrategyShownSeconds, *this, [this] {
            if (txt_Gm) txt_Gm->gameObject().SetActive(false);
        });
    }
}
