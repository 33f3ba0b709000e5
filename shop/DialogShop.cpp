/*
 * Puts the shop together from its template: the page components are added in code once the skin is
 * there, and the dialog itself keeps only the gold text and the settings button's red dot.
 * AddPages links the pack and coin pages to the shared PanelShop, which holds the scrolling
 * content and its sections. From OnInit on, two messages keep the gold text and the dot up to date
 * until OnDestroy cancels them.
 */
#include "shop/DialogShop.h"

#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "framework/ui/DialogMgr.h"
#include "meta/MoreGamesManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "shop/PanelShop.h"
#include "shop/ShopBoxMgr.h"
#include "shop/ShopCoinMgr.h"
#include "shop/ShopPackMgr.h"

DialogShop::DialogShop() {
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(img_SettingRed, "img_SettingRed");
}

// The base call comes first, because AddPages searches the skin's objects by name.
void DialogShop::OnInitSkin() {
    DialogBase::OnInitSkin();
    AddPages();
}

// Object names are the contract with the template: without a skin, PanelShop or Content no page is
// added, while a missing section costs only its own page.
void DialogShop::AddPages() {
    platform::SceneObject* root = skin();
    if (!root) return;
    platform::SceneObject* panelObject = root->FindInDescendants("PanelShop");
    platform::SceneObject* content = root->FindInDescendants("Content");
    if (!panelObject || !content) return;
    // Created before the pages, since the pack and coin pages are given this pointer.
    auto* panel = panelObject->AddComponent<PanelShop>();
    panel->mContent = content->GetComponent<platform::RectTransform>();
    // Takes the direct children of Content in their template order, whether or not they get a page
    // below.
    for (platform::SceneObject* section : content->children()) panel->mContents.emplace_back(section);

    if (platform::SceneObject* packs = root->FindInDescendants("Section_Pack")) {
        auto* page = packs->AddComponent<ShopPackMgr>();
        page->panelShop = panel;
        if (platform::SceneObject* view = packs->FindInDescendants("PackView"))
            page->PackView = view->GetComponent<platform::RecyclingList>();
        // These stay empty if the template lacks the object, so the page has to cope with that.
        page->mBottom = packs->FindInDescendants("mBottom");
        page->mBottomItem = packs->FindInDescendants("mBottomItem");
    }
    if (platform::SceneObject* chests = root->FindInDescendants("Section_Box"))
        chests->AddComponent<ShopBoxMgr>();
    if (platform::SceneObject* coins = root->FindInDescendants("Section_Coin")) {
        auto* page = coins->AddComponent<ShopCoinMgr>();
        page->panelShop = panel;
        page->trs_Coin = coins->FindInDescendants("trs_Coin");
        page->trs_CoinContent = coins->FindInDescendants("trs_CoinContent");
    }
}

void DialogShop::OnInit(std::vector<std::any> args) {
    DialogBase::OnInit(std::move(args));
    InitData();
}

// The handlers are registered before the first drawing, and UpdateUI then reads the current
// values, so the texts don't wait for a message.
void DialogShop::InitData() {
    AddEvent();
    UpdateUI();
}

void DialogShop::AddEvent() {
    // Cancelling first keeps a second InitData on the same dialog from registering the handlers
    // twice.
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_GOLD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW);
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_GOLD,
                               [this](const VoidDelegate::Params& args) { ChangeGold(args); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW,
                               [this](const VoidDelegate::Params& args) { SettingRed(args); });
}

void DialogShop::UpdateUI() {
    SettingRed();
    if (Text_Gold) Text_Gold->SetText(StringAddUnit::AddUnit(DataManager::GetGold()));
}

// The message serves only as a signal: the state is asked from MoreGamesManager, so UpdateUI can
// call this without arguments.
void DialogShop::SettingRed(const VoidDelegate::Params& /*args*/) {
    if (img_SettingRed) img_SettingRed->gameObject().SetActive(MoreGamesManager::Instance().IsShowRed());
}

// The new total comes from the message itself, not from the player data. If it is missing or not a
// number, the text keeps the last amount instead of falling to 0.
void DialogShop::ChangeGold(const VoidDelegate::Params& args) {
    const auto gold = args.empty() ? std::nullopt : AnyNumber(args[0]);
    if (gold && Text_Gold) Text_Gold->SetText(StringAddUnit::AddUnit(static_cast<int>(*gold)));
}

// Buttons are told apart by their object names, so renaming one in the template disconnects it
// here.
void DialogShop::OnClick(platform::Transform& target) {
    DialogBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        CloseThis();
        AudioManager::Instance().PlaySounds("ui_back");
    } else if (name == "Btn_Setting") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false});
        AudioManager::Instance().PlaySounds("ui.button");
    }
}

// Mirrors AddEvent: a message added there needs its cancel here too, as the handlers capture this.
void DialogShop::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_GOLD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW);
    DialogBase::OnDestroy();
}
